#pragma once
// The tutorial overlay: an animated hand that shows the player where to tap, hold or drag, or a
// turning arrow that shows where to spin. The pointer shows only once the player has not touched
// the screen for a while, hides at every touch and comes back after the next idle spell, until the
// caller stops it. One shared overlay, made on first use under the persistent root; it also hosts
// the focus overlay.
#include "engine/async/Routine.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/tween/TweenCore.h"
#include "studio/tutorial/FocusType.h"
#include "studio/tutorial/Gesture.h"
#include "studio/tutorial/TutorialSettings.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class ClipAnimation;
class Image;
class ParticleSystem;
class RectTransform;
class Scene;
class Transform;
enum class LoadSceneMode;
} // namespace engine

namespace Kelu::Animation {
class SkeletalAnimController;
}

namespace Kelu::Tutorial {

class FocusController;
class PointerAnimName;

class TutorialManager : public engine::Behaviour {
public:
    static constexpr const char* TemplateName = "Tutorial Canvas";

    // Made from the template "Tutorial Canvas" and the asset "Tutorial setting" when there is none.
    static TutorialManager& Instance();
    const std::shared_ptr<TutorialSettings>& Setting() const { return setting; }

    // Every form starts a new cycle; a cycle still running is ended first (its pointer hidden).
    // At a fixed world position.
    void StartPointer(engine::Vector3 pos, Gesture gesture, bool isRight = true);
    // At an object, followed every frame. A target destroyed during the cycle ends it, with a warning.
    void StartPointer(engine::Transform* transform, Gesture gesture, bool isRight = true);
    // From one world position to another, by the loop mode: again from the start, back and forth,
    // or (incremental) not at all.
    void StartPointer(engine::Vector3 startPos, engine::Vector3 endPos, Gesture gesture, bool isRight = true,
                      engine::LoopType loopType = engine::LoopType::Restart);
    // From one object to another, both read at the start of every pass.
    void StartPointer(engine::Transform* startTrans, engine::Transform* endTrans, Gesture gesture,
                      bool isRight = true);
    // Ends the tutorial at the end of this frame: every StartPointer of this frame ends with it.
    void Stop();

    void StartFocus(engine::RectTransform* target, FocusType focusType = FocusType::Defaut, bool hasAnim = true,
                    std::function<void()> onComplete = nullptr);
    void StopFocus(bool hasAnim = true, std::function<void()> onComplete = nullptr);
    void Preload() {}

    std::string TypeName() const override { return "TutorialManager"; }

    // Set in the template. The pointer's first child carries the hand.
    engine::Ref<engine::RectTransform> pointerTrans;
    engine::Ref<engine::Transform> parTrans;
    engine::Ref<Kelu::Animation::SkeletalAnimController> pointerAnim;
    engine::Ref<PointerAnimName> animName;
    engine::Ref<engine::RectTransform> spinArrowTrans;
    engine::Ref<engine::ClipAnimation> spinAnimation;
    std::vector<engine::Ref<engine::Image>> arrowImage;
    engine::Ref<FocusController> focusController;

    std::shared_ptr<TutorialSettings> setting;
    std::vector<engine::Ref<engine::ParticleSystem>> pars;
    // True until the pointer has shown once since the last StartPointer.
    bool isFirstTime = true;

    // Whether the hand or the arrow shows now; for tests and the driver.
    bool IsPointerShown() const;
    bool IsSpinArrowShown() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    enum class Form { Position, Object, TwoPositions, TwoObjects };
    struct Cycle {
        Form form = Form::Position;
        Gesture gesture = Gesture::Click;
        bool isRight = true;
        engine::Vector3 pos, startPos, endPos;
        engine::Ref<engine::Transform> target, startTrans, endTrans;
        engine::LoopType loopType = engine::LoopType::Restart;
    };

    static void Setup();
    void AttachCamera();
    void OnSceneLoaded(engine::Scene* scene, engine::LoadSceneMode mode);

    void Begin(Cycle cycle);
    void StartPointerLoop(const Cycle& cycle);
    void WaitUserNoReact(const Cycle& cycle);
    engine::Routine IEWaitUserNoReact(Cycle cycle);
    engine::Routine IEWaitUserClick(Cycle cycle);
    engine::Routine IEFollowTrans(Cycle cycle);
    engine::Routine IEStop();
    static bool CheckUserClick();
    // A target of the cycle is gone: the cycle ends, quietly but for a warning.
    bool TargetsAlive(const Cycle& cycle);
    void Show(const Cycle& cycle);
    void SetupPointer(engine::Vector3 position, Gesture gesture, bool isRight);
    void StopPointer();
    void EndCycle();
    void PlayParticles(bool play);
    void MovePointerRestart(engine::Vector3 startPos, engine::Vector3 endPos);
    void MovePointerYoyo(engine::Vector3 startPos, engine::Vector3 endPos);
    void MovePointer(engine::Ref<engine::Transform> startTrans, engine::Ref<engine::Transform> endTrans);
    float MoveSeconds(engine::Vector3 from, engine::Vector3 to) const;

    engine::RoutineHandle waitUserNoReactCorou;
    engine::RoutineHandle waitUserClickCorou;
    engine::RoutineHandle followCorou;

    static inline engine::Ref<TutorialManager> instance;
};

} // namespace Kelu::Tutorial
