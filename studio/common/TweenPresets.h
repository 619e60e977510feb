#pragma once
// The studio library's front to the tweening library: one-call presets for fades, colours, fills, scales,
// sizes, moves, jumps, rotations, shakes, camera zoom, delayed calls and plain values, and six fixed little
// animations. Its first use sets the tweening library up. Every preset with a target counts game time
// unless isUsingUnscaleTime asks for real time, and returns what it made so that the caller can add to it.
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class Camera;
class CanvasGroup;
class Image;
class RectTransform;
class SpriteRenderer;
class Text;
} // namespace engine

namespace Kelu::Common {

class TweenPresets : public engine::DataAsset {
public:
    static constexpr const char* AssetName = "Tween presets";

    // The loaded asset, setting the tweening library up at the first use. Without the asset it logs an
    // error and gives a blank one, which serves as well: the presets carry no data.
    static TweenPresets& Instance();

    using Image = engine::Image;
    using Text = engine::Text;
    using Transform = engine::Transform;
    using RectTransform = engine::RectTransform;
    using Color = engine::Color;
    using Vector2 = engine::Vector2;
    using Vector3 = engine::Vector3;
    template <typename T> using Tweener = engine::Tweener<T>;

    // A start form sets the value to `start` at once and then tweens like the form without it. A velocity
    // form takes as long as the distance from the value (after any start) to `to` needs at `velocity`.
    Tweener<float> TweenFillImageTime(Image* image, float to, float duration,
                                      bool isUsingUnscaleTime = false);
    Tweener<float> TweenFillImageTime(Image* image, float start, float to, float duration,
                                      bool isUsingUnscaleTime = false);
    Tweener<float> TweenFillImageVelocity(Image* image, float to, float velocity,
                                          bool isUsingUnscaleTime = false);
    Tweener<float> TweenFillImageVelocity(Image* image, float start, float to, float velocity,
                                          bool isUsingUnscaleTime = false);
    // The start form keeps red, green and blue.
    Tweener<float> TweenChangeAlphaImage(Image* image, float to, float duration,
                                         bool isUsingUnscaleTime = false);
    Tweener<float> TweenChangeAlphaImage(Image* image, float start, float to, float duration,
                                         bool isUsingUnscaleTime = false);
    Tweener<Color> TweenColorImage(Image* image, Color to, float duration, bool isUsingUnscaleTime = false);
    Tweener<Color> TweenColorImage(Image* image, Color start, Color to, float duration,
                                   bool isUsingUnscaleTime = false);
    Tweener<Color> TweenerColorText(Text* text, Color to, float duration, bool isUsingUnscaleTime = false);
    Tweener<Color> TweenerColorText(Text* text, Color start, Color to, float duration,
                                    bool isUsingUnscaleTime = false);
    Tweener<float> TweenChangeAlphaText(Text* text, float to, float duration,
                                        bool isUsingUnscaleTime = false);
    Tweener<float> TweenChangeAlphaText(Text* text, float start, float to, float duration,
                                        bool isUsingUnscaleTime = false);
    // Reveals `st` letter by letter, rich-text tags whole, at an even pace.
    Tweener<float> TweenRunTextTime(Text* text, const std::string& st, float duration,
                                    bool isUsingUnscaleTime = false);
    // As TweenRunTextTime, taking secondPerLetter for every character of `st`.
    Tweener<float> TweenRunTextVelocity(Text* text, const std::string& st, float secondPerLetter,
                                        bool isUsingUnscaleTime = false);
    Tweener<float> TweenChangeAlphaCanvasGroup(engine::CanvasGroup* cvg, float to, float duration,
                                               bool isUsingUnscaleTime = false);
    Tweener<float> TweenChangeAlphaCanvasGroup(engine::CanvasGroup* cvg, float start, float to,
                                               float duration, bool isUsingUnscaleTime = false);
    Tweener<float> TweenChangeAlphaSpriteRend(engine::SpriteRenderer* spriteRend, float to, float duration,
                                              bool isUsingUnscaleTime = false);
    Tweener<float> TweenChangeAlphaSpriteRend(engine::SpriteRenderer* spriteRend, float start, float to,
                                              float duration, bool isUsingUnscaleTime = false);
    Tweener<Color> TweenColorSpriteRend(engine::SpriteRenderer* spriteRend, Color start, Color to,
                                        float duration, bool isUsingUnscaleTime = false);

