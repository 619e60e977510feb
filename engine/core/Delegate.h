#pragma once
// Callbacks with identity. Two callbacks made separately from the same object and member function
// compare equal, so a handler can be removed with a freshly made copy. A callback bound to an object
// does nothing once the object is destroyed, however it is called.
//
// A callback is a plain function pointer and the address it runs on: the object for a member
// function, a shared, immutable box for a lambda. Calling one is a check of its owner's link and one
// indirect call, and its copies never move what is running (see CallbackList.h).
#include "engine/core/Object.h"
#include "engine/core/OwnerLink.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

namespace detail {
inline uint64_t NextDelegateId() {
    static std::atomic<uint64_t> next{1};
    return next++;
}
} // namespace detail

template <typename... A> class CallbackList;

template <typename Sig> class Delegate;

template <typename R, typename... A> class Delegate<R(A...)> {
public:
    Delegate() = default;
    Delegate(std::nullptr_t) {}

    // A lambda or other callable: equal only to copies of itself. A lambda without captures is a
    // plain function and compares like one.
    template <typename F>
    requires(std::is_invocable_r_v<R, std::decay_t<F>&, A...> && !std::is_same_v<std::decay_t<F>, Delegate>)
        Delegate(F&& f) {
        using Callable = std::decay_t<F>;
        if constexpr (std::is_convertible_v<F, R (*)(A...)>)
            key = reinterpret_cast<const void*>(static_cast<R (*)(A...)>(f));
        else
            uniqueId = detail::NextDelegateId();
        // An empty function (a null pointer, an empty std::function) makes an empty callback.
        if constexpr (std::is_constructible_v<bool, const Callable&>) {
            if (!static_cast<bool>(f)) return;
        }
        auto callable = std::make_shared<Callable>(std::forward<F>(f));
        target = callable.get();
        box = std::move(callable);
        thunk = [](void* on, A... args) -> R {
            if constexpr (std::is_void_v<R>)
                (*static_cast<Callable*>(on))(std::forward<A>(args)...);
            else
                return (*static_cast<Callable*>(on))(std::forward<A>(args)...);
        };
    }

    // A callable that dies with an object: skipped once the object is destroyed.
    template <typename F> static Delegate Bound(Object* owner, F&& f) {
        Delegate d(std::forward<F>(f));
        d.SetOwner(owner);
        return d;
    }

    // Object and member function: identity is the pair.
    template <auto Method, typename C> static Delegate Bind(C* obj) {
        Delegate d;
        d.thunk = [](void* on, A... args) -> R {
            if constexpr (std::is_void_v<R>)
                (static_cast<C*>(on)->*Method)(std::forward<A>(args)...);
            else
                return (static_cast<C*>(on)->*Method)(std::forward<A>(args)...);
        };
        d.target = const_cast<void*>(static_cast<const void*>(obj));
        d.key = &MethodTag<Method>;
        d.targetAddress = static_cast<const void*>(obj);
        if constexpr (std::is_base_of_v<Object, C>) d.SetOwner(obj);
        return d;
    }

    // False when empty, and when the callback's object has been destroyed.
    explicit operator bool() const { return thunk && IsTargetAlive(); }
    // False when the callback's object has been destroyed.
    bool IsTargetAlive() const { return owner.IsAlive(); }

    // A callback whose object has been destroyed does nothing (and gives a default value); a bound
    // one runs for its object, so that what it makes to run later is linked to that object. Calling
    // an empty callback throws std::bad_function_call.
    R operator()(A... args) const {
        if (!thunk) throw std::bad_function_call();
        return Call(std::forward<A>(args)...);
    }

    bool operator==(const Delegate& o) const {
        if (uniqueId || o.uniqueId) return uniqueId == o.uniqueId;
        return key == o.key && targetAddress == o.targetAddress &&
               (key || static_cast<bool>(thunk) == static_cast<bool>(o.thunk));
    }

private:
    friend class CallbackList<A...>;
    using Thunk = R (*)(void*, A...);

    // One distinct address per member function: the method part of a bound callback's identity.
    template <auto Method> static inline const char MethodTag = 0;
    void SetOwner(Object* obj) {
        owner = OwnerLink(obj);
        if (!targetAddress) targetAddress = obj;
    }
    // The call of a callback that is not empty. Its thunk and target are read before the call, and
    // nothing of the callback is touched after it, so the list holding it may grow meanwhile.
    R Call(A... args) const {
        Thunk run = thunk;
        void* on = target;
        if (!owner.IsBound()) return run(on, std::forward<A>(args)...);
        const Object* alive = owner.Get();
        if (!alive) {
            if constexpr (std::is_void_v<R>)
                return;
            else
                return R{};
        }
        RunningFor running(alive);
        return run(on, std::forward<A>(args)...);
    }

    // What a call reads comes first, so that a raise touches one cache line of each callback.
    Thunk thunk = nullptr;
    void* target = nullptr;
    OwnerLink owner;
    // Keeps a lambda's box alive; copies share it.
    std::shared_ptr<void> box;
    const void* key = nullptr;
    const void* targetAddress = nullptr;
    uint64_t uniqueId = 0;
};

} // namespace engine

#include "engine/core/CallbackList.h"
