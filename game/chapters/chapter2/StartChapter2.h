#pragma once
// Chapter 2's start scene: talk, the drag-to-place mini-game under a fade, talk again, then Next into
// the dress-up.
#include "engine/async/Routine.h"
#include "engine/math/Vector3.h"
#include "game/story/StateControllers.h"

namespace engine {
class GameObject;
}

namespace game {

class MainCharacterController;

class StartChapter2 : public StartChapterStateController {
public:
    // Set in the template.
    engine::Ref<MainCharacterController> mainCharacterController;
    engine::Vector3 chatPos;
    engine::Ref<engine::GameObject> step1; // the scene around the talk
    engine::Ref<engine::GameObject> step2; // the mini-game

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine ShowChat();
    engine::Routine Conversation2();
    void MiniGame();
    void EndMiniGame();
    void NextDressUpState();
    void SetTalkShown(bool talk);
};

} // namespace game
