#pragma once
// Chapter 0's story scene: the manager walks in and talks, then three boys join.
#include "engine/async/Routine.h"
#include "engine/math/Vector3.h"
#include "game/story/StateControllers.h"

#include <vector>

namespace engine {
class Transform;
}

namespace game {

class MainCharacterController;

class StoryState0 : public StoryStateController {
public:
    void ConversationHandler();

    // Set in the template.
    std::vector<engine::Vector3> chatPos; // elements 0 to 2
    engine::Vector3 charPos, charPos2;
    engine::Vector3 managerPos, boy1Pos, boy2Pos, boy3Pos;
    engine::Ref<MainCharacterController> mainCharacterController;
    engine::Ref<engine::Transform> manager, boy1, boy2, boy3;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine Conversation();
};

} // namespace game
