#pragma once
// Chapter 8's story scene: the wedding garden, the dressed character and Ken.
#include "engine/async/Routine.h"
#include "engine/math/Vector3.h"
#include "game/story/StateControllers.h"

#include <vector>

namespace engine {
class Transform;
}

namespace game {

class Story8 : public StoryStateController {
public:
    // Set in the template.
    engine::Ref<engine::Transform> sofia; // the character of the story scene
    std::vector<engine::Vector3> chatPos; // elements 0 and 1

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine Conversation();
};

} // namespace game
