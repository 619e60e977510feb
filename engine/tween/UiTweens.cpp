/*
 * Builds tweens for interface and rendering components by handing Tweens::To a getter and a setter
 * that work on one component. Most functions go through Make, which rejects a null target, wraps
 * both accessors around the pointer and names the component as the tween's target. Reveal builds
 * its own pair instead: it tweens a fraction from 0 to 1, and RevealedPart turns that fraction
 * into a prefix of the text, using the offsets from CharacterStarts.
 */
#include "engine/tween/UiTweens.h"

#include "engine/core/Exceptions.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <vector>

namespace engine::tween {
namespace {

// Throws inside the call that makes the tween, where the caller can be seen, instead of letting a
// null pointer be dereferenced in a later frame step.
template <typename C> C* Require(C* target) {
    if (!target) throw NullReferenceException("A tween needs something to animate.");
    return target;
}

// Callers name T and the other types are deduced. Both lambdas hold the bare pointer, so SetTarget
// is what stops the tween once the component is destroyed; without it they would go on calling
// through a dangling pointer.
template <typename T, typename C, typename G, typename S>
Tweener<T> Make(C* target, G get, S set, T to, float duration) {
    Require(target);
    return Tweens::To<T>([target, get] { return get(*target); }, [target, set](T v) { set(*target, v); }, to,
                         duration)
        .SetTarget(target);
}

// Byte offsets at which the visible characters begin; markup tags and the inside of UTF-8 sequences are
// never split.
std::vector<size_t> CharacterStarts(const std::string& text, bool richText) {
    // Example: "<b>Hi</b>" with richText gives 3 and 4, the offsets of H and i; the tags add no
    // entry.
    std::vector<size_t> starts;
    for (size_t i = 0; i < text.size();) {
        if (richText && text[i] == '<') {
            // Looking for either bracket tells a tag from a plain less-than sign: if another '<'
            // or the end of the text comes before a '>', this '<' counts as a visible character.
            // What stands between the brackets is not checked.
            size_t close = text.find_first_of("<>", i + 1);
            if (close != std::string::npos && text[close] == '>') {
                i = close + 1;
                continue;
            }
        }
        starts.push_back(i);
        ++i;
        // UTF-8 continuation bytes have 10 as their top two bits, so a character of several bytes
        // gets one entry, at its first byte.
        while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80)
            ++i;
    }
    return starts;
}

} // namespace

Tweener<Vector2> AnchorPos(RectTransform* rect, Vector2 to, float duration) {
    return Make<Vector2>(
        rect, [](RectTransform& r) { return r.AnchoredPosition(); },
        [](RectTransform& r, Vector2 v) { r.SetAnchoredPosition(v); }, to, duration);
}

Tweener<float> AnchorPosX(RectTransform* rect, float to, float duration) {
    return Make<float>(
        rect, [](RectTransform& r) { return r.AnchoredPosition().x; },
        [](RectTransform& r, float x) {
            // The other axis is read afresh at each step, so an AnchorPosX and an AnchorPosY tween
            // can run on one rect together without undoing each other.
            r.SetAnchoredPosition({x, r.AnchoredPosition().y});
        },
        to, duration);
}

Tweener<float> AnchorPosY(RectTransform* rect, float to, float duration) {
    return Make<float>(
        rect, [](RectTransform& r) { return r.AnchoredPosition().y; },
        [](RectTransform& r, float y) {
            r.SetAnchoredPosition({r.AnchoredPosition().x, y});
        },
        to, duration);
}

Tweener<Vector2> SizeDelta(RectTransform* rect, Vector2 to, float duration) {
    return Make<Vector2>(
        rect, [](RectTransform& r) { return r.SizeDelta(); },
        [](RectTransform& r, Vector2 v) { r.SetSizeDelta(v); }, to, duration);
}

Tweener<float> Fade(Graphic* graphic, float to, float duration) {
    return Make<float>(
        graphic, [](Graphic& g) { return g.Color().a; },
        [](Graphic& g, float a) { g.SetColor(g.Color().WithAlpha(a)); }, to, duration);
}

Tweener<float> Fade(SpriteRenderer* sprite, float to, float duration) {
    return Make<float>(
        sprite, [](SpriteRenderer& s) { return s.Color().a; },
        [](SpriteRenderer& s, float a) { s.SetColor(s.Color().WithAlpha(a)); }, to, duration);
}

