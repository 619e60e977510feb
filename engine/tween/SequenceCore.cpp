/*
 * Plays tweens and callbacks along one timeline by seeking the elements that a move touches. The
 * adding methods first ask CanAdd or CanChange, then record a start time and stretch duration
 * where needed. During play, Apply turns the eased fraction into a time and first completes the
 * plays skipped since the last step; MoveTo then visits the elements between the old and new time.
 * The timeline position and the play count persist from step to step, so both must be reset
 * together when playing starts over.
 */
#include "engine/tween/SequenceCore.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace engine::detail {
namespace {
// As for single tweens: float positions a hair past a frame's time still count as reached.
constexpr double Slack = 1e-5;
} // namespace

SequenceCore::SequenceCore() {
    // A sequence's own ease bends its whole timeline, so by default it leaves its tweens' timing alone.
    SetEase(Ease::Linear);
}

bool SequenceCore::CanChange() {
    if (!IsActive() || IsStarted()) {
        Debug::LogError("A sequence cannot be changed once it has started or ended.");
        return false;
    }
    return true;
}

bool SequenceCore::CanAdd(const std::shared_ptr<TweenCore>& tween) {
    if (!tween || !CanChange()) return false;
    bool ancestor = false;
    // Climbing the parents refuses the sequence itself and whatever contains it, which would
    // otherwise make a cycle.
    for (const TweenCore* p = this; p; p = p->parent)
        ancestor = ancestor || p == tween.get();
    if (ancestor || !tween->IsActive() || tween->IsStarted() || tween->IsNested()) {
        Debug::LogError("A tween can join a sequence only before it has started, and only one sequence.");
        return false;
    }
    return true;
}

void SequenceCore::Place(double at, const std::shared_ptr<TweenCore>& tween, bool atFront) {
    tween->parent = this;
    // The span is read once, here; MoveTo works with this stored copy. Elements stay in the order
    // they were added, not sorted by start.
    Element e{tween, nullptr, at, tween->Span()};
    if (atFront)
        elements.insert(elements.begin(), std::move(e));
    else
        elements.push_back(std::move(e));
    duration = static_cast<float>(std::max<double>(duration, at + tween->Span()));
    lastStart = at;
}

bool SequenceCore::Append(const std::shared_ptr<TweenCore>& tween) {
    if (!CanAdd(tween)) return false;
    Place(duration, tween, false);
    return true;
}

bool SequenceCore::Join(const std::shared_ptr<TweenCore>& tween) {
    if (!CanAdd(tween)) return false;
    Place(lastStart, tween, false);
    return true;
}

bool SequenceCore::Insert(double at, const std::shared_ptr<TweenCore>& tween) {
    if (!CanAdd(tween)) return false;
    Place(std::max(0.0, at), tween, false);
    return true;
}

bool SequenceCore::Prepend(const std::shared_ptr<TweenCore>& tween) {
    if (!CanAdd(tween)) return false;
    // The others must move before the tween is placed, or it would be shifted too. Afterwards
    // lastStart is 0, so a following Join starts with the prepended tween.
    ShiftAll(tween->Span());
    Place(0, tween, true);
    return true;
}

void SequenceCore::ShiftAll(double seconds) {
    for (auto& e : elements)
        e.start += seconds;
    duration = static_cast<float>(duration + seconds);
    lastStart += seconds;
}

void SequenceCore::AppendInterval(double seconds) {
    if (CanChange()) duration = static_cast<float>(duration + std::max(0.0, seconds));
}

void SequenceCore::PrependInterval(double seconds) {
    if (CanChange()) ShiftAll(std::max(0.0, seconds));
}

void SequenceCore::InsertCallback(double at, std::function<void()> callback) {
    if (!CanChange()) return;
    at = std::max(0.0, at);
    // lastStart stays as it is, so a Join after a callback still lines up with the last tween.
    elements.push_back(Element{nullptr, std::move(callback), at, 0});
    duration = static_cast<float>(std::max<double>(duration, at));
}

void SequenceCore::Apply(float eased, int loop) {
    // An ease that overshoots is cut off at the timeline's ends: with a duration of 2, an eased
    // 1.1 gives 2, not 2.2.
    double time = std::clamp(static_cast<double>(eased) * duration, 0.0, static_cast<double>(duration));
    // Moving back across plays only happens inside a parent that plays backwards: the timeline alone follows.
    if (loop < pass) pass = loop;
    // One large step can cross several plays. Going from pass 0 to loop 2 runs two plays to their
    // end before the current one is placed, so their callbacks still fire. A callback may end the
    // sequence, hence the check after the move.
    while (pass < loop) {
        bool backwards = loopType == LoopType::Yoyo && (pass & 1);
        MoveTo(backwards ? 0.0 : static_cast<double>(duration));
        if (!IsActive()) return;
        ++pass;
        if (loopType != LoopType::Yoyo) Rewind();
    }
    MoveTo(time);
}

void SequenceCore::MoveTo(double time) {
    double from = timeline;
    if (time == from) return;
    timeline = time;
    linkDied = false;
    auto seek = [&](Element& e) {
        double local = std::clamp(time - e.start, 0.0, e.span);
        if (local >= e.span - Slack) local = e.span;
        if (!e.tween->Seek(local)) linkDied = true;
    };
    if (time > from) {
        for (size_t i = 0; i < elements.size() && IsActive() && !linkDied; ++i) {
            Element& e = elements[i];
            if (!e.tween) {
                // The old time is excluded and the new one included, so a callback exactly on a
                // step's edge fires once. Using the slack on both sides keeps one fired slightly
                // early from firing again on the next step.
                if (from < e.start - Slack && e.start <= time + Slack) FireCallback(e.callback);
            } else if (e.start <= time + Slack && e.start + e.span >= from) {
                seek(e);
            }
        }
    } else {
        // Last to first, so where elements share a value the earlier one writes last and its value
        // stands.
        for (size_t i = elements.size(); i-- > 0 && IsActive() && !linkDied;) {
            Element& e = elements[i];
            if (!e.tween) {
                if (time <= e.start && e.start < from) FireCallback(e.callback);
            } else if (e.start <= from && e.start + e.span >= time) {
                seek(e);
            }
        }
    }
    // What a sequence animates is one piece: when part of it has died, the rest stops too.
    if (linkDied && IsActive()) Silence();
}

void SequenceCore::Rewind() {
    for (size_t i = elements.size(); i-- > 0;)
        if (elements[i].tween) elements[i].tween->ResetPass();
    // Below 0, so that a move to 0 still counts as a move and callbacks at 0 fire in the new play.
    timeline = -1;
}

void SequenceCore::RewindValues() {
    Rewind();
    pass = 0;
}

void SequenceCore::Ended() {
    // The elements are not in the library's own list, so the sequence has to pass its end on to
    // them.
    for (auto& e : elements)
        if (e.tween) e.tween->End(false);
}

} // namespace engine::detail
