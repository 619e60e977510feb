#pragma once
// One tab of the wardrobe's category strip.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/core/items/ItemCategory.h"

#include <cstdint>
#include <string>

namespace engine {
class Button;
}

class CategoryBtn : public engine::Behaviour {
public:
    std::string TypeName() const override { return "CategoryBtn"; }

    // Set by the scene. Id becomes the category's number when the tab is created.
    engine::Ref<engine::Button> Button;
    ItemCategory Category = ItemCategory::Skin;
    int32_t Id = static_cast<int32_t>(Category);

protected:
    void Awake() override { Id = static_cast<int32_t>(Category); }
};
