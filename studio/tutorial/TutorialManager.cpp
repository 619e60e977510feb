/*
 * Runs one shared tutorial pointer as a repeating cycle: wait until the player has been idle long
 * enough, show the hand or arrow, wait for a touch, hide it, and wait again. Each StartPointer
 * overload packs its arguments into a Cycle, which is handed from routine to routine so that every
 * round can replay the same request. The three routine handles and the tweens on pointerTrans are
 * the running state, and EndCycle clears them before a new cycle begins. Setup must have filled
 * setting and pars first, which Instance sees to. The focus overlay is switched on and off here
 * too, but it runs apart from the cycle.
 */
#include "studio/tutorial/TutorialManager.h"

#include "engine/anim/ClipAnimation.h"
#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/render/Camera.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "studio/animation/SkeletalAnimController.h"
#include "studio/common/DDOL.h"
#include "studio/common/LoadSource.h"
#include "studio/tutorial/FocusController.h"
#include "studio/tutorial/PointerAnimName.h"

namespace Kelu::Tutorial {

using namespace engine;

namespace {

constexpr const char* SpinClip = "SpinArrow";
constexpr const char* SpinFlatClip = "SpinArrowFlat";

// A null transform is skipped, so callers can pass template parts that were left unset.
void SetShown(Transform* t, bool shown) {
    if (t) t->GetGameObject()->SetActive(shown);
}

} // namespace

void TutorialSettings::Preload() const {
    TutorialManager::Instance();
}

TutorialManager& TutorialManager::Instance() {
    if (!instance) Setup();
    return *instance;
}

// Builds the overlay under the persistent root, so that it outlives scene changes, then applies
// the settings to it. A missing template, manager component or settings asset throws, while the
// other parts are optional and are skipped when absent.
void TutorialManager::Setup() {
    auto canvasTemplate = Common::LoadSource::LoadObject<Template>(TemplateName);
    GameObject* root =
        canvasTemplate ? canvasTemplate->Instantiate(Common::DDOL::Instance().GetTransform()) : nullptr;
    TutorialManager* manager = root ? root->GetComponent<TutorialManager>() : nullptr;
    if (!manager)
        throw NullReferenceException(std::string("There is no template \"") + TemplateName +
                                     "\" with a TutorialManager.");
    instance = manager;
    manager->setting = Common::LoadSource::LoadObject<TutorialSettings>(TutorialSettings::AssetName);
    if (!manager->setting)
        throw NullReferenceException("There is no asset \"" + TutorialSettings::AssetName + "\".");
    const TutorialSettings& s = *manager->setting;

    if (manager->pointerAnim) manager->pointerAnim->InitValue();
    if (auto* canvas = manager->GetComponent<Canvas>()) {
        canvas->SetWorldCamera(Camera::Main());
        canvas->SetSortingLayerName(s.SortingLayer());
        canvas->SetSortingOrder(s.OrderInLayer());
        canvas->SetPlaneDistance(static_cast<float>(s.PlaneDis()));
    }
    if (auto* scaler = manager->GetComponent<CanvasScaler>()) scaler->SetReferenceResolution(s.ReferenceResolution());

    // Particles are drawn one order above the canvas so that the hand doesn't cover them: with
    // OrderInLayer 4 the canvas sorts at 4 and the particles at 5.
    manager->pars.clear();
    if (manager->parTrans)
        for (ParticleSystem* system : manager->parTrans->GetGameObject()->GetComponentsInChildren<ParticleSystem>()) {
            manager->pars.emplace_back(system);
            if (auto* renderer = system->GetGameObject()->GetComponent<ParticleSystemRenderer>()) {
                renderer->SetSortingLayerName(s.SortingLayer());
                renderer->SetSortingOrder(s.OrderInLayer() + 1);
            }
        }
    // The size goes on the child because SetupPointer overwrites the scale of pointerTrans itself
    // with the facing. The two multiply: a PointerScale of 1.5 with isRight false gives the hand
    // an x scale of -1.5.
    if (manager->pointerTrans && manager->pointerTrans->ChildCount() > 0)
        manager->pointerTrans->GetChild(0)->SetLocalScale(Vector3::one() * s.PointerScale());

    SetShown(manager->pointerTrans.get(), false);
    SetShown(manager->spinArrowTrans.get(), false);
    // Without a sprite in the settings, the arrow images keep the ones from the template.
    if (s.SpinArrowSprite())
        for (const auto& image : manager->arrowImage)
            if (image) image->SetSprite(s.SpinArrowSprite());
    if (manager->focusController) manager->focusController->GetGameObject()->SetActive(false);
}

void TutorialManager::Awake() {
    // OnDestroy has to remove this same binding, or the event would go on calling a destroyed
    // manager.
    SceneManager::SceneLoaded().Add(
        Delegate<void(Scene*, LoadSceneMode)>::Bind<&TutorialManager::OnSceneLoaded>(this));
}

void TutorialManager::OnEnable() {
    AttachCamera();
}

void TutorialManager::OnDestroy() {
    SceneManager::SceneLoaded().Remove(
        Delegate<void(Scene*, LoadSceneMode)>::Bind<&TutorialManager::OnSceneLoaded>(this));
}

void TutorialManager::OnSceneLoaded(Scene*, LoadSceneMode) {
    AttachCamera();
}

// The overlay outlives the scene whose camera it was using, so the camera is looked up again on
// enable and after every scene load. If there is no main camera, the canvas keeps the one it has.
void TutorialManager::AttachCamera() {
    if (Camera* main = Camera::Main())
        if (auto* canvas = GetComponent<Canvas>()) canvas->SetWorldCamera(main);
}

bool TutorialManager::IsPointerShown() const {
    return pointerTrans && pointerTrans->GetGameObject()->ActiveSelf();
}

bool TutorialManager::IsSpinArrowShown() const {
    return spinArrowTrans && spinArrowTrans->GetGameObject()->ActiveSelf();
}

void TutorialManager::StartPointer(Vector3 pos, Gesture gesture, bool isRight) {
    Cycle cycle;
    cycle.form = Form::Position;
    cycle.pos = pos;
    cycle.gesture = gesture;
    cycle.isRight = isRight;
    Begin(std::move(cycle));
}

void TutorialManager::StartPointer(Transform* transform, Gesture gesture, bool isRight) {
    Cycle cycle;
    cycle.form = Form::Object;
    cycle.target = transform;
    cycle.gesture = gesture;
    cycle.isRight = isRight;
    Begin(std::move(cycle));
}

void TutorialManager::StartPointer(Vector3 startPos, Vector3 endPos, Gesture gesture, bool isRight,
                                   LoopType loopType) {
    Cycle cycle;
    cycle.form = Form::TwoPositions;
    cycle.startPos = startPos;
    cycle.endPos = endPos;
    cycle.gesture = gesture;
    cycle.isRight = isRight;
    cycle.loopType = loopType;
    Begin(std::move(cycle));
}

void TutorialManager::StartPointer(Transform* startTrans, Transform* endTrans, Gesture gesture, bool isRight) {
    Cycle cycle;
    cycle.form = Form::TwoObjects;
    cycle.startTrans = startTrans;
    cycle.endTrans = endTrans;
    cycle.gesture = gesture;
    cycle.isRight = isRight;
    Begin(std::move(cycle));
}

// The old cycle ends before the new one starts, so two never drive the pointer at once.
// isFirstTime must be set before the wait begins, because the wait routine reads it to choose its
// limit.
void TutorialManager::Begin(Cycle cycle) {
    EndCycle();
    isFirstTime = true;
    StartPointerLoop(cycle);
}

void TutorialManager::StartPointerLoop(const Cycle& cycle) {
    WaitUserNoReact(cycle);
}

void TutorialManager::WaitUserNoReact(const Cycle& cycle) {
    StopRoutine(waitUserNoReactCorou);
    waitUserNoReactCorou = StartRoutine(IEWaitUserNoReact(cycle));
}

// Only a touch that begins this frame counts. A finger that merely stays down neither resets the
// idle timer nor hides the pointer.
bool TutorialManager::CheckUserClick() {
    for (const Touch& touch : Input::Touches())
        if (touch.phase == TouchPhase::Began) return true;
    return false;
}

// The cycle is taken by value because the routine outlives the caller's local object; a reference
// would dangle after the first suspension.
Routine TutorialManager::IEWaitUserNoReact(Cycle cycle) {
    // With the default settings the first showing comes after 3 idle seconds, and each later one
    // after 5.
    const float limit = isFirstTime ? setting->DelayStartTime() : setting->NoReactTime();
    float timer = 0;
    for (;;) {
        if (CheckUserClick()) {
            // A touch throws away all the idle time gathered so far: with a limit of 3, a touch at
            // 2.9 seconds means a full 3 more to wait.
            timer = 0;
        } else {
            // Unscaled time keeps the wait running while the game's time scale is zero.
            timer += Time::UnscaledDeltaTime();
            if (timer > limit) break;
        }
        co_await WaitForNextFrame{};
    }
    isFirstTime = false;
    Show(cycle);
}

void TutorialManager::Show(const Cycle& cycle) {
    // Must come before the switch, which reads the targets' positions directly.
    if (!TargetsAlive(cycle)) return;
    switch (cycle.form) {
    case Form::Position:
        SetupPointer(cycle.pos, cycle.gesture, cycle.isRight);
        if (pointerTrans) pointerTrans->SetPosition(cycle.pos);
        break;
    case Form::Object:
        SetupPointer(cycle.target->Position(), cycle.gesture, cycle.isRight);
        PlayParticles(true);
        StopRoutine(followCorou);
        followCorou = StartRoutine(IEFollowTrans(cycle));
        break;
    // The overlay's own position passed here matters only to the spin arrow, since the Move
    // methods place the hand themselves.
    case Form::TwoPositions:
        SetupPointer(GetTransform()->Position(), cycle.gesture, cycle.isRight);
        if (cycle.loopType == LoopType::Restart)
            MovePointerRestart(cycle.startPos, cycle.endPos);
        else if (cycle.loopType == LoopType::Yoyo)
            MovePointerYoyo(cycle.startPos, cycle.endPos);
        break;
    case Form::TwoObjects:
        SetupPointer(GetTransform()->Position(), cycle.gesture, cycle.isRight);
        MovePointer(cycle.startTrans, cycle.endTrans);
        break;
    }
    StopRoutine(waitUserClickCorou);
    waitUserClickCorou = StartRoutine(IEWaitUserClick(cycle));
}

// A touch hides the pointer and sends the same cycle back to the idle wait. The follow routine is
// stopped here because StopPointer ends only tweens, animation and particles.
Routine TutorialManager::IEWaitUserClick(Cycle cycle) {
    while (!CheckUserClick())
        co_await WaitForNextFrame{};
    StopRoutine(followCorou);
    StopPointer();
    StartPointerLoop(cycle);
}

Routine TutorialManager::IEFollowTrans(Cycle cycle) {
    for (;;) {
        // Checked again every frame, since the target can be destroyed between two frames. Only
        // the hand follows; the arrow stays where SetupPointer put it.
        if (!TargetsAlive(cycle)) co_return;
        if (pointerTrans) pointerTrans->SetPosition(cycle.target->Position());
        co_await WaitForNextFrame{};
    }
}

// More than a query: when a target is gone it also ends the whole cycle, so callers must return at
// once on false. Forms built on fixed positions have nothing to lose and always pass.
bool TutorialManager::TargetsAlive(const Cycle& cycle) {
    bool alive = true;
    if (cycle.form == Form::Object) alive = cycle.target.alive();
    if (cycle.form == Form::TwoObjects) alive = cycle.startTrans.alive() && cycle.endTrans.alive();
    if (alive) return true;
    Debug::LogWarning("[TutorialManager] The pointer's target is gone; the tutorial step ends.");
    EndCycle();
    return false;
}

void TutorialManager::SetupPointer(Vector3 position, Gesture gesture, bool isRight) {
    // A negative x scale mirrors the hand or arrow for the left side.
    const Vector3 facing{isRight ? 1.0f : -1.0f, 1, 1};
    // Takes the PointerAnimName getter rather than its result, so that animName is read only after
    // it has been checked. The hand isn't positioned here; that is left to Show and the Move
    // methods.
    auto hand = [&](const PointerAnimName::SkeletalAnim& (PointerAnimName::*anim)() const, bool loop) {
        if (!pointerTrans) return;
        SetShown(pointerTrans.get(), true);
        pointerTrans->SetLocalScale(facing);
        if (pointerAnim && animName) pointerAnim->PlayAnimation((animName.get()->*anim)(), loop);
    };
    auto arrow = [&](const char* clip) {
        if (!spinArrowTrans) return;
        SetShown(spinArrowTrans.get(), true);
        spinArrowTrans->SetLocalScale(facing);
        spinArrowTrans->SetPosition(position);
        if (spinAnimation) spinAnimation->Play(clip);
    };
    // Click loops its animation, while Hold and PointAt play theirs once. The two spin gestures
    // show the arrow instead of the hand.
    switch (gesture) {
    case Gesture::Hold:
        hand(&PointerAnimName::Hold, false);
        break;
    case Gesture::Click:
        hand(&PointerAnimName::Click, true);
        break;
    case Gesture::PointAt:
        hand(&PointerAnimName::Idle, false);
        break;
    case Gesture::Spin:
        arrow(SpinClip);
        break;
    case Gesture::SpinFlat:
        arrow(SpinFlatClip);
        break;
    }
}

void TutorialManager::PlayParticles(bool play) {
    for (const auto& system : pars) {
        if (!system) continue;
        if (play)
            system->Play();
        else
            system->Stop();
    }
}

// Clears both hand and arrow whatever the gesture was, so it needs no knowledge of the cycle.
// Killing the tweens matters because the moving forms would otherwise keep driving the hidden
// hand.
void TutorialManager::StopPointer() {
    if (pointerAnim) pointerAnim->StopCurrentAnimation();
    if (pointerTrans) Tweens::Kill(pointerTrans.get());
    PlayParticles(false);
    SetShown(pointerTrans.get(), false);
    if (spinAnimation) spinAnimation->Stop();
    SetShown(spinArrowTrans.get(), false);
}

void TutorialManager::EndCycle() {
    StopRoutine(waitUserNoReactCorou);
    StopRoutine(waitUserClickCorou);
    StopRoutine(followCorou);
    StopPointer();
}

// Keeps the speed the same over any distance: 14 units at a velocity of 7 take 2 seconds. A
// velocity of zero or less gives 0 instead of a division by zero.
float TutorialManager::MoveSeconds(Vector3 from, Vector3 to) const {
    const float velocity = setting->PointerVelocity();
    return velocity > 0 ? Vector3::Distance(from, to) / velocity : 0.0f;
}

// Each pass is a tween of its own that starts the next on completion, rather than one looping
// tween, so that the particles can be stopped before the hand jumps back to the start.
void TutorialManager::MovePointerRestart(Vector3 startPos, Vector3 endPos) {
    if (!pointerTrans) return;
    pointerTrans->SetPosition(startPos);
    PlayParticles(true);
    Ref<TutorialManager> self(this);
    tween::Move(pointerTrans.get(), endPos, MoveSeconds(startPos, endPos))
        .SetEase(Ease::Linear)
        .OnComplete([self, startPos, endPos] {
            if (!self) return;
            self->PlayParticles(false);
            self->MovePointerRestart(startPos, endPos);
        });
}

// One endless tween is enough here: the hand never jumps, so the particles can run throughout.
void TutorialManager::MovePointerYoyo(Vector3 startPos, Vector3 endPos) {
    if (!pointerTrans) return;
    pointerTrans->SetPosition(startPos);
    tween::Move(pointerTrans.get(), endPos, MoveSeconds(startPos, endPos))
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Yoyo);
    PlayParticles(true);
}

