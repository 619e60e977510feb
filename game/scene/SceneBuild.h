#pragma once
// Small helpers for the game's scene builders: interface elements placed by anchored position and
// size, pictures, buttons and labels. Every element is made with its rect transform at once.
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Sprite.h"

#include <memory>
#include <string>

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class RichTextLabel;
class Transform;
} // namespace engine

namespace game::build {

// An element centred on the parent's centre, moved by `position`.
engine::RectTransform* Element(const std::string& name, engine::Transform* parent, engine::Vector2 position = {},
                               engine::Vector2 size = {});
// An element that fills its parent.
engine::RectTransform* Stretched(const std::string& name, engine::Transform* parent);
// A picture: the placeholder art named `art` (a colour square when there is no such art).
engine::Image* Picture(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                       engine::Vector2 size, const std::string& art, engine::Color tint = {1, 1, 1, 1});
// A button whose face is the picture `art`.
engine::Button* ButtonAt(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                         engine::Vector2 size, const std::string& art);
// A centred label over the whole parent that takes no taps.
engine::RichTextLabel* Label(const std::string& name, engine::Transform* parent, const std::string& text,
                             int fontSize = 48, engine::Color color = {0.15f, 0.1f, 0.2f, 1});
// The placeholder sprite of an art key.
std::shared_ptr<engine::Sprite> Art(const std::string& key);

} // namespace game::build
