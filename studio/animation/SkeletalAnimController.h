#pragma once
// Plays one named animation at a time on the skeleton of its object, world or interface alike, and
// reports its start, its timed events and its end, natural or interrupted.
#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/async/Routine.h"
#include "engine/core/Component.h"
#include "engine/core/Delegate.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class SkeletonAnimation;
class SkeletonGraphic;
} // namespace engine

namespace Kelu::Animation {

class SkeletalAnimController : public engine::Behaviour {
public:
    // Set in the editor: which animation to play and when its events fall.
    struct SkeletalAnim {
        std::string animName;
        // Seconds from the animation's start, ascending.
        std::vector<float> eventTime;
    };

    // interrupted is false at the natural end, true when the animation is stopped or replaced.
    engine::Event<std::string, bool> OnEndAnim;
    engine::Event<std::string, int> OnEvent;
    engine::Event<std::string> OnStartAnim;

    // Once; later calls do nothing. The waits run as routines of `host`, of this controller when none
    // is given. The object must carry a SkeletonAnimation or a SkeletonGraphic with skeleton data.
    void InitValue(engine::Behaviour* host = nullptr);

    // Replaces whatever plays on track 0. A looped animation never ends by itself and never calls
    // onComplete. Ignored before InitValue.
    void PlayAnimation(const SkeletalAnim& anim, bool isLoop, bool hasEvent = false,
                       std::function<void()> onComplete = nullptr);
    // Reports the current animation as interrupted and drops its waits; the skeleton keeps playing it
    // until another one is set. Ignored before InitValue.
    void StopCurrentAnimation();
    // The waits stand still while paused, so events and the end keep their place in the animation.
    void PauseAnim(bool _isPause);
    void SetSkin(const std::string& skin);
    // The world skeleton's renderer; a controller on an interface skeleton has none.
    void SetAnimOrder(const std::string& layerName, int sortingOrder);
    void SetAnimOrder(const std::string& layerName);

    const std::shared_ptr<engine::AnimationState>& GetAnimationState() const { return animationState; }
    const std::shared_ptr<engine::Skeleton>& GetSkeleton() const { return skeleton; }
    // Empty when nothing plays.
    const std::string& CurrentAnim() const { return currentAnim; }
    bool IsPaused() const { return isPause; }

protected:
    void OnDestroy() override;

private:
    static engine::Routine WaitEvents(engine::Ref<SkeletalAnimController> self, std::string animName,
                                      std::vector<float> eventTime);
    static engine::Routine WaitEnd(engine::Ref<SkeletalAnimController> self, std::string animName,
                                   float duration, std::function<void()> onComplete);
    // True once `timer` has reached `limit`; else adds this frame's game time unless paused.
    bool Counted(float& timer, float limit) const;
    void StopWaits();
    engine::SkeletonAnimation& WorldSkeleton() const;

    engine::Ref<engine::SkeletonAnimation> skeletonAnimation;
    engine::Ref<engine::SkeletonGraphic> skeletonGraphic;
    std::shared_ptr<engine::AnimationState> animationState;
    std::shared_ptr<engine::Skeleton> skeleton;
    bool isPause = false;
    bool loop = false;
    engine::RoutineHandle eventAnimCorou;
    engine::RoutineHandle endAnimCorou;
    std::string currentAnim;
    float timeScaleDefault = 1;
    engine::Ref<engine::Behaviour> host;
    bool isInit = false;
};

} // namespace Kelu::Animation
