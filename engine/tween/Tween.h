#pragma once
// Handles to tweens. A handle is a small shared reference: copying it copies the reference, and a handle
// to a tween that has ended (or an empty one) answers queries as ended and ignores every control.
// Handles are awaitable: a routine or task that awaits one resumes when the tween completes or is killed.
#include "engine/tween/SequenceCore.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/ValueTweener.h"

#include <functional>
#include <memory>

namespace engine {

class TweenHandle {
public:
    // Not killed; a completed tween that is not auto-killed stays active until it is killed.
    bool IsActive() const { return core && core->IsActive(); }
    bool IsPlaying() const { return core && core->IsPlaying(); }
    bool IsComplete() const { return core && core->IsComplete(); }
    // Seconds of every play together; -1 for an endless tween.
    float Duration() const { return core ? static_cast<float>(core->FullDuration()) : 0.0f; }
    // Seconds played, past the delay.
    float Elapsed() const { return core ? static_cast<float>(core->Position()) : 0.0f; }
    int CompletedLoops() const { return core ? core->CompletedLoops() : 0; }

    // Kill without completing calls OnKill only; with completing, the completion callbacks first.
    // Tweens inside a sequence are controlled through the sequence and ignore these.
    void Kill(bool complete = false) const {
        if (core) core->Kill(complete);
    }
    // Jumps to the end value, calling what the end calls.
    void Complete() const {
        if (core) core->Complete();
    }
    void Pause() const {
        if (core) core->Pause();
    }
    void Play() const {
        if (core) core->Play();
    }
    void Restart() const {
        if (core) core->Restart();
    }

    bool IsDone() const { return !core || core->IsDone(); }
    void WhenDone(std::function<void()> callback) const {
        if (core)
            core->WhenDone(std::move(callback));
        else if (callback)
            callback();
    }

    bool operator==(const TweenHandle& o) const { return core == o.core; }
    const std::shared_ptr<detail::TweenCore>& Core() const { return core; }

protected:
    TweenHandle() = default;
    explicit TweenHandle(std::shared_ptr<detail::TweenCore> c) : core(std::move(c)) {}
    std::shared_ptr<detail::TweenCore> core;
};

// The settings every kind of tween takes, each returning the handle for the next one.
template <typename Self> class TweenOptions : public TweenHandle {
public:
    // Ease::Unset is the library's default ease.
    Self& SetEase(Ease ease) {
        return Do([&](auto& c) { c.SetEase(ease); });
    }
    Self& SetEase(AnimationCurve curve) {
        return Do([&](auto& c) { c.SetEase(std::make_shared<const AnimationCurve>(std::move(curve))); });
    }
    // Total plays: 1 plays once, -1 for ever.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
        return Do([&](auto& c) {
            c.loops = loops == 0 ? 1 : loops;
            c.loopType = type;
        });
    }
    Self& SetDelay(float seconds) {
        return Do([&](auto& c) { c.delay = seconds > 0 ? seconds : 0; });
    }
    // The end value counts from the start value.
    Self& SetRelative(bool relative = true) {
        return Do([&](auto& c) { c.relative = relative; });
    }
    // Counts real time, which runs on while the game's time scale is 0.
    Self& SetRealTime(bool realTime = true) {
        return Do([&](auto& c) { c.SetRealTime(realTime); });
    }
    // Off: a completed tween stays, at its end, until it is killed or restarted.
    Self& SetAutoKill(bool autoKill) {
        return Do([&](auto& c) { c.autoKill = autoKill; });
    }
    // The duration given is a speed in units per second; the tween takes as long as its distance needs.
    Self& SetSpeedBased(bool speedBased = true) {
        return Do([&](auto& c) { c.speedBased = speedBased; });
    }
    // What Tweens::Kill(target) finds it by; its destruction stops the tween quietly.
    Self& SetTarget(const Object* target) {
        return Do([&](auto& c) { c.SetTarget(target); });
    }
    // Binds the tween to an object's lifetime: when it is destroyed the tween stops quietly. Replaces
    // the link to the component that made it; null leaves it bound to nothing.
    Self& SetLink(const Object* owner) {
        return Do([&](auto& c) { c.SetOwner(owner); });
    }

