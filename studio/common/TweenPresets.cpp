#include "studio/common/TweenPresets.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "studio/common/LoadSource.h"

#include <cmath>

namespace Kelu::Common {

using namespace engine;

namespace {

// Seconds to cover `distance` at `velocity`. A velocity that is not positive would divide by zero; the
// tween then completes at its first step.
float DurationFor(float distance, float velocity) {
    if (velocity > 0) return distance / velocity;
    Debug::LogWarning(
        Debug::Format("[TweenPresets] Velocity {0} is not positive: the tween takes no time.", velocity));
    return 0;
}

template <typename T> T Timed(T tween, bool isUsingUnscaleTime) {
    tween.SetRealTime(isUsingUnscaleTime);
    return tween;
}

size_t CharacterCount(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

Vector3 PositionIn(Transform* t, bool isLocal) {
    return isLocal ? t->LocalPosition() : t->Position();
}

void SetPositionIn(Transform* t, Vector3 p, bool isLocal) {
    if (isLocal)
        t->SetLocalPosition(p);
    else
        t->SetPosition(p);
}

Tweener<float> MoveAxis(Transform* t, int axis, float to, float duration, bool isLocal) {
    if (axis == 0) return isLocal ? tween::LocalMoveX(t, to, duration) : tween::MoveX(t, to, duration);
    return isLocal ? tween::LocalMoveY(t, to, duration) : tween::MoveY(t, to, duration);
}

float AxisOf(Vector3 v, int axis) {
    return axis == 0 ? v.x : v.y;
}

void SetAxis(Transform* t, int axis, float value, bool isLocal) {
    Vector3 p = PositionIn(t, isLocal);
    (axis == 0 ? p.x : p.y) = value;
    SetPositionIn(t, p, isLocal);
}

Transform* Require(Transform* t) {
    if (!t) throw NullReferenceException("A transform preset needs a transform.");
    return t;
}

} // namespace

TweenPresets& TweenPresets::Instance() {
    if (!instance) Setup();
    return *instance;
}

void TweenPresets::Setup() {
    Engine::AddResetHook("Kelu.Common.TweenPresets", [] { instance.reset(); });
    instance = LoadSource::LoadObject<TweenPresets>(AssetName);
    if (!instance) {
        Debug::LogError(
            Debug::Format("[TweenPresets] There is no TweenPresets asset \"{0}\" in the resource folder; "
                          "create one under that name.",
                          AssetName));
        instance = std::make_shared<TweenPresets>();
    }
    // Tweens are never recycled and a destroyed target always stops its tweens quietly; only the room
    // needs saying.
    Tweens::SetCapacity(500, 50);
}

// ---- Values

Tweener<float> TweenPresets::TweenFillImageTime(Image* image, float to, float duration, bool u) {
    return Timed(tween::FillAmount(image, to, duration), u);
}

Tweener<float> TweenPresets::TweenFillImageTime(Image* image, float start, float to, float duration, bool u) {
    if (image) image->SetFillAmount(start);
    return TweenFillImageTime(image, to, duration, u);
}

Tweener<float> TweenPresets::TweenFillImageVelocity(Image* image, float to, float velocity, bool u) {
    float from = image ? image->FillAmount() : 0;
    return TweenFillImageTime(image, to, DurationFor(std::fabs(to - from), velocity), u);
}

Tweener<float> TweenPresets::TweenFillImageVelocity(Image* image, float start, float to, float velocity,
                                                    bool u) {
    if (image) image->SetFillAmount(start);
    return TweenFillImageVelocity(image, to, velocity, u);
}

Tweener<float> TweenPresets::TweenChangeAlphaImage(Image* image, float to, float duration, bool u) {
    return Timed(tween::Fade(image, to, duration), u);
}

Tweener<float> TweenPresets::TweenChangeAlphaImage(Image* image, float start, float to, float duration,
                                                   bool u) {
    if (image) image->SetColor(image->Color().WithAlpha(start));
    return TweenChangeAlphaImage(image, to, duration, u);
}

Tweener<Color> TweenPresets::TweenColorImage(Image* image, Color to, float duration, bool u) {
    return Timed(tween::ColorTo(image, to, duration), u);
}

Tweener<Color> TweenPresets::TweenColorImage(Image* image, Color start, Color to, float duration, bool u) {
    if (image) image->SetColor(start);
    return TweenColorImage(image, to, duration, u);
}

Tweener<Color> TweenPresets::TweenerColorText(Text* text, Color to, float duration, bool u) {
    return Timed(tween::ColorTo(text, to, duration), u);
}

Tweener<Color> TweenPresets::TweenerColorText(Text* text, Color start, Color to, float duration, bool u) {
    if (text) text->SetColor(start);
    return TweenerColorText(text, to, duration, u);
}

Tweener<float> TweenPresets::TweenChangeAlphaText(Text* text, float to, float duration, bool u) {
    return Timed(tween::Fade(text, to, duration), u);
}

Tweener<float> TweenPresets::TweenChangeAlphaText(Text* text, float start, float to, float duration, bool u) {
    if (text) text->SetColor(text->Color().WithAlpha(start));
    return TweenChangeAlphaText(text, to, duration, u);
}

Tweener<float> TweenPresets::TweenRunTextTime(Text* text, const std::string& st, float duration, bool u) {
    return Timed(tween::Reveal(text, st, duration, true).SetEase(Ease::Linear), u);
}

Tweener<float> TweenPresets::TweenRunTextVelocity(Text* text, const std::string& st, float secondPerLetter,
                                                  bool u) {
    return TweenRunTextTime(text, st, static_cast<float>(CharacterCount(st)) * secondPerLetter, u);
}

Tweener<float> TweenPresets::TweenChangeAlphaCanvasGroup(CanvasGroup* cvg, float to, float duration, bool u) {
    return Timed(tween::Fade(cvg, to, duration), u);
}

Tweener<float> TweenPresets::TweenChangeAlphaCanvasGroup(CanvasGroup* cvg, float start, float to,
                                                         float duration, bool u) {
    if (cvg) cvg->SetAlpha(start);
    return TweenChangeAlphaCanvasGroup(cvg, to, duration, u);
}

Tweener<float> TweenPresets::TweenChangeAlphaSpriteRend(SpriteRenderer* spriteRend, float to, float duration,
                                                        bool u) {
    return Timed(tween::Fade(spriteRend, to, duration), u);
}

Tweener<float> TweenPresets::TweenChangeAlphaSpriteRend(SpriteRenderer* spriteRend, float start, float to,
                                                        float duration, bool u) {
    if (spriteRend) spriteRend->SetColor(spriteRend->Color().WithAlpha(start));
    return TweenChangeAlphaSpriteRend(spriteRend, to, duration, u);
}

Tweener<Color> TweenPresets::TweenColorSpriteRend(SpriteRenderer* spriteRend, Color start, Color to,
                                                  float duration, bool u) {
    if (spriteRend) spriteRend->SetColor(start);
    return Timed(tween::ColorTo(spriteRend, to, duration), u);
}

// ---- Scales and sizes

Tweener<Vector3> TweenPresets::TweenScaleTime(Transform* trans, Vector3 to, float duration, bool u) {
    return Timed(tween::Scale(trans, to, duration), u);
}

Tweener<Vector3> TweenPresets::TweenScaleTime(Transform* trans, Vector3 start, Vector3 to, float duration,
                                              bool u) {
    Require(trans)->SetLocalScale(start);
    return TweenScaleTime(trans, to, duration, u);
}

Tweener<float> TweenPresets::TweenScaleY(Transform* trans, float to, float duration, bool u) {
    return Timed(tween::ScaleY(trans, to, duration), u);
}

Tweener<float> TweenPresets::TweenScaleY(Transform* trans, float start, float to, float duration, bool u) {
    Vector3 s = Require(trans)->LocalScale();
    trans->SetLocalScale({s.x, start, s.z});
    return TweenScaleY(trans, to, duration, u);
}

Tweener<Vector3> TweenPresets::TweenScale(Transform* trans, float to, float duration, bool u) {
    return Timed(tween::Scale(trans, to, duration), u);
}

Tweener<Vector3> TweenPresets::TweenScale(Transform* trans, float start, float to, float duration, bool u) {
    Require(trans)->SetLocalScale({start, start, start});
    return TweenScale(trans, to, duration, u);
}

Tweener<Vector3> TweenPresets::TweenScaleVelocity(Transform* trans, float to, float velocity, bool u) {
    float from = Require(trans)->LocalScale().x;
    return TweenScale(trans, to, DurationFor(std::fabs(to - from), velocity), u);
}

Tweener<Vector3> TweenPresets::TweenScaleVelocity(Transform* trans, float start, float to, float velocity,
                                                  bool u) {
    Require(trans)->SetLocalScale({start, start, start});
    return TweenScaleVelocity(trans, to, velocity, u);
}

Tweener<Vector2> TweenPresets::TweenSizeDelta(RectTransform* rectTrans, Vector2 to, float duration, bool u) {
    return Timed(tween::SizeDelta(rectTrans, to, duration), u);
}

Tweener<Vector2> TweenPresets::TweenSizeDelta(RectTransform* rectTrans, Vector2 start, Vector2 to,
                                              float duration, bool u) {
    if (rectTrans) rectTrans->SetSizeDelta(start);
    return TweenSizeDelta(rectTrans, to, duration, u);
}

Tweener<float> TweenPresets::TweenSizeDeltaY(RectTransform* rectTrans, float to, float duration, bool u) {
    if (!rectTrans) throw NullReferenceException("TweenSizeDeltaY needs a rect transform.");
    return Timed(Tweens::To<float>([rectTrans] { return rectTrans->SizeDelta().y; },
                                   [rectTrans](float h) {
                                       rectTrans->SetSizeDelta({rectTrans->SizeDelta().x, h});
                                   },
                                   to, duration)
                     .SetTarget(rectTrans),
                 u);
}

// ---- Moves and rotations

Tweener<Vector3> TweenPresets::TweenMoveTime(Transform* trans, Vector3 to, float duration, bool isLocal,
                                             bool u) {
    return Timed(isLocal ? tween::LocalMove(trans, to, duration) : tween::Move(trans, to, duration), u);
}

Tweener<Vector3> TweenPresets::TweenMoveTime(Transform* trans, Vector3 start, Vector3 to, float duration,
                                             bool isLocal, bool u) {
    SetPositionIn(Require(trans), start, isLocal);
    return TweenMoveTime(trans, to, duration, isLocal, u);
}

Tweener<Vector3> TweenPresets::TweenMoveVelocity(Transform* trans, Vector3 to, float velocity, bool isLocal,
                                                 bool u) {
    float distance = Vector3::Distance(PositionIn(Require(trans), isLocal), to);
    return TweenMoveTime(trans, to, DurationFor(distance, velocity), isLocal, u);
}

Tweener<Vector3> TweenPresets::TweenMoveVelocity(Transform* trans, Vector3 start, Vector3 to, float velocity,
                                                 bool isLocal, bool u) {
    SetPositionIn(Require(trans), start, isLocal);
    return TweenMoveVelocity(trans, to, velocity, isLocal, u);
}

Tweener<float> TweenPresets::TweenMoveVelocityX(Transform* trans, float to, float velocity, bool isLocal,
                                                bool u) {
    float distance = std::fabs(to - AxisOf(PositionIn(Require(trans), isLocal), 0));
    return Timed(MoveAxis(trans, 0, to, DurationFor(distance, velocity), isLocal), u);
}

Tweener<float> TweenPresets::TweenMoveVelocityX(Transform* trans, float start, float to, float velocity,
                                                bool isLocal, bool u) {
    SetAxis(Require(trans), 0, start, isLocal);
    return TweenMoveVelocityX(trans, to, velocity, isLocal, u);
}

Tweener<float> TweenPresets::TweenMoveVelocityY(Transform* trans, float to, float velocity, bool isLocal,
                                                bool u) {
    float distance = std::fabs(to - AxisOf(PositionIn(Require(trans), isLocal), 1));
    return Timed(MoveAxis(trans, 1, to, DurationFor(distance, velocity), isLocal), u);
}

Tweener<float> TweenPresets::TweenMoveVelocityY(Transform* trans, float start, float to, float velocity,
                                                bool isLocal, bool u) {
    SetAxis(Require(trans), 1, start, isLocal);
    return TweenMoveVelocityY(trans, to, velocity, isLocal, u);
}

Tween TweenPresets::TweenRotate(Transform* trans, Vector3 to, float duration, RotateMode mode, bool isLocal,
                                bool u) {
    return Timed(isLocal ? tween::LocalRotate(trans, to, duration, mode)
                         : tween::Rotate(trans, to, duration, mode),
                 u);
}

Tween TweenPresets::TweenRotate(Transform* trans, Vector3 start, Vector3 to, float duration, RotateMode mode,
                                bool isLocal, bool u) {
    if (isLocal)
        Require(trans)->SetLocalEulerAngles(start);
    else
        Require(trans)->SetEulerAngles(start);
    return TweenRotate(trans, to, duration, mode, isLocal, u);
}

Tweener<Vector2> TweenPresets::TweenMoveAnchorTime(RectTransform* rectTrans, Vector2 to, float duration,
                                                   bool u) {
    return Timed(tween::AnchorPos(rectTrans, to, duration), u);
}

Tweener<Vector2> TweenPresets::TweenMoveAnchorTime(RectTransform* rectTrans, Vector2 start, Vector2 to,
                                                   float duration, bool u) {
    if (rectTrans) rectTrans->SetAnchoredPosition(start);
    return TweenMoveAnchorTime(rectTrans, to, duration, u);
}

Tweener<Vector2> TweenPresets::TweenMoveAnchorVelocity(RectTransform* rectTrans, Vector2 to, float velocity,
                                                       bool u) {
    float distance = rectTrans ? Vector2::Distance(rectTrans->AnchoredPosition(), to) : 0;
    return TweenMoveAnchorTime(rectTrans, to, DurationFor(distance, velocity), u);
}

Tweener<Vector2> TweenPresets::TweenMoveAnchorVelocity(RectTransform* rectTrans, Vector2 start, Vector2 to,
                                                       float velocity, bool u) {
    if (rectTrans) rectTrans->SetAnchoredPosition(start);
    return TweenMoveAnchorVelocity(rectTrans, to, velocity, u);
}

Tweener<float> TweenPresets::TweenMoveAnchorTimeX(RectTransform* rectTrans, float to, float duration,
                                                  bool u) {
    return Timed(tween::AnchorPosX(rectTrans, to, duration), u);
}

Tweener<float> TweenPresets::TweenMoveAnchorTimeX(RectTransform* rectTrans, float start, float to,
                                                  float duration, bool u) {
    if (rectTrans) rectTrans->SetAnchoredPosition({start, rectTrans->AnchoredPosition().y});
    return TweenMoveAnchorTimeX(rectTrans, to, duration, u);
}

Tweener<float> TweenPresets::TweenMoveAnchorTimeY(RectTransform* rectTrans, float to, float duration,
                                                  bool u) {
    return Timed(tween::AnchorPosY(rectTrans, to, duration), u);
}

Tweener<float> TweenPresets::TweenMoveAnchorTimeY(RectTransform* rectTrans, float start, float to,
                                                  float duration, bool u) {
    if (rectTrans) rectTrans->SetAnchoredPosition({rectTrans->AnchoredPosition().x, start});
    return TweenMoveAnchorTimeY(rectTrans, to, duration, u);
}

Tweener<float> TweenPresets::TweenMoveAnchorVelocityX(RectTransform* rectTrans, float to, float velocity,
                                                      bool u) {
    float distance = rectTrans ? std::fabs(to - rectTrans->AnchoredPosition().x) : 0;
    return TweenMoveAnchorTimeX(rectTrans, to, DurationFor(distance, velocity), u);
}

Tweener<float> TweenPresets::TweenMoveAnchorVelocityX(RectTransform* rectTrans, float start, float to,
                                                      float velocity, bool u) {
    if (rectTrans) rectTrans->SetAnchoredPosition({start, rectTrans->AnchoredPosition().y});
    return TweenMoveAnchorVelocityX(rectTrans, to, velocity, u);
}

Tweener<float> TweenPresets::TweenMoveAnchorVelocityY(RectTransform* rectTrans, float to, float velocity,
                                                      bool u) {
    float distance = rectTrans ? std::fabs(to - rectTrans->AnchoredPosition().y) : 0;
    return TweenMoveAnchorTimeY(rectTrans, to, DurationFor(distance, velocity), u);
}

Tweener<float> TweenPresets::TweenMoveAnchorVelocityY(RectTransform* rectTrans, float start, float to,
                                                      float velocity, bool u) {
    if (rectTrans) rectTrans->SetAnchoredPosition({rectTrans->AnchoredPosition().x, start});
    return TweenMoveAnchorVelocityY(rectTrans, to, velocity, u);
}

Tweener<float> TweenPresets::TweenOrthoCameraSize(Camera* cam, float to, float duration, bool u) {
    return Timed(tween::OrthoSize(cam, to, duration), u);
}

Tweener<float> TweenPresets::TweenOrthoCameraSizeVelocity(Camera* cam, float to, float velocity, bool u) {
    float distance = cam ? std::fabs(to - cam->OrthographicSize()) : 0;
    return TweenOrthoCameraSize(cam, to, DurationFor(distance, velocity), u);
}

// ---- Jumps and shakes

Sequence TweenPresets::TweenJumpTime(Transform* trans, Vector3 to, float jumpPower, int numJump,
                                     float duration, bool isLocal, bool u) {
    return Timed(isLocal ? tween::LocalJump(trans, to, jumpPower, numJump, duration)
                         : tween::Jump(trans, to, jumpPower, numJump, duration),
                 u);
}

Sequence TweenPresets::TweenJumpTime(Transform* trans, Vector3 start, Vector3 to, float jumpPower,
                                     int numJump, float duration, bool isLocal, bool u) {
    SetPositionIn(Require(trans), start, isLocal);
    return TweenJumpTime(trans, to, jumpPower, numJump, duration, isLocal, u);
}

Sequence TweenPresets::TweenJumpVelocity(Transform* trans, Vector3 to, float jumpPower, int numJump,
                                         float velocity, bool isLocal, bool u) {
    float distance = Vector3::Distance(PositionIn(Require(trans), isLocal), to);
    return TweenJumpTime(trans, to, jumpPower, numJump, DurationFor(distance, velocity), isLocal, u);
}

Sequence TweenPresets::TweenJumpVelocity(Transform* trans, Vector3 start, Vector3 to, float jumpPower,
                                         int numJump, float velocity, bool isLocal, bool u) {
    SetPositionIn(Require(trans), start, isLocal);
    return TweenJumpVelocity(trans, to, jumpPower, numJump, velocity, isLocal, u);
}

Tween TweenPresets::TweenShake(Transform* trans, float duration, float strength, int vibrato,
                               float randomness, bool snapping, bool fadeOut, bool u) {
    return Timed(tween::ShakePosition(trans, duration, strength, vibrato, randomness, snapping, fadeOut,
                                      ShakeMode::Full),
                 u);
}

// ---- Calls and plain values

Tween TweenPresets::TweenDelay(float delayTime, std::function<void()> callback, bool u) {
    return Tweens::DelayedCall(delayTime, std::move(callback), u);
}

Tweener<float> TweenPresets::TweenFloatTime(float from, float to, float duration,
                                            std::function<void(float)> onUpdate) {
    return Tweens::Virtual<float>(from, to, duration, std::move(onUpdate));
}

Tweener<float> TweenPresets::TweenFloatVelocity(float from, float to, float velocity,
                                                std::function<void(float)> onUpdate) {
    return TweenFloatTime(from, to, DurationFor(std::fabs(from - to), velocity), std::move(onUpdate));
}

float TweenPresets::TweenEasedValue(float from, float to, float lifetimePercentage, Ease ease) {
    return from + (to - from) * Easing::Evaluate(ease, lifetimePercentage);
}

float TweenPresets::TweenEasedValue(float from, float to, float lifetimePercentage,
                                    const AnimationCurve& easeCurve) {
    return from + (to - from) * easeCurve.Evaluate(lifetimePercentage);
}

void TweenPresets::KillTween(const TweenHandle& tween) {
    if (!tween.IsActive()) return;
    tween.Pause();
    tween.Kill();
}

void TweenPresets::KillAllTween() {
    Tweens::KillAll();
}

// ---- Fixed animations

Tweener<Vector3> TweenPresets::ScaleToShow(Transform* obj) {
    Require(obj)->SetLocalScale(Vector3::zero());
    return tween::Scale(obj, Vector3::one(), 0.4f).SetEase(Ease::OutBack);
}

Tweener<Vector3> TweenPresets::ScaleToHide(Transform* obj) {
    Require(obj)->SetLocalScale(Vector3::one());
    return tween::Scale(obj, Vector3::zero(), 0.4f).SetEase(Ease::InBack);
}

Sequence TweenPresets::ShakeFail(Transform* trans) {
    Require(trans);
    Sequence s = Tweens::MakeSequence();
    s.Append(tween::LocalRotate(trans, {0, 0, 15}, 0.1f, RotateMode::Fast))
        .Append(tween::LocalRotate(trans, {0, 0, -15}, 0.2f, RotateMode::Fast))
        .Append(tween::LocalRotate(trans, {0, 0, 0}, 0.1f, RotateMode::Fast))
        .SetTarget(trans);
    return s;
}

void TweenPresets::ScaleConfirm(Transform* trans, std::function<void()> onComplete) {
    Ref<Transform> target(Require(trans));
    tween::Scale(trans, 1.2f, 0.2f).OnComplete([target, onComplete = std::move(onComplete)] {
        Transform* t = target.get();
        if (!t) return;
        auto back = tween::Scale(t, 1.0f, 0.1f);
        if (onComplete) back.OnComplete(onComplete);
    });
}

Sequence TweenPresets::JumpTo(Transform* trans, Vector3 to) {
    return TweenJumpTime(trans, to, 3, 1, 0.5f, false);
}

void TweenPresets::FallToGroundAnim(Transform* trans) {
    Tweens::Kill(Require(trans));
    Sequence s = Tweens::MakeSequence();
    s.Append(tween::Scale(trans, Vector3{1.1f, 0.9f, 1}, 0.1f))
        .Append(tween::Scale(trans, Vector3{0.9f, 1.1f, 1}, 0.1f))
        .Append(tween::Scale(trans, Vector3{1, 1, 1}, 0.05f))
        .SetTarget(trans);
}

} // namespace Kelu::Common
