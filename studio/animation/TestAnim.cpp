/*
 * Start initializes the controller because PlayAnimation does nothing before InitValue; each key
 * press then restarts the loop through it.
 */
#include "studio/animation/TestAnim.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"

namespace Kelu::Animation {

void TestAnim::Start() {
    controller = GetComponent<SkeletalAnimController>();
    controller->InitValue();
}

void TestAnim::Update() {
    if (engine::Input::GetKeyDown(key)) controller->PlayAnimation(anim, true);
}

} // namespace Kelu::Animation