void TutorialManager::MovePointer(Ref<Transform> startTrans, Ref<Transform> endTrans) {
    if (!pointerTrans) return;
    // A throwaway cycle holding just the two targets, made so that TargetsAlive can check them
    // before each pass.
    Cycle pass;
    pass.form = Form::TwoObjects;
    pass.startTrans = startTrans;
    pass.endTrans = endTrans;
    if (!TargetsAlive(pass)) return;
    // Both ends are fixed for the length of a pass, so an object that moves meanwhile is only
    // caught up with on the next one.
    const Vector3 startPos = startTrans->Position(), endPos = endTrans->Position();
    pointerTrans->SetPosition(startPos);
    PlayParticles(true);
    Ref<TutorialManager> self(this);
    tween::Move(pointerTrans.get(), endPos, MoveSeconds(startPos, endPos))
        .SetEase(Ease::Linear)
        .OnComplete([self, startTrans, endTrans] {
            if (!self) return;
            self->PlayParticles(false);
            self->MovePointer(startTrans, endTrans);
        });
}

void TutorialManager::Stop() {
    StartRoutine(IEStop());
}

// Waiting for the end of the frame lets this also catch a cycle that is started after Stop was
// called in the same frame.
Routine TutorialManager::IEStop() {
    co_await WaitForEndOfFrame{};
    StopAllRoutines();
    StopPointer();
    if (pointerAnim) Tweens::Kill(pointerAnim.get());
}

void TutorialManager::StartFocus(RectTransform* target, FocusType focusType, bool hasAnim,
                                 std::function<void()> onComplete) {
    // Takes effect only at the end of the frame, so the pointer can still show while the focus
    // begins, and a StartPointer made right after this call is ended too.
    Stop();
    if (!focusController) return;
    focusController->GetGameObject()->SetActive(true);
    focusController->Execute(target, setting->FocusAlpha(), focusType, hasAnim, std::move(onComplete),
                             static_cast<float>(setting->FocusExpand()));
}

void TutorialManager::StopFocus(bool hasAnim, std::function<void()> onComplete) {
    if (!focusController) return;
    Ref<FocusController> focus = focusController;
    // The object is switched off in the callback, not here, so that it stays active while the
    // unfocus runs. The caller's onComplete comes last, when the overlay is already off.
    focusController->UnFocus(hasAnim, [focus, onComplete = std::move(onComplete)] {
        if (focus) focus->GetGameObject()->SetActive(false);
        if (onComplete) onComplete();
    });
}

} // namespace Kelu::Tutorial
