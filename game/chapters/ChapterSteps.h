#pragma once
// The step every start scene of chapters 1 onwards ends with: the player's Next takes her, under a
// flash, into the dress-up.
#include "game/core/events/EventManager.h"
#include "game/story/StoryHelpers.h"

#include <functional>
#include <utility>

namespace game::chapters {

// The Next that ends a start scene: `Handler`, the script's handler of that Next, leaves the bus and
// a 0.5 s flash covers the screen; under it `beforeDressUp`, when given, tidies the scene away and
// the dress-up is raised. Nothing of it runs once the script is gone.
template <auto Handler, typename Script>
void FlashIntoDressUp(Script* script, std::function<void()> beforeDressUp = nullptr) {
    EventManager::UnRegisterEvent(GameEvents::NextStep, EventManager::Action::Bind<Handler>(script));
    story::PlayFlash(script, 0.5f, [beforeDressUp = std::move(beforeDressUp)] {
        if (beforeDressUp) beforeDressUp();
        EventManager::TriggerEvent(GameEvents::DressUp);
    });
}

} // namespace game::chapters
