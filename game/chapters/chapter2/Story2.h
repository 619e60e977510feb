#pragma once
// Chapter 2's story scene: Ken and Sofia walk in, their suitcases and a pair of glasses fly, and the
// three talk.
#include "engine/async/Routine.h"
#include "engine/math/Vector3.h"
#include "game/story/StateControllers.h"

#include <vector>

namespace engine {
class Transform;
}

namespace game {

class Story2 : public StoryStateController {
public:
    // Set in the template.
    engine::Ref<engine::Transform> ken, sofia;
    engine::Ref<engine::Transform> valiKen, valiSofia;
    engine::Ref<engine::Transform> glasses;
    std::vector<engine::Vector3> chatPos; // elements 0 and 1
    engine::Vector3 charPos, charPos1; // where sofia walks to, then steps to (world)
    engine::Vector3 kenPos;            // where ken walks to (world)

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine Conversation();
};

} // namespace game
