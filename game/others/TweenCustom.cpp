/*
 * Starts position and rotation tweens on a transform, each tied to the given link. The rocking is
 * two tweens in a row: the looping swing starts the return to zero when it completes, so the
 * caller's callback waits for both.
 */
#include "game/others/TweenCustom.h"

#include "engine/tween/TransformTweens.h"

namespace game {

using namespace engine;

void TweenCustom::Move(Transform* trans, Vector3 endPos, float time, Ease ease,
                       std::function<void()> oncomplete, const Object* link) {
    auto move = tween::Move(trans, endPos, time).SetEase(ease).SetLink(link);
    if (oncomplete) move.OnComplete(std::move(oncomplete));
}

void TweenCustom::Shake(Transform* trans, float timeRotate, float rotate, int loopValue,
                        std::function<void()> oncomplete, const Object* link) {
    if (!trans) throw NullReferenceException("TweenCustom.Shake needs a transform.");
    trans->SetLocalEulerAngles({0, 0, rotate});
    // The completion runs later, when the transform may be gone, so it goes through a Ref and
    // gives up without calling oncomplete.
    Ref<Transform> target(trans);
    tween::LocalRotate(trans, {0, 0, -rotate}, timeRotate)
        .SetEase(Ease::Linear)
        .SetLoops(loopValue, LoopType::Yoyo)
        .SetLink(link)
        .OnComplete([target, timeRotate, oncomplete = std::move(oncomplete), link] {
            Transform* t = target.get();
            if (!t) return;
            auto settle = tween::LocalRotate(t, {0, 0, 0}, timeRotate).SetEase(Ease::Linear).SetLink(link);
            if (oncomplete) settle.OnComplete(oncomplete);
        });
}

} // namespace game
