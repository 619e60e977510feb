#pragma once
// Chapter 3's start scene: four lines beside the packed suitcase, then Next into the dress-up.
#include "engine/async/Routine.h"
#include "engine/math/Vector3.h"
#include "game/story/StateControllers.h"

#include <vector>

namespace engine {
class Transform;
}

namespace game {

class MainCharacterController;

class StartChapter3 : public StartChapterStateController {
public:
    // Set in the template.
    engine::Ref<MainCharacterController> mainCharacterController;
    engine::Ref<engine::Transform> vali;  // the suitcase, put away when the scene ends
    std::vector<engine::Vector3> chatPos; // elements 0 and 1

protected:
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Routine Conversation();
    void NextDressUpState();
    void CleanUp();
};

} // namespace game
