#pragma once
// The brush painting demo: paint with a finger (or the mouse) on the canvas; the buttons change the
// colour and clear the painting.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventHandlers.h"
#include "studio/draw/DrawTex.h"

#include <memory>
#include <vector>

namespace Kelu {

class PaintDemo : public engine::Behaviour, public engine::IPointerDownHandler, public engine::IDragHandler {
public:
    std::string TypeName() const override { return "PaintDemo"; }

    // Set by the scene: the canvas shows the painting; each colour button paints its colour.
    engine::Ref<engine::RawImage> canvas;
    engine::Vector2 canvasSize{900, 1200};
    engine::Ref<engine::Button> resetButton;
    std::vector<std::pair<engine::Ref<engine::Button>, engine::Color>> colourButtons;

    Draw::DrawTex& Painting() { return painting; }

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;

protected:
    void Awake() override;
    void Start() override;

private:
    void OnReset();

    Draw::DrawTex painting;
};

} // namespace Kelu
