#pragma once
// A tween made of other tweens and callbacks placed on one timeline. It drives its elements itself,
// so they leave the library's list when they join it and live and die with it.
#include "engine/tween/TweenCore.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine::detail {

class SequenceCore final : public TweenCore {
public:
    SequenceCore();

    // Each returns false (and logs why) when the tween cannot join: it has started, already belongs to a
    // sequence, has ended, or this sequence has started.
    bool Append(const std::shared_ptr<TweenCore>& tween);
    // At the start of the element appended, joined or inserted last.
    bool Join(const std::shared_ptr<TweenCore>& tween);
    bool Insert(double at, const std::shared_ptr<TweenCore>& tween);
    // At the very start, moving everything else later by the tween's span.
    bool Prepend(const std::shared_ptr<TweenCore>& tween);
    void AppendInterval(double seconds);
    void PrependInterval(double seconds);
    void InsertCallback(double at, std::function<void()> callback);
    void AppendCallback(std::function<void()> callback) { InsertCallback(duration, std::move(callback)); }

protected:
    void Apply(float eased, int loop) override;
    void RewindValues() override;
    void Ended() override;

private:
    struct Element {
        std::shared_ptr<TweenCore> tween;
        std::function<void()> callback;
        double start = 0;
        double span = 0;
    };

    bool CanAdd(const std::shared_ptr<TweenCore>& tween);
    bool CanChange();
    void Place(double at, const std::shared_ptr<TweenCore>& tween, bool atFront);
    void ShiftAll(double seconds);
    void MoveTo(double time);
    void Rewind();

    std::vector<Element> elements;
    double lastStart = 0;
    // Where the timeline stands in the current play; below 0 before anything of the play has run.
    double timeline = -1;
    int pass = 0;
    bool linkDied = false;
};

} // namespace engine::detail
