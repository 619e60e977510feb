#pragma once
// The demo wheel's segment: its value as a label, its image filled to its share of the circle and
// turned onto its place, coloured yellow and green in turn.
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "studio/luckyspin/ElementBase.h"

namespace LuckySpin::Demo {

class ElementDemo : public ElementBase {
public:
    std::string TypeName() const override { return "ElementDemo"; }

    // Set by the template.
    engine::Ref<engine::Text> valueText;
    engine::Ref<engine::Image> image;

    void Init(const std::string& value, int order, int totalElements) override;
};

} // namespace LuckySpin::Demo
