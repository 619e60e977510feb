#pragma once
// Chapter 7's start scene: the invitation to the fashion awards; one line, then Next into the dress-up.
#include "engine/async/Routine.h"
#include "engine/math/Vector3.h"
#include "game/story/StateControllers.h"

namespace game {

class MainCharacterController;

class StartChapter7 : public StartChapterStateController {
public:
    // Set in the template.
    engine::Ref<MainCharacterController> mainCharacterController;
    engine::Vector3 chatPos; // the bubble of line 0

protected:
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Routine Conversation();
    void NextDressUpState();
};

} // namespace game
