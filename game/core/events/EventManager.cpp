#include "game/core/events/EventManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <algorithm>

std::recursive_mutex& EventManager::Lock() {
    static std::recursive_mutex lock;
    return lock;
}

std::map<GameEvents, std::unique_ptr<EventManager::HolderBase>>& EventManager::Events() {
    static std::map<GameEvents, std::unique_ptr<HolderBase>> events;
    static const bool hooked = [] {
        engine::Engine::AddResetHook("EventManager", [] {
            std::lock_guard lock(Lock());
            Events().clear();
            NonParamCallbackMap().clear();
        });
        return true;
    }();
    (void)hooked;
    return events;
}

std::vector<EventManager::Wrapped>& EventManager::NonParamCallbackMap() {
    static std::vector<Wrapped> map;
    return map;
}

void EventManager::ThrowClash(GameEvents eventName) {
    throw engine::InvalidCastException(engine::Debug::Format(
        "Event {0} is already registered with a different parameter type.", GameEventName(eventName)));
}

void EventManager::DropDeadWrappers() {
    auto& map = NonParamCallbackMap();
    for (size_t i = 0; i < map.size();) {
        if (map[i].callback.IsTargetAlive()) {
            ++i;
            continue;
        }
        UnRegister<NoPayload>(map[i].eventName, map[i].wrapper);
        map.erase(map.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void EventManager::RegisterEvent(GameEvents eventName, const Action& callback) {
    std::lock_guard lock(Lock());
    DropDeadWrappers();
    auto& map = NonParamCallbackMap();
    if (std::any_of(map.begin(), map.end(), [&](const Wrapped& w) { return w.callback == callback; })) return;
    Holder<NoPayload>::Slot wrapper = [callback](const NoPayload&) {
        if (callback.IsTargetAlive()) callback();
    };
    // Recorded only once the event took it: a clash must not leave an entry that would make every
    // later registration of this callback do nothing.
    Register<NoPayload>(eventName, wrapper);
    map.push_back({callback, eventName, std::move(wrapper)});
}

void EventManager::UnRegisterEvent(GameEvents eventName, const Action& callback) {
    std::lock_guard lock(Lock());
    auto& map = NonParamCallbackMap();
    auto it = std::find_if(map.begin(), map.end(), [&](const Wrapped& w) { return w.callback == callback; });
    if (it == map.end()) return;
    // Removing it from an event that does not hold it keeps the entry, or the callback could never
    // be removed from the event that does.
    if (UnRegister<NoPayload>(eventName, it->wrapper)) map.erase(it);
}

void EventManager::TriggerEvent(GameEvents eventName) {
    Trigger<NoPayload>(eventName, NoPayload{});
}
