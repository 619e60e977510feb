#pragma once
// A test's log of the game events it watches.
#include "game/core/events/EventManager.h"
#include "game/core/events/GameEvents.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace gametest {

// Adds an event's name to `log` each time one of `events` is raised, until the engine's reset empties
// the bus; `log` must last as long.
inline void LogRaised(std::vector<std::string>& log, std::initializer_list<GameEvents> events) {
    for (GameEvents e : events)
        EventManager::RegisterEvent(e, EventManager::Action([&log, e] { log.push_back(GameEventName(e)); }));
}

} // namespace gametest
