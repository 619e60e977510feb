#pragma once
// Chapter 9's story scene: the last three lines of the story, out in the street with the cat.
#include "engine/async/Routine.h"
#include "engine/math/Vector3.h"
#include "game/story/StateControllers.h"

#include <vector>

namespace engine {
class Transform;
}

namespace game {

class Story9 : public StoryStateController {
public:
    // Set in the template. `step3` and `cat` are the start scene's; this script takes them over.
    engine::Ref<engine::Transform> sofia;
    engine::Ref<engine::Transform> step3;
    engine::Ref<engine::Transform> cat;
    std::vector<engine::Vector3> chatPos; // elements 0 and 1

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine Conversation();
};

} // namespace game
