#pragma once
// The few pieces the placeholder ad page and banner strips are made of.
#include "engine/core/GameObject.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Text.h"

#include <string>

namespace platform::placeholder_ui {

// A UI object of `size` at `position` from its parent's centre.
engine::GameObject* Element(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                            engine::Vector2 size);
// White text of `size` centred at `position`, `width` wide.
engine::Text* Label(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                    const std::string& text, float size, float width = 900);

} // namespace platform::placeholder_ui
