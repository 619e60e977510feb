#pragma once
// The creation step of chapter 0: the chosen character's paper figure, the pointer on it, and the tap
// that starts the paper cut.
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "engine/render/Sprite.h"

#include <memory>
#include <vector>

namespace engine {
class SpriteRenderer;
}

namespace game {

class AnimCut;

class CreateChar : public engine::Behaviour {
public:
    // Shows the paper figure of UserData.CharacterId; an id without a figure keeps the one shown and
    // is logged as an error.
    void SetUpPaper();

    // Set in the template.
    engine::Ref<AnimCut> animCut;
    engine::Vector3 startTutPos;
    std::vector<std::shared_ptr<engine::Sprite>> paperChar; // one per character id
    engine::Ref<engine::SpriteRenderer> paperSp;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void CutHandler();
};

} // namespace game