    Tweener<Vector3> TweenScaleTime(Transform* trans, Vector3 to, float duration,
                                    bool isUsingUnscaleTime = false);
    Tweener<Vector3> TweenScaleTime(Transform* trans, Vector3 start, Vector3 to, float duration,
                                    bool isUsingUnscaleTime = false);
    // The y axis only; x and z keep theirs.
    Tweener<float> TweenScaleY(Transform* trans, float to, float duration, bool isUsingUnscaleTime = false);
    Tweener<float> TweenScaleY(Transform* trans, float start, float to, float duration,
                               bool isUsingUnscaleTime = false);
    // Uniform: all three axes to the number.
    Tweener<Vector3> TweenScale(Transform* trans, float to, float duration, bool isUsingUnscaleTime = false);
    Tweener<Vector3> TweenScale(Transform* trans, float start, float to, float duration,
                                bool isUsingUnscaleTime = false);
    // Uniform, its distance measured on the x axis.
    Tweener<Vector3> TweenScaleVelocity(Transform* trans, float to, float velocity,
                                        bool isUsingUnscaleTime = false);
    Tweener<Vector3> TweenScaleVelocity(Transform* trans, float start, float to, float velocity,
                                        bool isUsingUnscaleTime = false);
    Tweener<Vector2> TweenSizeDelta(RectTransform* rectTrans, Vector2 to, float duration,
                                    bool isUsingUnscaleTime = false);
    Tweener<Vector2> TweenSizeDelta(RectTransform* rectTrans, Vector2 start, Vector2 to, float duration,
                                    bool isUsingUnscaleTime = false);
    // The height only; the width keeps its value.
    Tweener<float> TweenSizeDeltaY(RectTransform* rectTrans, float to, float duration,
                                   bool isUsingUnscaleTime = false);

    // isLocal: positions and rotations relative to the parent, else in world space.
    Tweener<Vector3> TweenMoveTime(Transform* trans, Vector3 to, float duration, bool isLocal = true,
                                   bool isUsingUnscaleTime = false);
    Tweener<Vector3> TweenMoveTime(Transform* trans, Vector3 start, Vector3 to, float duration,
                                   bool isLocal = true, bool isUsingUnscaleTime = false);
    Tweener<Vector3> TweenMoveVelocity(Transform* trans, Vector3 to, float velocity, bool isLocal = true,
                                       bool isUsingUnscaleTime = false);
    Tweener<Vector3> TweenMoveVelocity(Transform* trans, Vector3 start, Vector3 to, float velocity,
                                       bool isLocal = true, bool isUsingUnscaleTime = false);
    Tweener<float> TweenMoveVelocityX(Transform* trans, float to, float velocity, bool isLocal = true,
                                      bool isUsingUnscaleTime = false);
    Tweener<float> TweenMoveVelocityX(Transform* trans, float start, float to, float velocity,
                                      bool isLocal = true, bool isUsingUnscaleTime = false);
    Tweener<float> TweenMoveVelocityY(Transform* trans, float to, float velocity, bool isLocal = true,
                                      bool isUsingUnscaleTime = false);
    Tweener<float> TweenMoveVelocityY(Transform* trans, float start, float to, float velocity,
                                      bool isLocal = true, bool isUsingUnscaleTime = false);
    engine::Tween TweenRotate(Transform* trans, Vector3 to, float duration, engine::RotateMode mode,
                              bool isLocal = true, bool isUsingUnscaleTime = false);
    engine::Tween TweenRotate(Transform* trans, Vector3 start, Vector3 to, float duration,
                              engine::RotateMode mode, bool isLocal, bool isUsingUnscaleTime = false);
    Tweener<Vector2> TweenMoveAnchorTime(RectTransform* rectTrans, Vector2 to, float duration,
                                         bool isUsingUnscaleTime = false);
    Tweener<Vector2> TweenMoveAnchorTime(RectTransform* rectTrans, Vector2 start, Vector2 to, float duration,
                                         bool isUsingUnscaleTime = false);
    Tweener<Vector2> TweenMoveAnchorVelocity(RectTransform* rectTrans, Vector2 to, float velocity,
                                             bool isUsingUnscaleTime = false);
    Tweener<Vector2> TweenMoveAnchorVelocity(RectTransform* rectTrans, Vector2 start, Vector2 to,
                                             float velocity, bool isUsingUnscaleTime = false);
    Tweener<float> TweenMoveAnchorTimeX(RectTransform* rectTrans, float to, float duration,
                                        bool isUsingUnscaleTime = false);
    Tweener<float> TweenMoveAnchorTimeX(RectTransform* rectTrans, float start, float to, float duration,
                                        bool isUsingUnscaleTime = false);
    Tweener<float> TweenMoveAnchorTimeY(RectTransform* rectTrans, float to, float duration,
                                        bool isUsingUnscaleTime = false);
    Tweener<float> TweenMoveAnchorTimeY(RectTransform* rectTrans, float start, float to, float duration,
                                        bool isUsingUnscaleTime = false);
    Tweener<float> TweenMoveAnchorVelocityX(RectTransform* rectTrans, float to, float velocity,
                                            bool isUsingUnscaleTime = false);
    Tweener<float> TweenMoveAnchorVelocityX(RectTransform* rectTrans, float start, float to, float velocity,
                                            bool isUsingUnscaleTime = false);
    Tweener<float> TweenMoveAnchorVelocityY(RectTransform* rectTrans, float to, float velocity,
                                            bool isUsingUnscaleTime = false);
    Tweener<float> TweenMoveAnchorVelocityY(RectTransform* rectTrans, float start, float to, float velocity,
                                            bool isUsingUnscaleTime = false);
    Tweener<float> TweenOrthoCameraSize(engine::Camera* cam, float to, float duration,
                                        bool isUsingUnscaleTime = false);
    Tweener<float> TweenOrthoCameraSizeVelocity(engine::Camera* cam, float to, float velocity,
                                                bool isUsingUnscaleTime = false);

