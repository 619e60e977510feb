#include "game/core/events/EventManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <algorithm>

std::vector<EventManager::Held>& EventManager::HeldActions() {
    static std::vector<Held> held;
    return held;
}

EventManager::HolderBase* EventManager::FindOther(GameEvents eventName) {
    auto it = table.others.find(eventName);
    return it == table.others.end() ? nullptr : it->second.get();
}

EventManager::HolderBase* EventManager::GetOrCreate(GameEvents eventName, const void* type,
                                                    std::unique_ptr<HolderBase> (*make)()) {
    static const bool hooked = [] {
        engine::Engine::AddResetHook("EventManager", [] {
            for (auto& holder : table.direct)
                holder.reset();
            table.others.clear();
            HeldActions().clear();
        });
        return true;
    }();
    (void)hooked;
    std::unique_ptr<HolderBase>* slot = table.Slot(eventName);
    if (!slot) slot = &table.others[eventName];
    if (!*slot) *slot = make();
    return (*slot)->type == type ? slot->get() : nullptr;
}

void EventManager::ThrowClash(GameEvents eventName) {
    throw engine::InvalidCastException(engine::Debug::Format(
        "Event {0} is already registered with a different parameter type.", GameEventName(eventName)));
}

void EventManager::DropDeadActions() {
    auto& held = HeldActions();
    for (size_t i = 0; i < held.size();) {
        if (held[i].callback.IsTargetAlive()) {
            ++i;
            continue;
        }
        UnRegister<>(held[i].eventName, held[i].callback);
        held.erase(held.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void EventManager::RegisterEvent(GameEvents eventName, const Action& callback) {
    DropDeadActions();
    auto& held = HeldActions();
    if (std::any_of(held.begin(), held.end(), [&](const Held& h) { return h.callback == callback; })) return;
    // Recorded only once the event took it: a clash must not leave an entry that would make every
    // later registration of this callback do nothing.
    Register<>(eventName, callback);
    held.push_back({callback, eventName});
}

void EventManager::UnRegisterEvent(GameEvents eventName, const Action& callback) {
    auto& held = HeldActions();
    auto it = std::find_if(held.begin(), held.end(), [&](const Held& h) { return h.callback == callback; });
    if (it == held.end()) return;
    // Removing it from an event that does not hold it keeps the entry, or the callback could never
    // be removed from the event that does.
    if (UnRegister<>(eventName, it->callback)) held.erase(it);
}
