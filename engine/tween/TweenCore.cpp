/*
 * Moves a tween through its delay, its plays and its end, firing callbacks on the way. Tick
 * advances a tween that runs on its own by its clock, while Seek places one inside a sequence;
 * both call Begin for the first step and then GoTo, which turns a time into a play number and an
 * eased fraction for the virtual Apply. Complete takes the same route with toEnd set, and End
 * makes the tween inactive and resumes its waiters. A callback may kill the tween it belongs to,
 * which is why active is tested again after steps that can run one.
 */
#include "engine/tween/TweenCore.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

namespace engine::detail {
namespace {
// The slack the engine's timers allow: a float duration such as 0.3f is a hair above 0.3 s, and frames of
// 0.1 s must still end it on the third of them.
constexpr double Slack = 1e-5;
} // namespace

TweenCore::TweenCore() : easeFunction(Easing::Get(Tweens::DefaultEase())), lastClock(Time::GameSeconds()) {}

TweenCore::~TweenCore() = default;

void TweenCore::SetEase(Ease ease) {
    easeFunction = Easing::Get(ease);
    // EaseAt prefers the curve, so a curve left in place would hide the new ease.
    curve.reset();
}

void TweenCore::SetEase(std::shared_ptr<const AnimationCurve> c) {
    curve = std::move(c);
}

void TweenCore::SetRealTime(bool value) {
    realTime = value;
    // The clock it now follows counts from here, so the switch neither adds nor loses time.
    lastClock = value ? Time::RealSeconds() : Time::GameSeconds();
}

void TweenCore::SetTarget(const Object* target) {
    targetKey = target;
    targetLink = target ? OwnerLink(target) : OwnerLink();
}

void TweenCore::SetOwner(const Object* owner) {
    ownerLink = owner ? OwnerLink(owner) : OwnerLink();
}

TweenCallbacks& TweenCore::Callbacks() {
    if (!callbacks) callbacks = std::make_unique<TweenCallbacks>();
    return *callbacks;
}

int TweenCore::Plays() const {
    // 0 stands for endless. Inside a sequence an endless tween counts as one play, so its
    // FullDuration is finite there.
    if (loops < 0) return parent ? 1 : 0;
    return std::max(loops, 1);
}

double TweenCore::FullDuration() const {
    int plays = Plays();
    return plays == 0 ? -1.0 : static_cast<double>(duration) * plays;
}

double TweenCore::Span() const {
    // A delay of 0.5 and three plays of 2 s span 6.5 s.
    return delay + static_cast<double>(duration) * (loops < 0 ? 1 : std::max(loops, 1));
}

std::string TweenCore::Describe() const {
    const Object* target = targetLink.Get();
    return target ? Engine::Describe(target) : std::string("(no target)");
}

float TweenCore::EaseAt(float fraction) const {
    return curve ? curve->Evaluate(fraction) : easeFunction(fraction);
}

void TweenCore::FireCallback(const std::function<void()>& callback) {
    if (!callback) return;
    // A copy, so that a callback may replace itself.
    auto run = callback;
    Guarded(run);
}

void TweenCore::FireCallback(const Delegate<void()>& callback) {
    if (callback) Guarded(callback);
}

// Exceptions from callbacks stop here, so the step that fired them carries on. Startup and Apply
// are not wrapped, and what they throw leaves Tick.
template <typename F> void TweenCore::Guarded(const F& run) {
    try {
        run();
    } catch (const std::exception& e) {
        Debug::LogError(Debug::Format("Exception in a tween callback of {0}: {1}", Describe(), e.what()));
    } catch (...) {
        Debug::LogError(Debug::Format("Exception in a tween callback of {0}: unknown exception", Describe()));
    }
}

void TweenCore::Fire(std::function<void()> TweenCallbacks::*which) {
    if (callbacks) FireCallback((*callbacks).*which);
}

void TweenCore::Begin() {
    started = true;
    Startup();
    Fire(&TweenCallbacks::onStart);
}

void TweenCore::GoTo(double pos, bool toEnd) {
    // Most tweens play once and are somewhere in the middle: that step needs none of the loop bookkeeping.
    if (loops == 1 && !toEnd && pos < duration - Slack) {
        pos = std::max(pos, 0.0);
        Apply(EaseAt(static_cast<float>(pos / duration)), 0);
        if (!active) return;
        position = pos;
        complete = false;
        if (callbacks) Fire(&TweenCallbacks::onUpdate);
        return;
    }
    int plays = Plays();
    bool endless = plays == 0;
    int loop = 0;
    double fraction = 1;
    bool done = false;
    if (duration <= 0) {
        // Every play of a zero-length tween happens at once; an endless one just holds its end.
        done = !endless;
        loop = endless ? 0 : plays - 1;
    } else if (toEnd) {
        done = true;
        // An endless tween has no last play, so it finishes the one it is in: at 2.5 s with plays
        // of 1 s, that is play 2.
        loop = endless ? static_cast<int>(std::floor(position / duration)) : plays - 1;
    } else if (!endless && pos >= static_cast<double>(duration) * plays - Slack) {
        done = true;
        loop = plays - 1;
    } else {
        pos = std::max(pos, 0.0);
        // The slack can round up into the next play, and the clamp below then keeps the fraction
        // from going negative. With plays of 1 s, 2.25 gives play 2 at 0.25, and 0.999995 gives
        // play 1 at 0.
        loop = static_cast<int>(std::floor((pos + Slack) / duration));
        fraction = std::clamp((pos - static_cast<double>(loop) * duration) / duration, 0.0, 1.0);
    }
    // Odd plays run in reverse, so a yoyo with an even number of plays ends on the eased value of
    // fraction 0.
    bool backwards = loopType == LoopType::Yoyo && (loop & 1);
    Apply(EaseAt(static_cast<float>(backwards ? 1.0 - fraction : fraction)), loop);
    if (!active) return;
    position = done && !endless ? static_cast<double>(duration) * plays : pos;
    Fire(&TweenCallbacks::onUpdate);

    int reached = done ? (endless ? loop + 1 : plays) : loop;
    // Moving back lowers the count silently, so those plays report again when passed. A long step
    // reports each play it crossed: from 0.5 to 3.2 with plays of 1 s fires onStepComplete three
    // times.
    if (reached < completedLoops) completedLoops = reached;
    while (active && completedLoops < reached) {
        ++completedLoops;
        Fire(&TweenCallbacks::onStepComplete);
    }
    if (!active) return;
    if (!done) {
        complete = false;
        return;
    }
    if (complete) return;
    complete = true;
    Fire(&TweenCallbacks::onComplete);
    ResolveWaiters();
}

void TweenCore::Tick(double gameNow, double realNow) {
    double now = realTime ? realNow : gameNow;
    double step = now - lastClock;
    // Updated before the early return, so time spent paused is not added in one jump on resuming.
    lastClock = now;
    if (!active || !playing || complete || parent) return;
    if (!LinksAlive()) {
        Silence();
        return;
    }
    elapsed += step;
    if (!started) {
        if (elapsed + Slack < delay) return;
        Begin();
        if (!active) return;
    }
    // Time beyond the delay counts towards the first step. After a Restart the tween is already
    // started, so this is negative during the delay and GoTo holds a tween of non-zero length at
    // its start.
    GoTo(elapsed - delay, false);
    // A Restart from onComplete clears complete, and the tween then lives on here.
    if (active && complete && autoKill) End(true);
}

// True also covers a tween still in its delay or killed by its own onStart; only a dead link gives
// false.
bool TweenCore::Seek(double local) {
    if (!LinksAlive()) return false;
    if (!started) {
        if (local + Slack < delay) return true;
        Begin();
        if (!active) return true;
    }
    double pos = std::max(0.0, local - delay);
    // Already resting at its end, so later seeks past it neither write the value nor fire onUpdate
    // again.
    if (complete && pos >= FullDuration() - Slack) return true;
    GoTo(pos, false);
    return true;
}

// Leaves started set, so the next pass does not run Startup or onStart again. Rewinding writes to
// the target, hence the link check.
void TweenCore::ResetPass() {
    if (!started) return;
    if (LinksAlive()) RewindValues();
    complete = false;
    completedLoops = 0;
    position = 0;
}

void TweenCore::Kill(bool withComplete) {
    if (!active || parent) return;
    if (withComplete && !complete) {
        Complete();
        if (!active) return;
    }
    // Reached after completing only when autoKill is off; otherwise Complete has already ended the
    // tween.
    End(true);
}

void TweenCore::Complete() {
    if (!active || parent || complete) return;
    if (!LinksAlive()) {
        Silence();
        return;
    }
    if (!started) {
        // Even when the delay has not passed, the start must be set up before the end value can be
        // applied.
        Begin();
        if (!active) return;
    }
    GoTo(position, true);
    if (active && autoKill) End(true);
}

void TweenCore::Restart() {
    if (!active || parent) return;
    elapsed = 0;
    playing = true;
    // A tween not yet started has written nothing to rewind; it just waits out its whole delay
    // again.
    if (!started) return;
    ResetPass();
}

void TweenCore::End(bool withKillCallback) {
    if (!active) return;
    // Cleared before Ended and onKill run, so a kill made from inside them returns at once instead
    // of ending the tween twice.
    active = false;
    playing = false;
    Ended();
    if (withKillCallback) Fire(&TweenCallbacks::onKill);
    ResolveWaiters();
}

void TweenCore::WhenDone(std::function<void()> callback) {
    if (!callback) return;
    if (IsDone()) {
        // Called directly, not through Guarded, so an exception here reaches the caller.
        callback();
        return;
    }
    Callbacks().waiters.Add(std::move(callback));
}

void TweenCore::ResolveWaiters() {
    if (!callbacks || callbacks->waiters.Empty()) return;
    callbacks->waiters.RunOnce([this](const Delegate<void()>& resume) { FireCallback(resume); });
}

} // namespace engine::detail
