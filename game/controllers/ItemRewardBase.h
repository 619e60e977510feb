#pragma once
// One cell of the daily reward calendar: its coins, and the free or the ad button while it is the next
// cell to claim, or the claimed mark once it has been claimed.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <cstdint>
#include <string>

namespace engine {
class Button;
class Image;
class RichTextLabel;
class Transform;
} // namespace engine

class ItemRewardBase : public engine::Behaviour {
public:
    // Given by the calendar: the cell's index, its label and its two buttons.
    void Init(int32_t index);
    // Shows the one control this cell has for the calendar's progress.
    void Draw();

    std::string TypeName() const override { return "ItemRewardBase"; }

    // Set by the scene.
    engine::Ref<engine::Button> ClaimFreeBtn;
    engine::Ref<engine::Button> AdsBtn;
    engine::Ref<engine::Transform> DoneTrans;
    int32_t id = 0;
    int32_t coinVal = 0;
    engine::Ref<engine::Image> coinImage;
    engine::Ref<engine::RichTextLabel> coinText;

private:
    void ClaimFree();
    void ClaimByAd();
    void Grant();
};
