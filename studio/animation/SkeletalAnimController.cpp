#include "studio/animation/SkeletalAnimController.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace Kelu::Animation {

using namespace engine;

void SkeletalAnimController::InitValue(Behaviour* _host) {
    if (isInit) return;
    if (auto* world = GetComponent<SkeletonAnimation>()) {
        skeletonAnimation = world;
        animationState = world->GetAnimationState();
        skeleton = world->GetSkeleton();
    } else if (auto* ui = GetComponent<SkeletonGraphic>()) {
        skeletonGraphic = ui;
        animationState = ui->GetAnimationState();
        skeleton = ui->GetSkeleton();
    }
    if (!animationState || !skeleton)
        throw NullReferenceException("SkeletalAnimController on '" + GetGameObject()->Name() +
                                     "' needs a SkeletonAnimation or SkeletonGraphic with skeleton data.");
    isInit = true;
    isPause = false;
    // Each animation starts from the setup pose, so bones the previous one moved and this one
    // does not key are not left where the previous one put them.
    animationState->OnStart.Add(Delegate<void(const TrackEntry&)>::Bound(
        this, [this](const TrackEntry&) { skeleton->SetToSetupPose(); }));
    currentAnim.clear();
    host = _host ? _host : this;
}

void SkeletalAnimController::PlayAnimation(const SkeletalAnim& anim, bool isLoop, bool hasEvent,
                                           std::function<void()> onComplete) {
    if (!isInit) return;
    StopCurrentAnimation();
    // The runtime refuses an unknown name before anything here changes.
    std::shared_ptr<TrackEntry> entry = animationState->SetAnimation(0, anim.animName, isLoop);
    currentAnim = anim.animName;
    loop = isLoop;
    OnStartAnim.Invoke(anim.animName);
    if (hasEvent) eventAnimCorou = host->StartRoutine(WaitEvents(this, anim.animName, anim.eventTime));
    if (!isLoop)
        endAnimCorou =
            host->StartRoutine(WaitEnd(this, anim.animName, entry->Duration(), std::move(onComplete)));
}

void SkeletalAnimController::StopCurrentAnimation() {
    if (!isInit || currentAnim.empty()) return;
    StopWaits();
    // Cleared before the report, so that a listener may start the next animation.
    std::string stopped = std::move(currentAnim);
    currentAnim.clear();
    OnEndAnim.Invoke(stopped, true);
}

void SkeletalAnimController::PauseAnim(bool _isPause) {
    if (!animationState) throw NullReferenceException("SkeletalAnimController.PauseAnim before InitValue.");
    isPause = _isPause;
    animationState->SetTimeScale(isPause ? 0 : timeScaleDefault);
}

void SkeletalAnimController::SetSkin(const std::string& skin) {
    if (!skeleton) throw NullReferenceException("SkeletalAnimController.SetSkin before InitValue.");
    skeleton->SetSkin(skin);
    skeleton->SetSlotsToSetupPose();
    // An interface skeleton redraws only in LateUpdate; the new skin must show this frame.
    if (SkeletonGraphic* ui = skeletonGraphic.get()) ui->UpdateMesh();
}

void SkeletalAnimController::SetAnimOrder(const std::string& layerName, int sortingOrder) {
    SkeletonAnimation& world = WorldSkeleton();
    world.SetSortingLayerName(layerName);
    world.SetSortingOrder(sortingOrder);
}

void SkeletalAnimController::SetAnimOrder(const std::string& layerName) {
    WorldSkeleton().SetSortingLayerName(layerName);
}

void SkeletalAnimController::OnDestroy() {
    // Waits hosted elsewhere would otherwise outlive the controller they report for.
    StopWaits();
}

SkeletonAnimation& SkeletalAnimController::WorldSkeleton() const {
    SkeletonAnimation* world = skeletonAnimation.get();
    if (!world)
        throw NullReferenceException("SkeletalAnimController on '" + GetGameObject()->Name() +
                                     "' has no world skeleton to sort.");
    return *world;
}

void SkeletalAnimController::StopWaits() {
    if (Behaviour* h = host.get()) {
        h->StopRoutine(eventAnimCorou);
        h->StopRoutine(endAnimCorou);
    }
}

bool SkeletalAnimController::Counted(float& timer, float limit) const {
    if (timer >= limit) return true;
    if (!isPause) timer += Time::DeltaTime();
    return false;
}

// Each wait counts the frame it starts in and finishes in the frame after its time is reached, so
// that a wait started in the middle of the frame loop lasts its time of game clock.
Routine SkeletalAnimController::WaitEvents(Ref<SkeletalAnimController> self, std::string animName,
                                           std::vector<float> eventTime) {
    float previous = 0;
    for (size_t i = 0; i < eventTime.size(); ++i) {
        float timer = 0;
        float limit = eventTime[i] - previous;
        previous = eventTime[i];
        while (true) {
            SkeletalAnimController* controller = self.get();
            if (!controller) co_return;
            if (controller->Counted(timer, limit)) break;
            co_await WaitForNextFrame{};
        }
        self->OnEvent.Invoke(animName, static_cast<int>(i));
    }
}

Routine SkeletalAnimController::WaitEnd(Ref<SkeletalAnimController> self, std::string animName,
                                        float duration, std::function<void()> onComplete) {
    float timer = 0;
    while (true) {
        SkeletalAnimController* controller = self.get();
        if (!controller) co_return;
        if (controller->Counted(timer, duration)) break;
        co_await WaitForNextFrame{};
    }
    self->currentAnim.clear();
    self->animationState->ClearTracks();
    self->OnEndAnim.Invoke(animName, false);
    if (onComplete) onComplete();
}

} // namespace Kelu::Animation