    Self& OnStart(std::function<void()> f) { return On(&detail::TweenCallbacks::onStart, std::move(f)); }
    Self& OnUpdate(std::function<void()> f) { return On(&detail::TweenCallbacks::onUpdate, std::move(f)); }
    // At the end of every play.
    Self& OnStepComplete(std::function<void()> f) {
        return On(&detail::TweenCallbacks::onStepComplete, std::move(f));
    }
    Self& OnComplete(std::function<void()> f) {
        return On(&detail::TweenCallbacks::onComplete, std::move(f));
    }
    Self& OnKill(std::function<void()> f) { return On(&detail::TweenCallbacks::onKill, std::move(f)); }

protected:
    using TweenHandle::TweenHandle;

private:
    template <typename F> Self& Do(F&& f) {
        if (core) f(*core);
        return static_cast<Self&>(*this);
    }
    Self& On(std::function<void()> detail::TweenCallbacks::*which, std::function<void()> f) {
        return Do([&](auto& c) { c.Callbacks().*which = std::move(f); });
    }
};

// Any tween.
class Tween : public TweenOptions<Tween> {
public:
    Tween() = default;
    Tween(const TweenHandle& other) : TweenOptions<Tween>(other.Core()) {}
    explicit Tween(std::shared_ptr<detail::TweenCore> c) : TweenOptions<Tween>(std::move(c)) {}
};

// A tween of one value of type T.
template <typename T> class Tweener : public TweenOptions<Tweener<T>> {
public:
    Tweener() = default;
    explicit Tweener(std::shared_ptr<detail::ValueTweener<T>> c) : TweenOptions<Tweener<T>>(std::move(c)) {}

    // Starts from `value` instead of the value at the first step, and writes it at once.
    Tweener& From(T value) {
        if (auto* v = Value()) v->FixStart(value);
        return *this;
    }
    // Swaps the ends: writes the end value at once and goes back to the value the target has now.
    Tweener& From() {
        if (auto* v = Value()) v->Reverse();
        return *this;
    }

private:
    detail::ValueTweener<T>* Value() const { return static_cast<detail::ValueTweener<T>*>(this->core.get()); }
};

// Tweens and callbacks on one timeline; the tweens must not have started and join only one sequence.
class Sequence : public TweenOptions<Sequence> {
public:
    Sequence() = default;
    explicit Sequence(std::shared_ptr<detail::SequenceCore> c) : TweenOptions<Sequence>(std::move(c)) {}

    Sequence& Append(const TweenHandle& t) {
        return Do([&](auto& s) { s.Append(t.Core()); });
    }
    // Starts together with the element appended, joined or inserted last.
    Sequence& Join(const TweenHandle& t) {
        return Do([&](auto& s) { s.Join(t.Core()); });
    }
    Sequence& Insert(float at, const TweenHandle& t) {
        return Do([&](auto& s) { s.Insert(at, t.Core()); });
    }
    Sequence& Prepend(const TweenHandle& t) {
        return Do([&](auto& s) { s.Prepend(t.Core()); });
    }
    Sequence& AppendInterval(float seconds) {
        return Do([&](auto& s) { s.AppendInterval(seconds); });
    }
    Sequence& PrependInterval(float seconds) {
        return Do([&](auto& s) { s.PrependInterval(seconds); });
    }
    Sequence& AppendCallback(std::function<void()> f) {
        return Do([&](auto& s) { s.AppendCallback(std::move(f)); });
    }
    Sequence& InsertCallback(float at, std::function<void()> f) {
        return Do([&](auto& s) { s.InsertCallback(at, std::move(f)); });
    }

private:
    template <typename F> Sequence& Do(F&& f) {
        if (core) f(static_cast<detail::SequenceCore&>(*core));
        return *this;
    }
};

} // namespace engine
