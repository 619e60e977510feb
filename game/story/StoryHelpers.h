#pragma once
// What the chapter states and scene scripts share: the player record, fades whose callbacks die with
// the script, the two ways of asking the player for a step, and checked reads of template arrays.
#include "engine/async/Routine.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "game/core/events/EventManager.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

class UserData;
namespace engine {
class Transform;
}

namespace game::story {

::UserData& User();

// FlashScene::PlayFlash whose callbacks run only while `owner` is alive.
void PlayFlash(const engine::Object* owner, float time, std::function<void()> onFadeIn,
               std::function<void()> onComplete = nullptr);

// A Next step: the main screen shows its Next button and `handler` hears the tap.
void AskNext(const EventManager::Action& handler);
// A tap step: the catcher covers the screen and the pointer points at `pos`.
void AskTap(const EventManager::Action& handler, engine::Vector3 pos);
// A tap step whose pointer follows `target` (a prop the player taps).
void AskTap(const EventManager::Action& handler, engine::Transform* target);

// One dialogue line on the game scene's bubble; the script awaits the handle.
engine::RoutineHandle Say(engine::Vector3 pos, bool flip, int line);
// Ends a running line, its voice and the bubble.
void StopChat();

// A walk: the rocking of TweenCustom::Shake(t, 0.3, 3, 10) beside a 3 s OutQuad move of the world
// position, both ending quietly with `owner`.
void Walk(const engine::Object* owner, engine::Transform* t, engine::Vector3 to);

// The tutorial pointer, through the one shared overlay.
void PointAt(engine::Vector3 pos);
void PointAt(engine::Transform* target);
void PointDrag(engine::Vector3 startPos, engine::Vector3 endPos);
void StopPointer();

// A template array read that fails loudly: a missing element throws, naming the field.
template <typename T> const T& At(const std::vector<T>& list, std::size_t index, const char* field) {
    if (index >= list.size())
        throw engine::ArgumentOutOfRangeException(std::string(field) + "[" + std::to_string(index) +
                                                  "] is not set in the template (it holds " +
                                                  std::to_string(list.size()) + ").");
    return list[index];
}

} // namespace game::story
