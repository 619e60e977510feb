/*
 * Runs one linear tween on `loading`, three loops of 0.5 seconds, and closes the popup's scene
 * when those 1.5 seconds are over.
 */
#include "platform/ads/AdsNotReadyController.h"

#include "engine/tween/TransformTweens.h"
#include "game/core/const/SceneConst.h"
#include "game/core/wrappers/SceneProvider.h"

namespace platform {

void AdsNotReadyController::Start() {
    // FastBeyond360 keeps the full -360 degrees, which a shortest-path rotation would reduce to no
    // movement.
    rotate =
        engine::tween::LocalRotate(&*loading, {0, 0, -360}, 0.5f, engine::RotateMode::FastBeyond360)
            .SetLoops(3, engine::LoopType::Incremental)
            .SetEase(engine::Ease::Linear)
            .SetLink(this)
            .OnComplete([this] {
                rotate.Kill();
                Kelu::Common::SceneManagement::SceneProvider::Close(SceneConst::AdsNotReadyScene).Forget();
            });
}

} // namespace platform
