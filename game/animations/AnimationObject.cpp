#include "game/animations/AnimationObject.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

namespace game {

void AnimationObject::Awake() {
    if (_hideOnAwake) GetGameObject()->SetActive(false);
    if (!_showOnAwake) return;
    if (_delayShowOnAwake > 0) {
        // Game time, and running while the object is off, which a routine of this object would not be.
        engine::Ref<AnimationObject> self(this);
        delayedShow = engine::Tweens::DelayedCall(
                          _delayShowOnAwake,
                          [self] {
                              if (AnimationObject* a = self.get()) a->Show();
                          },
                          false)
                          .SetLink(this);
    } else {
        Show();
    }
}

void AnimationObject::BeginShowOrHide() {
    if (_hideOnAwake) GetGameObject()->SetActive(true);
    tween.Kill();
}

} // namespace game
