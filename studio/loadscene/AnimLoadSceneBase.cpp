/*
 * Gives loading animations their defaults: no covering step, progress ignored, and a hidden start.
 */
#include "studio/loadscene/AnimLoadSceneBase.h"

#include "engine/core/GameObject.h"

namespace Kelu::Common {

// An override must call onComplete too, since the manager starts the load from it.
void AnimLoadSceneBase::BeforeLoad(const std::string&, std::function<void()> onComplete) {
    if (onComplete) onComplete();
}

void AnimLoadSceneBase::UpdateLoad(float) {}

// Nothing in this base shows the object again; that is left to the derived animation.
void AnimLoadSceneBase::SetupDefault() {
    GetGameObject()->SetActive(false);
}

} // namespace Kelu::Common
