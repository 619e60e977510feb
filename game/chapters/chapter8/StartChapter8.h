#pragma once
// Chapter 8's start scene: Ken asks the character to style his sister's wedding; five lines, then Next
// into the dress-up.
#include "engine/async/Routine.h"
#include "engine/math/Vector3.h"
#include "game/story/StateControllers.h"

#include <vector>

namespace game {

class MainCharacterController;

class StartChapter8 : public StartChapterStateController {
public:
    // Set in the template.
    engine::Ref<MainCharacterController> mainCharacterController;
    std::vector<engine::Vector3> chatPos; // elements 0 and 1

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine Conversation();
    void NextDressUpState();
};

} // namespace game