    // numJump arcs of height jumpPower to `to`; the start position and the distance are taken in the space
    // of the jump.
    engine::Sequence TweenJumpTime(Transform* trans, Vector3 to, float jumpPower, int numJump, float duration,
                                   bool isLocal = true, bool isUsingUnscaleTime = false);
    engine::Sequence TweenJumpTime(Transform* trans, Vector3 start, Vector3 to, float jumpPower, int numJump,
                                   float duration, bool isLocal = true, bool isUsingUnscaleTime = false);
    engine::Sequence TweenJumpVelocity(Transform* trans, Vector3 to, float jumpPower, int numJump,
                                       float velocity, bool isLocal = true, bool isUsingUnscaleTime = false);
    engine::Sequence TweenJumpVelocity(Transform* trans, Vector3 start, Vector3 to, float jumpPower,
                                       int numJump, float velocity, bool isLocal = true,
                                       bool isUsingUnscaleTime = false);
    // Shakes the position with full randomness.
    engine::Tween TweenShake(Transform* trans, float duration, float strength = 1, int vibrato = 10,
                             float randomness = 90, bool snapping = false, bool fadeOut = true,
                             bool isUsingUnscaleTime = false);

    engine::Tween TweenDelay(float delayTime, std::function<void()> callback,
                             bool isUsingUnscaleTime = false);
    // A plain number handed to onUpdate at every step (skipped when empty), in game time.
    Tweener<float> TweenFloatTime(float from, float to, float duration, std::function<void(float)> onUpdate);
    Tweener<float> TweenFloatVelocity(float from, float to, float velocity,
                                      std::function<void(float)> onUpdate);
    float TweenEasedValue(float from, float to, float lifetimePercentage, engine::Ease ease);
    float TweenEasedValue(float from, float to, float lifetimePercentage,
                          const engine::AnimationCurve& easeCurve);
    // Removes a tween that is still active, without completing it.
    void KillTween(const engine::TweenHandle& tween);
    void KillAllTween();

    // The fixed animations, all in game time.
    Tweener<Vector3> ScaleToShow(Transform* obj);
    Tweener<Vector3> ScaleToHide(Transform* obj);
    engine::Sequence ShakeFail(Transform* trans);
    void ScaleConfirm(Transform* trans, std::function<void()> onComplete = nullptr);
    engine::Sequence JumpTo(Transform* trans, Vector3 to);
    // Removes every tween of trans first, without completing them.
    void FallToGroundAnim(Transform* trans);

private:
    static void Setup();
    static inline std::shared_ptr<TweenPresets> instance;
};

} // namespace Kelu::Common
