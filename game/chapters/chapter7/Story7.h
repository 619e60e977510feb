#pragma once
// Chapter 7's story scene: the awards evening; the character is called up, taps the trophy to take it
// and thanks everyone.
#include "engine/async/Routine.h"
#include "engine/math/Vector3.h"
#include "game/story/StateControllers.h"

#include <vector>

namespace engine {
class Transform;
}

namespace game {

class MainCharacterController;

class Story7 : public StoryStateController {
public:
    void ConversationHandler();

    // Set in the template.
    std::vector<engine::Vector3> chatPos; // elements 0 and 1
    engine::Vector3 trophyEndPos;         // where the trophy moves to (local)
    engine::Vector3 charPos;              // the character's local position
    engine::Ref<MainCharacterController> mainCharacterController;
    engine::Ref<engine::Transform> trophy; // the trophy to tap

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine Conversation();
    void Conversation2();
    engine::Routine OnConversation2();
};

} // namespace game
