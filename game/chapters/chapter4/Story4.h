#pragma once
// Chapter 4's story scene: the dressed character walks in to meet Ken with her suitcase, both slip
// on a banana, get up and talk.
#include "engine/async/Routine.h"
#include "engine/math/Vector3.h"
#include "game/story/StateControllers.h"

#include <vector>

namespace engine {
class Transform;
}

namespace game {

class Story4 : public StoryStateController {
public:
    // Set in the template.
    engine::Ref<engine::Transform> sofia, ken;
    engine::Ref<engine::Transform> banana;
    engine::Ref<engine::Transform> valiSofia; // sofia's suitcase
    std::vector<engine::Vector3> chatPos;     // elements 0 to 3

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine Conversation();
};

} // namespace game
