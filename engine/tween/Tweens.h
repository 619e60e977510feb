#pragma once
// The tweening library's front: making tweens, sequences and delayed calls, killing them by target, and
// the frame step the engine runs at its tween phase. Tweens update in the order they were made, so of two
// tweens on one value the later one writes last. A tween reads its start value at its first step and a
// tween of zero length completes at its first step, never inside the call that makes it.
#include "engine/tween/Tween.h"

#include <functional>
#include <memory>
#include <type_traits>

namespace engine {

class Tweens {
public:
    template <typename T> using Getter = std::type_identity_t<std::function<T()>>;
    template <typename T> using Setter = std::type_identity_t<std::function<void(T)>>;

    // A tween of any value the getter reads and the setter writes. Bind it to the object it writes to
    // with SetTarget or SetLink, so that it stops when that object goes. Every tween, sequence and
    // delayed call made while the engine runs a component's code (a hook, a routine step, a bound
    // task or delegate) is linked to that component from the start; SetLink replaces the link and
    // SetLink(nullptr) removes it.
    template <typename T> static Tweener<T> To(Getter<T> getter, Setter<T> setter, T end, float duration) {
        auto core =
            std::make_shared<detail::ValueTweener<T>>(std::move(getter), std::move(setter), end, duration);
        Add(core);
        return Tweener<T>(std::move(core));
    }
    // A value of its own, from `from` to `to`, handed to onUpdate at every step (skipped when empty).
    template <typename T> static Tweener<T> Virtual(T from, T to, float duration, Setter<T> onUpdate) {
        auto setter = [f = std::move(onUpdate)](T v) {
            if (f) f(v);
        };
        Tweener<T> t = To<T>([from] { return from; }, std::move(setter), to, duration);
        return t;
    }
    static Sequence MakeSequence();
    // Calls `callback` once `seconds` have passed, by default in real time.
    static Tween DelayedCall(float seconds, std::function<void()> callback, bool realTime = true);

    // Every running tween whose target is `target` (a tween inside a sequence goes with its sequence).
    // Without completing, the values stay where they are. Returns how many were stopped.
    static int Kill(const Object* target, bool complete = false);
    static int KillAll(bool complete = false);
    static int Complete(const Object* target);
    static bool IsTweening(const Object* target);
    // Tweens that are running on their own (not inside a sequence) and have not been killed.
    static int ActiveCount();

    static Ease DefaultEase();
    static void SetDefaultEase(Ease ease);
    // Room for this many tweens and sequences up front. Tweens are never recycled, and a tween whose
    // target has been destroyed always stops quietly, so those need no setting.
    static void SetCapacity(int tweens, int sequences);

    // One frame of every tween. The engine runs it at its tween phase.
    static void Update();
    // Registers a made tween so that it updates; the shortcuts call it for the tweens they make.
    static void Add(std::shared_ptr<detail::TweenCore> core);
};

} // namespace engine
