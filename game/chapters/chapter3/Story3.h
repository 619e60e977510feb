#pragma once
// Chapter 3's story scene: arriving at the hotel to a burst of camera flashes, then the room, where
// the player taps the suitcase and a pair of pants jumps out.
#include "engine/async/Routine.h"
#include "engine/math/Vector3.h"
#include "game/story/StateControllers.h"

#include <vector>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace game {

class MainCharacterController;

class Story3 : public StoryStateController {
public:
    // Set in the template.
    engine::Ref<engine::GameObject> step1, step2; // the hotel's front, then the room
    engine::Ref<MainCharacterController> mainCharacterController;
    engine::Ref<engine::Transform> vali;  // the suitcase to tap
    engine::Ref<engine::Transform> pants; // what jumps out of it
    std::vector<engine::Vector3> chatPos; // elements 0 and 1
    engine::Ref<engine::GameObject> effect; // switched on under the first flash

protected:
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Routine Step1();
    void Step2();
    engine::Routine Conversation();
    void TutPant();
    engine::Routine Conversation2();
    void CleanUp();
};

} // namespace game
