#pragma once
// The one list of callbacks: multicast events, widget listeners, the game's event bus and the
// waiters of things that finish later all keep their callbacks in one.
//
// Callbacks run in the order added; adding twice calls twice; one removal removes the first equal
// callback. A raise calls exactly the callbacks that were there when it began: one added during the
// raise waits for the next, one removed during it is still called if it had not been reached, one
// whose object has been destroyed is skipped. Raises may nest. The callbacks sit in one contiguous
// array and a raise copies nothing: while any raise runs, a removal only marks its callback (with the
// count of raises begun by then, which says which raises still owe it a call) and the array is
// compacted when the last raise ends. A list must outlive its raises; main thread only.
#include "engine/core/Delegate.h"
#include "engine/core/OwnerLink.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

namespace engine {

template <typename... A> class CallbackList {
public:
    using Callback = Delegate<void(A...)>;

    CallbackList() = default;
    // A copy holds the same callbacks and none of the raises under way.
    CallbackList(const CallbackList& o) : slots(o.LiveSlots()) {}
    CallbackList& operator=(const CallbackList& o) {
        if (this != &o) Assign(o.LiveSlots());
        return *this;
    }
    CallbackList(CallbackList&& o) noexcept : slots(o.TakeSlots()) {}
    CallbackList& operator=(CallbackList&& o) noexcept {
        if (this != &o) Assign(o.TakeSlots());
        return *this;
    }

    void Add(Callback cb) { slots.push_back({Kept, std::move(cb)}); }
    bool Remove(const Callback& cb) {
        for (size_t i = 0; i < slots.size(); ++i)
            if (slots[i].removedAt == Kept && slots[i].callback == cb) {
                Drop(i);
                return true;
            }
        return false;
    }
    bool Contains(const Callback& cb) const {
        for (const Slot& s : slots)
            if (s.removedAt == Kept && s.callback == cb) return true;
        return false;
    }
    // Removes every callback whose object has been destroyed: a dead callback would still compare
    // equal to one bound later to a new object at the same address.
    void RemoveDead() {
        for (size_t i = 0; i < slots.size(); ++i)
            if (slots[i].removedAt == Kept && !slots[i].callback.IsTargetAlive()) Drop(i);
    }
    void Clear() {
        for (size_t i = 0; i < slots.size(); ++i)
            if (slots[i].removedAt == Kept) Drop(i);
    }
    size_t Count() const {
        if (!removals) return slots.size();
        return static_cast<size_t>(
            std::count_if(slots.begin(), slots.end(), [](const Slot& s) { return s.removedAt == Kept; }));
    }
    bool Empty() const { return Count() == 0; }

    CallbackList& operator+=(Callback cb) {
        Add(std::move(cb));
        return *this;
    }
    CallbackList& operator-=(const Callback& cb) {
        Remove(cb);
        return *this;
    }

    // A failing callback ends the raise; its exception reaches the caller and the list stays sound.
    [[gnu::always_inline]] void Invoke(A... args) const {
        // One callback with no box (a bound member or a plain function) and no raise under way:
        // nothing can be marked removed, the call reads the callback before it runs and nothing of
        // the list after, and removing the callback meanwhile frees nothing the call runs in; so
        // it may add, remove or raise as it likes with no count of raises kept. The whole raise
        // is inlined where the list is raised: out of line, the call and its saved registers made
        // a raise of ten callbacks about a third dearer than ten plain calls.
        if (slots.size() == 1 && raising == 0) {
            const Callback& cb = slots.front().callback;
            if (!cb.box) {
                if (cb.thunk) cb.Call(args...);
                return;
            }
        }
        if (!slots.empty()) InvokeAll(args...);
    }
    void operator()(A... args) const { Invoke(args...); }

    // The one-shot form, for waiters: takes every callback out, so that those added while they run
    // wait for the next call, and calls each through `call(callback)` in order.
    template <typename Call> void RunOnce(Call&& call) {
        CallbackList taken = std::move(*this);
        for (const Slot& s : taken.slots)
            if (s.callback.thunk) call(s.callback);
    }

private:
    // Every other raise: the snapshot walk.
    [[gnu::always_inline]] void InvokeAll(A... args) const {
        // The callbacks there when the raise began, counted in bytes: a slot is no power of two
        // long, and a count of slots would cost a division a raise.
        const size_t bytes = static_cast<size_t>(reinterpret_cast<const char*>(slots.data() + slots.size()) -
                                                 reinterpret_cast<const char*>(slots.data()));
        Raise raise(*this);
        // Delegate::Call, with one switch of the running object a callback.
        RunningFor running(nullptr);
        for (size_t at = 0; at < bytes; at += sizeof(Slot)) {
            const Slot& s = *reinterpret_cast<const Slot*>(reinterpret_cast<const char*>(slots.data()) + at);
            const Callback& cb = s.callback;
            if (s.removedAt < raise.begun || !cb.thunk) continue;
            auto run = cb.thunk;
            void* on = cb.target;
            if (cb.owner.IsBound()) {
                const Object* alive = cb.owner.Get();
                if (!alive) continue;
                running.Switch(alive);
            } else {
                running.Switch(nullptr);
            }
            run(on, args...);
        }
    }

    static constexpr uint64_t Kept = std::numeric_limits<uint64_t>::max();
    struct Slot {
        // Kept, or the number of raises begun when it was removed: those raises still call it.
        uint64_t removedAt;
        Callback callback;
    };

    struct Raise {
        explicit Raise(const CallbackList& l) : list(l), begun(++l.raisesBegun) { ++l.raising; }
        ~Raise() {
            if (--list.raising == 0 && list.removals) list.Compact();
        }
        Raise(const Raise&) = delete;
        Raise& operator=(const Raise&) = delete;
        const CallbackList& list;
        uint64_t begun;
    };

    void Drop(size_t i) const {
        if (raising) {
            slots[i].removedAt = raisesBegun;
            ++removals;
        } else {
            slots.erase(slots.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    void Compact() const {
        std::erase_if(slots, [](const Slot& s) { return s.removedAt != Kept; });
        removals = 0;
    }
    std::vector<Slot> LiveSlots() const {
        std::vector<Slot> live;
        for (const Slot& s : slots)
            if (s.removedAt == Kept) live.push_back(s);
        return live;
    }
    // The callbacks, leaving the list empty. A list under a raise keeps its array (marked removed)
    // for the raise to finish walking.
    std::vector<Slot> TakeSlots() {
        if (raising) {
            std::vector<Slot> live = LiveSlots();
            Clear();
            return live;
        }
        std::vector<Slot> taken = std::move(slots);
        slots.clear();
        removals = 0;
        return taken;
    }
    // Replacing the array under a raise would free what it walks: the old callbacks are marked
    // instead and the new ones follow them.
    void Assign(std::vector<Slot> fresh) {
        if (!raising) {
            slots = std::move(fresh);
            removals = 0;
            return;
        }
        Clear();
        for (Slot& s : fresh)
            slots.push_back(std::move(s));
    }

    mutable std::vector<Slot> slots;
    mutable uint64_t raisesBegun = 0;
    mutable uint32_t raising = 0;
    mutable uint32_t removals = 0;
};

// A multicast event of the engine: the callback list under its usual name.
template <typename... A> using Event = CallbackList<A...>;

} // namespace engine
