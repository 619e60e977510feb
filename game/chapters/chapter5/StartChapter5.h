#pragma once
// Chapter 5's start scene: one line in the TV kitchen, then Next into the dress-up.
#include "engine/async/Routine.h"
#include "engine/math/Vector3.h"
#include "game/story/StateControllers.h"

namespace game {

class MainCharacterController;

class StartChapter5 : public StartChapterStateController {
public:
    // Set in the template.
    engine::Ref<MainCharacterController> mainCharacterController;
    engine::Vector3 chatPos; // the bubble of line 0

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine Conversation();
    void NextDressUpState();
};

} // namespace game
