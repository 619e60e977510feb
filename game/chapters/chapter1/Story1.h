#pragma once
// Chapter 1's story scene: the manager walks in and they talk.
#include "engine/async/Routine.h"
#include "engine/math/Vector3.h"
#include "game/story/StateControllers.h"

#include <vector>

namespace engine {
class Transform;
}

namespace game {

class MainCharacterController;

class Story1 : public StoryStateController {
public:
    void ConversationHandler();

    // Set in the template.
    engine::Ref<MainCharacterController> mainCharacterController;
    std::vector<engine::Vector3> chatPos; // elements 0 and 1
    engine::Ref<engine::Transform> manager;
    engine::Vector3 charPos;
    engine::Vector3 managerPos;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine Conversation();
};

} // namespace game
