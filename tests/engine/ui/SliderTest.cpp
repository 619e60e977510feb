/*
 * Drives one slider through its setters and checks the stored value, what its listener hears and
 * how far the fill stretches.
 */
#include "UiFixture.h"

#include "engine/ui/Slider.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class SliderTest : public uitest::UiTest {};

TEST_F(SliderTest, TheValueStaysInRangeAndListenersHearOnlyChanges) {
    RectTransform* bar = Element("Bar", OverlayCanvas()->GetRectTransform(), {}, {400, 40});
    RectTransform* fill = Element("Fill", bar);
    auto* slider = bar->GetGameObject()->AddComponent<Slider>();
    slider->SetFillRect(fill);
    slider->SetMaxValue(20);
    std::vector<float> heard;
    // Added after the maximum is set, so only the calls below are recorded.
    slider->OnValueChanged().AddListener([&](float v) { heard.push_back(v); });

    slider->SetValue(5);
    slider->SetValue(5);
    slider->SetValue(25);
    slider->SetValue(-3);
    // The repeated 5 is silent, 25 is clamped to 20 and -3 to 0.
    EXPECT_EQ(heard, (std::vector<float>{5, 20, 0}));
    slider->SetValueWithoutNotify(10);
    EXPECT_EQ(slider->Value(), 10);
    EXPECT_EQ(heard.size(), 3u);
    EXPECT_FLOAT_EQ(slider->NormalizedValue(), 0.5f);
    EXPECT_EQ(fill->AnchorMax(), Vector2(0.5f, 1));
    EXPECT_NEAR(fill->Rect().width, 200 + 100, 1e-3f) << "half the bar plus the fill's own size delta";

    slider->SetWholeNumbers(true);
    // Rounded to the nearest whole number; cutting off the fraction would give 7.
    slider->SetValue(7.6f);
    EXPECT_EQ(slider->Value(), 8);
}

} // namespace
