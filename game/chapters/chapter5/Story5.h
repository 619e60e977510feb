#pragma once
// Chapter 5's story scene: a cooking game of five taps (salt and pepper, oil, meat, vegetables, egg),
// each ingredient's animation ending in the next tap step, then the talk at the dinner table.
#include "engine/async/Routine.h"
#include "engine/math/Vector3.h"
#include "game/story/StateControllers.h"

#include <functional>
#include <vector>

namespace engine {
class Transform;
}

namespace game {

class Story5 : public StoryStateController {
public:
    static constexpr int MeatSoundId = 12;
    static constexpr int EggSoundId = 8;

    void OnConversation();

    // Set in the template.
    engine::Ref<engine::Transform> character;    // hidden while she cooks
    engine::Ref<engine::Transform> step0, step1; // the cooking set-up, the talk set-up
    // The ingredients. By child index: meat 0 is the seasoning, oil 0 and 1 the oil inside and the
    // oil poured, egg 0 and 1 the shell halves and egg 2 the yolk.
    engine::Ref<engine::Transform> salt, pepper, oil, meat, garlic, vegetable, vegetable1, egg, potato;
    std::vector<engine::Vector3> saltPos,
        pepperPos;                             // 0: shaking place, 1: back home, 2: other end of the shake
    std::vector<engine::Vector3> oilPos;       // 0: pouring place, 1: back home
    std::vector<engine::Vector3> meatPos;      // 0: in the pan
    std::vector<engine::Vector3> vegetablePos; // 0 to 3: garlic, vegetable, vegetable1, potato in the pan
    std::vector<engine::Vector3> eggPos;       // 0: where it is cracked
    std::vector<engine::Vector3> chatPos;      // elements 0 and 1

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void ScentMeat();
    // A shaker leans over the meat and shakes; `then` runs once its shaking is over.
    void LeanAndShake(engine::Transform* shaker, const std::vector<engine::Vector3>& pos, const char* field,
                      float angle, std::function<void()> then);
    void Season();
    // A shaker stands up and jumps home; `then` runs once it has landed.
    void PutBack(engine::Transform* shaker, const std::vector<engine::Vector3>& pos, const char* field,
                 std::function<void()> then);
    void OnOil();
    void OnMeat();
    void OnVegetable();
    void OnEgg();
    void Step2();
    engine::Routine Conversation();
};

} // namespace game
