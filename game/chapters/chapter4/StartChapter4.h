#pragma once
// Chapter 4's start scene: the phone slides in and rings until the player answers, then the call
// (five lines) and Next into the dress-up.
#include "engine/async/Routine.h"
#include "engine/math/Vector3.h"
#include "game/story/StateControllers.h"

#include <vector>

namespace engine {
class Transform;
}

namespace game {

class MainCharacterController;

class StartChapter4 : public StartChapterStateController {
public:
    // Set in the template.
    engine::Ref<engine::Transform> phone;
    engine::Ref<engine::Transform> call; // the answer button on the phone, the tap target
    engine::Ref<engine::Transform> step1, step2;
    engine::Ref<MainCharacterController> mainCharacterController;
    std::vector<engine::Vector3> chatPos; // elements 0 and 1

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Step1();
    void Step2();
    engine::Routine Conversation();
    void NextDressUpState();
};

} // namespace game
