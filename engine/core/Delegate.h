#pragma once
// Callbacks with identity, and multicast events built from them.
// Two callbacks made separately from the same object and member function compare equal, so a
// handler can be removed with a freshly made copy. A callback bound to an object does nothing once
// the object is destroyed, however it is called.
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

template <typename Sig>
class Delegate;

template <typename R, typename... A>
class Delegate<R(A...)> {
public:
    Delegate() = default;
    Delegate(std::nullptr_t) {}

    // A lambda or other callable: equal only to copies of itself. A lambda without captures is a
    // plain function and compares like one.
    template <typename F>
        requires(std::is_invocable_r_v<R, F, A...> && !std::is_same_v<std::decay_t<F>, Delegate>)
    Delegate(F&& f) : fn(std::forward<F>(f)) {
        if constexpr (std::is_convertible_v<F, R (*)(A...)>)
            key = reinterpret_cast<const void*>(static_cast<R (*)(A...)>(f));
        else
            uniqueId = detail::NextDelegateId();
    }

    // A callable that dies with an object: skipped once the object is destroyed.
    template <typename F>
    static Delegate Bound(Object* owner, F&& f) {
        Delegate d(std::forward<F>(f));
        d.SetOwner(owner);
        return d;
    }

    // Object and member function: identity is the pair.
    template <auto Method, typename C>
    static Delegate Bind(C* obj) {
        Delegate d;
        d.fn = [obj](A... args) -> R { return (obj->*Method)(std::forward<A>(args)...); };
        d.key = &MethodTag<Method>;
        d.targetAddress = static_cast<const void*>(obj);
        if constexpr (std::is_base_of_v<Object, C>) d.SetOwner(obj);
        return d;
    }

    // False when empty, and when the callback's object has been destroyed.
    explicit operator bool() const { return static_cast<bool>(fn) && IsTargetAlive(); }
    // False when the callback's object has been destroyed.
    bool IsTargetAlive() const { return owner.IsAlive(); }

    // A callback whose object has been destroyed does nothing (and gives a default value); a bound
    // one runs for its object, so that what it makes to run later is linked to that object.
    R operator()(A... args) const {
        if (!owner.IsBound()) return fn(std::forward<A>(args)...);
        if (!owner.IsAlive()) {
            if constexpr (std::is_void_v<R>)
                return;
            else
                return R{};
        }
        RunningFor running(owner.Get());
        return fn(std::forward<A>(args)...);
    }

    bool operator==(const Delegate& o) const {
        if (uniqueId || o.uniqueId) return uniqueId == o.uniqueId;
        return key == o.key && targetAddress == o.targetAddress && (key || static_cast<bool>(fn) == static_cast<bool>(o.fn));
    }

private:
    // One distinct address per member function: the method part of a bound callback's identity.
    template <auto Method>
    static inline const char MethodTag = 0;
    void SetOwner(Object* obj) {
        owner = OwnerLink(obj);
        if (!targetAddress) targetAddress = obj;
    }

    std::function<R(A...)> fn;
    const void* key = nullptr;
    const void* targetAddress = nullptr;
    uint64_t uniqueId = 0;
    OwnerLink owner;
};

// A multicast event: adding twice calls twice, one removal removes one (the first), and a raise
// calls the callbacks that were there when it began.
template <typename... A>
class Event {
public:
    using Callback = Delegate<void(A...)>;

    void Add(Callback cb) { callbacks.push_back(std::move(cb)); }
    bool Remove(const Callback& cb) {
        for (auto it = callbacks.begin(); it != callbacks.end(); ++it) {
            if (*it == cb) {
                callbacks.erase(it);
                return true;
            }
        }
        return false;
    }
    bool Contains(const Callback& cb) const {
        for (const auto& c : callbacks)
            if (c == cb) return true;
        return false;
    }
    void Clear() { callbacks.clear(); }
    size_t Count() const { return callbacks.size(); }
    bool Empty() const { return callbacks.empty(); }
    Event& operator+=(Callback cb) {
        Add(std::move(cb));
        return *this;
    }
    Event& operator-=(const Callback& cb) {
        Remove(cb);
        return *this;
    }

    void Invoke(A... args) const {
        if (callbacks.empty()) return;
        auto snapshot = callbacks;
        for (const auto& cb : snapshot)
            if (cb) cb(args...);
    }
    void operator()(A... args) const { Invoke(args...); }

private:
    std::vector<Callback> callbacks;
};

} // namespace engine