Tweener<float> Fade(CanvasGroup* group, float to, float duration) {
    return Make<float>(
        group, [](CanvasGroup& g) { return g.Alpha(); }, [](CanvasGroup& g, float a) { g.SetAlpha(a); }, to,
        duration);
}

// Writes alpha along with the other channels, so a Fade running on the same graphic competes with
// it, and the one made later wins each frame.
Tweener<Color> ColorTo(Graphic* graphic, Color to, float duration) {
    return Make<Color>(
        graphic, [](Graphic& g) { return g.Color(); }, [](Graphic& g, Color c) { g.SetColor(c); }, to,
        duration);
}

Tweener<Color> ColorTo(SpriteRenderer* sprite, Color to, float duration) {
    return Make<Color>(
        sprite, [](SpriteRenderer& s) { return s.Color(); },
        [](SpriteRenderer& s, Color c) { s.SetColor(c); }, to, duration);
}

Tweener<float> FillAmount(Image* image, float to, float duration) {
    return Make<float>(
        image, [](Image& i) { return i.FillAmount(); }, [](Image& i, float f) { i.SetFillAmount(f); }, to,
        duration);
}

Tweener<float> SliderValue(Slider* slider, float to, float duration) {
    return Make<float>(
        slider, [](Slider& s) { return s.Value(); }, [](Slider& s, float v) { s.SetValue(v); }, to, duration);
}

// Width and height share one progress and are both written at each step, even when only one of
// them changes.
Tweener<Vector2> PreferredSize(LayoutElement* element, Vector2 to, float duration) {
    return Make<Vector2>(
        element,
        [](LayoutElement& e) {
            return Vector2{e.PreferredWidth(), e.PreferredHeight()};
        },
        [](LayoutElement& e, Vector2 v) {
            e.SetPreferredWidth(v.x);
            e.SetPreferredHeight(v.y);
        },
        to, duration);
}

Tweener<float> PreferredWidth(LayoutElement* element, float to, float duration) {
    return Make<float>(
        element, [](LayoutElement& e) { return e.PreferredWidth(); },
        [](LayoutElement& e, float w) { e.SetPreferredWidth(w); }, to, duration);
}

Tweener<float> PreferredHeight(LayoutElement* element, float to, float duration) {
    return Make<float>(
        element, [](LayoutElement& e) { return e.PreferredHeight(); },
        [](LayoutElement& e, float h) { e.SetPreferredHeight(h); }, to, duration);
}

// A root canvas drawn through this camera derives its world scale from the orthographic size, so
// it follows the tween when its root transform is next updated.
Tweener<float> OrthoSize(Camera* camera, float to, float duration) {
    return Make<float>(
        camera, [](Camera& c) { return c.OrthographicSize(); },
        [](Camera& c, float s) { c.SetOrthographicSize(s); }, to, duration);
}

// The cut falls where the first hidden character begins, so tags standing just before that
// character are already included. For "<b>Hi</b>" at 0.5, one of two characters shows and the
// result is "<b>H"; at 0 it is "<b>", which has no visible character.
std::string RevealedPart(const std::string& text, float fraction, bool richText) {
    auto starts = CharacterStarts(text, richText);
    // An ease that overshoots can bring a fraction outside 0 to 1; a negative one must not reach
    // the cast to size_t below.
    float shown = Mathf::Clamp01(fraction) * static_cast<float>(starts.size());
    // A hair of slack, so that float fractions such as 0.3f * 10 still show the third character.
    auto count = static_cast<size_t>(shown + 1e-4f);
    // Returning the whole text keeps closing tags after the last character and avoids reading past
    // the end of starts. Empty text takes this path too, as 0 >= 0.
    return count >= starts.size() ? text : text.substr(0, starts[count]);
}

Tweener<float> Reveal(Text* label, std::string text, float duration, bool richText) {
    Require(label);
    // The getter returns a constant 0, so the reveal starts from nothing whatever the label shows.
    // The setter owns its copy of the text and writes it at each step, replacing text set on the
    // label in the meantime.
    return Tweens::To<float>([] { return 0.0f; },
                             [label, text = std::move(text), richText](float f) {
                                 // The whole text is laid out from the start, so what shows sits
                                 // where the whole text will.
                                 label->SetText(text);
                                 // The length is in bytes and counts the tags: for "<b>Hi</b>"
                                 // halfway through it is 4, not 1.
                                 label->SetShownLength(RevealedPart(text, f, richText).size());
                             },
                             1.0f, duration)
        .SetTarget(label);
}

} // namespace engine::tween
