/*
 * Connects pointer events and buttons to a DrawTex. Awake prepares the material, the target image
 * and a ten-pixel tip; after that a press begins a stroke, drags extend it, and the buttons
 * recolour or clear the picture.
 */
#include "studio/demo/PaintDemo.h"

#include "engine/render/BuiltinShaders.h"

#include <cmath>

namespace Kelu {

namespace {

// A round tip, opaque in the middle and soft at the rim.
std::shared_ptr<engine::Texture2D> RoundTip(int diameter) {
    auto tip = std::make_shared<engine::Texture2D>(diameter, diameter);
    const float radius = static_cast<float>(diameter) / 2;
    for (int y = 0; y < diameter; ++y)
        for (int x = 0; x < diameter; ++x) {
            const float d =
                std::hypot(static_cast<float>(x) + 0.5f - radius, static_cast<float>(y) + 0.5f - radius);
            // Alpha fades over the outer 1.5 pixels: at diameter 10, pixel (0, 4) lies 4.53 from
            // the centre and gets 0.47 / 1.5, about 0.31.
            tip->SetPixel(x, y, {1, 1, 1, std::clamp((radius - d) / 1.5f, 0.0f, 1.0f)});
        }
    tip->Apply();
    return tip;
}

} // namespace

void PaintDemo::Awake() {
    // Material and image go in before Setup, which skips whichever is missing.
    painting.blitMaterial = std::make_shared<engine::Material>(engine::BuiltinShaders::BrushStamp());
    painting.drawImage = canvas;
    painting.Setup(canvasSize, Draw::BrushStats({RoundTip(10)}));
}

void PaintDemo::Start() {
    if (resetButton)
        resetButton->OnClick().AddListener(engine::Delegate<void()>::Bind<&PaintDemo::OnReset>(this));
    for (auto& [button, colour] : colourButtons) {
        const engine::Color c = colour;
        if (button)
            button->OnClick().AddListener(
                engine::Delegate<void()>::Bound(this, [this, c] { painting.SetColor(c); }));
    }
}

void PaintDemo::OnPointerDown(engine::PointerEventData&) {
    painting.StartDrawSession();
}

void PaintDemo::OnDrag(engine::PointerEventData&) {
    painting.UpdateDraw();
}

void PaintDemo::OnReset() {
    painting.ResetImage();
}

} // namespace Kelu
