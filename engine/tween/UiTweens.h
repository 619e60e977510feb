#pragma once
// Tweens of the interface and of what the cameras draw: rect positions and sizes, alphas and colours of
// images, labels, sprites and canvas groups, fill amounts, slider values, layout sizes, the camera's
// orthographic size, and a text that appears letter by letter. Each takes what it writes to as its target.
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/tween/Tweens.h"

#include <string>

namespace engine {

class Camera;
class CanvasGroup;
class Graphic;
class Image;
class LayoutElement;
class RectTransform;
class Slider;
class SpriteRenderer;
class Text;

namespace tween {

Tweener<Vector2> AnchorPos(RectTransform* rect, Vector2 to, float duration);
Tweener<float> AnchorPosX(RectTransform* rect, float to, float duration);
Tweener<float> AnchorPosY(RectTransform* rect, float to, float duration);
Tweener<Vector2> SizeDelta(RectTransform* rect, Vector2 to, float duration);

// Alpha alone: red, green and blue keep whatever they have at each step.
Tweener<float> Fade(Graphic* graphic, float to, float duration);
Tweener<float> Fade(SpriteRenderer* sprite, float to, float duration);
Tweener<float> Fade(CanvasGroup* group, float to, float duration);
Tweener<Color> ColorTo(Graphic* graphic, Color to, float duration);
Tweener<Color> ColorTo(SpriteRenderer* sprite, Color to, float duration);

Tweener<float> FillAmount(Image* image, float to, float duration);
Tweener<float> SliderValue(Slider* slider, float to, float duration);
Tweener<Vector2> PreferredSize(LayoutElement* element, Vector2 to, float duration);
Tweener<float> PreferredWidth(LayoutElement* element, float to, float duration);
Tweener<float> PreferredHeight(LayoutElement* element, float to, float duration);
Tweener<float> OrthoSize(Camera* camera, float to, float duration);

// Shows `text` one character more at a time, from nothing to all of it. With richText, markup tags such
// as <b> or <color=#FF0000> never show cut in half: each appears whole, with the character after it.
Tweener<float> Reveal(Text* label, std::string text, float duration, bool richText = true);

// The part of `text` shown at `fraction` (0 to 1) of a reveal.
std::string RevealedPart(const std::string& text, float fraction, bool richText = true);

} // namespace tween
} // namespace engine
