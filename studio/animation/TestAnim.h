#pragma once
// A scene sample: plays its animation looped on the skeleton of its object whenever its key goes down.
#include "engine/core/Component.h"
#include "engine/input/KeyCode.h"
#include "studio/animation/SkeletalAnimController.h"

namespace Kelu::Animation {

class TestAnim : public engine::Behaviour {
public:
    SkeletalAnimController::SkeletalAnim anim;
    engine::KeyCode key = engine::KeyCode::Space;

protected:
    void Start() override;
    void Update() override;

private:
    engine::Ref<SkeletalAnimController> controller;
};

} // namespace Kelu::Animation
