#pragma once
// Darkens the whole screen but a window around one interface element: a centre image with the opening
// and eight panels that fill the canvas around it. Focusing fades in while the window closes in on the
// target.
#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "studio/tutorial/FocusType.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {
class CanvasGroup;
class GameObject;
class RectTransform;
class Sprite;
} // namespace engine

namespace Kelu::Tutorial {

class FocusController : public engine::Behaviour {
public:
    static constexpr float animTime = 0.25f;

    // Set in the template. The window carries an image; the panels are anchored at the canvas corners
    // and against the window, so only their sizes change.
    engine::Ref<engine::RectTransform> center;
    engine::Ref<engine::RectTransform> bottomLeft, bottomRight, topRight, topLeft;
    engine::Ref<engine::RectTransform> left, right, top, bottom;
    // One window sprite per FocusType.
    std::vector<std::shared_ptr<engine::Sprite>> focusSp;
    // Swallows touches while the overlay animates.
    engine::Ref<engine::GameObject> blockPanel;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::RectTransform> parentCanvas;

    // Opens the window around `target`, `expand` wider and taller than it, at overlay alpha `alpha`.
    // Animated, the window closes in from a wide margin while the overlay fades in, and onComplete runs
    // when it rests; without animation onComplete runs before the call returns.
    void Execute(engine::RectTransform* target, float alpha, FocusType focusType = FocusType::Defaut,
                 bool hasAnim = true, std::function<void()> onComplete = nullptr, float expand = 50);
    // Fades the overlay out; the object stays active.
    void UnFocus(bool hasAnim = true, std::function<void()> onComplete = nullptr);

    // At a world point, on the z = 0 plane.
    void SetPosition(engine::Vector3 worldPos);
    void SetSize(engine::Vector2 size);
    void UpdateOutSize();

private:
    void Rest(const std::function<void()>& onComplete);
};

} // namespace Kelu::Tutorial
