#pragma once
// Chapter 1's start scene: two lines, then Next into the dress-up.
#include "engine/async/Routine.h"
#include "engine/math/Vector3.h"
#include "game/story/StateControllers.h"

#include <vector>

namespace game {

class MainCharacterController;

class StartChapter1 : public StartChapterStateController {
public:
    // Set in the template.
    engine::Ref<MainCharacterController> characterController;
    std::vector<engine::Vector3> chatPos; // elements 0 and 1

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine ShowChat();
    void NextDressUpState();
};

} // namespace game
