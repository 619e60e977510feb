#pragma once
// The listener list of a widget (a button's click, a slider's value change): listeners run in the
// order added, an equal callback removes the first of its copies, and a raise calls the listeners
// that were there when it began.
#include "engine/core/Delegate.h"

#include <utility>

namespace engine {

template <typename... A> class UiEvent {
public:
    using Callback = Delegate<void(A...)>;

    void AddListener(Callback callback) { listeners.Add(std::move(callback)); }
    void RemoveListener(const Callback& callback) { listeners.Remove(callback); }
    void RemoveAllListeners() { listeners.Clear(); }
    void Invoke(A... args) const { listeners.Invoke(args...); }
    int ListenerCount() const { return static_cast<int>(listeners.Count()); }

private:
    Event<A...> listeners;
};

} // namespace engine
