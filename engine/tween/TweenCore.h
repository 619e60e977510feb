#pragma once
// What every tween shares, whatever it animates: timing, loops, ease, lifetime links, callbacks and the
// step that moves it to a point of its timeline. The handles of Tween.h are the public face of it.
#include "engine/core/CallbackList.h"
#include "engine/core/Object.h"
#include "engine/core/OwnerLink.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class LoopType {
    // Every play starts again from the start value.
    Restart,
    // Plays alternate forwards and backwards.
    Yoyo,
    // Every play goes on from where the last one ended, by the same change.
    Incremental,
};

namespace detail {

class SequenceCore;

struct TweenCallbacks {
    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;
    // Routines and tasks that wait for the end, whether it is a completion or a kill.
    CallbackList<> waiters;
};

class TweenCore {
public:
    TweenCore();
    virtual ~TweenCore();
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    // ---- Settings, written by the handles before (and some while) the tween runs.
    // Seconds of one play; for a speed-based tween, until it starts, the speed.
    float duration = 0;
    float delay = 0;
    // Total plays; -1 plays for ever.
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool realTime = false;
    bool autoKill = true;
    bool relative = false;
    bool speedBased = false;
    // What kill-by-target matches; not necessarily what the setter writes to.
    const Object* targetKey = nullptr;

    void SetEase(Ease ease);
    void SetEase(std::shared_ptr<const AnimationCurve> curve);
    void SetRealTime(bool value);
    void SetTarget(const Object* target);
    void SetOwner(const Object* owner);
    TweenCallbacks& Callbacks();

    // ---- State.
    bool IsActive() const { return active; }
    bool IsPlaying() const { return active && playing && !complete; }
    bool IsComplete() const { return complete; }
    bool IsStarted() const { return started; }
    bool IsNested() const { return parent != nullptr; }
    // Ended by completion or by a kill, for whoever waits on it.
    bool IsDone() const { return !active || complete; }
    double Position() const { return position; }
    int CompletedLoops() const { return completedLoops; }
    // Loops included; -1 for an endless tween.
    double FullDuration() const;
    // Length on a sequence's timeline: the delay and every play, an endless one counted once.
    double Span() const;
    // False once the target or the owner it is bound to has been destroyed.
    bool LinksAlive() const { return targetLink.IsAlive() && ownerLink.IsAlive(); }
    std::string Describe() const;

    // ---- Control.
    // One frame of a tween that runs on its own: advance by its clock since the last step.
    void Tick(double gameNow, double realNow);
    void Kill(bool complete);
    void Complete();
    void Pause() { playing = false; }
    void Play() { playing = true; }
    void Restart();
    void WhenDone(std::function<void()> callback);
    // Ends without any callback of its own (its target died or it failed); waiters still resume.
    void Silence() { End(false); }

protected:
    // Reads the start values: at the first step after the delay, or when the start is forced.
    virtual void Startup() {}
    // Writes the value at the eased fraction of play number `loop` (counted from 0).
    virtual void Apply(float eased, int loop) = 0;
    // Back to the start values, as a sequence does to its tweens at each new play.
    virtual void RewindValues() { Apply(EaseAt(0), 0); }
    virtual void Ended() {}

    float EaseAt(float fraction) const;
    void Fire(std::function<void()> TweenCallbacks::*which);
    void FireCallback(const std::function<void()>& callback);
    void FireCallback(const Delegate<void()>& callback);
    int Plays() const;

private:
    friend class SequenceCore;
    // Runs a callback, logging what it throws.
    template <typename F> void Guarded(const F& run);
    void Begin();
    void GoTo(double pos, bool toEnd);
    void End(bool withKillCallback);
    void ResolveWaiters();
    // As an element of a sequence: move to `local` seconds of its span. False when a link has died.
    bool Seek(double local);
    void ResetPass();

    Easing::Function easeFunction;
    std::shared_ptr<const AnimationCurve> curve;
    OwnerLink targetLink, ownerLink;
    std::unique_ptr<TweenCallbacks> callbacks;
    SequenceCore* parent = nullptr;
    double lastClock = 0;
    double elapsed = 0;
    double position = 0;
    int completedLoops = 0;
    bool active = true;
    bool playing = true;
    bool started = false;
    bool complete = false;
};

// Seconds to cover `distance` at `speed`; a speed of zero or less covers it at once.
inline float SpeedDuration(float distance, float speed) {
    return speed > 0 ? distance / speed : 0.0f;
}

} // namespace detail
} // namespace engine
