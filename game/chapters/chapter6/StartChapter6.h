#pragma once
// Chapter 6's start scene: the character, seen in the dressing-room mirror, hears that she is to be
// on a magazine cover; six lines, then Next into the dress-up.
#include "engine/async/Routine.h"
#include "engine/math/Vector3.h"
#include "game/story/StateControllers.h"

#include <vector>

namespace game {

class MainCharacterController;

class StartChapter6 : public StartChapterStateController {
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
