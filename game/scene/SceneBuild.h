#pragma once
// Small helpers for the game's scene builders: interface elements placed by anchored position and
// size, pictures, buttons and labels (every element is made with its rect transform at once), and the
// dress-up rigs of the lobby, the chapters and the duel.
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Sprite.h"
#include "game/core/items/EquipSlot.h"

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class RichTextLabel;
class Transform;
} // namespace engine

namespace game {
class EquipSlotBase;
class MainCharacterController;
} // namespace game

namespace game::build {

// An element centred on the parent's centre, moved by `position`.
engine::RectTransform* Element(const std::string& name, engine::Transform* parent,
                               engine::Vector2 position = {}, engine::Vector2 size = {});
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

// One renderer of a dress-up rig: the slot it draws, its name, its default sorting order and whether
// items put a part of themselves behind the body there.
struct RigSlot {
    EquipSlot slot;
    const char* name;
    int layer;
    bool behind;
};

// The renderers of a rig under `root`, in the list's order: a sprite renderer per slot named after it
// and sorted at its layer on the sorting layer `sortingLayer` (the default one when empty), carrying an
// EquipSlotBase whose front is that renderer. A slot with a behind part gets a second renderer "<name>
// Behind" beside the front, not under it: an item's behind position is measured from the rig's root, as its
// front position is.
std::vector<EquipSlotBase*> RigRenderers(engine::Transform* root, std::span<const RigSlot> slots,
                                         const std::string& sortingLayer = "");

// Every slot of the dressed character, the skin first, at the sorting orders the item catalogues
// give their items (0 for the background to 15 for a hat).
std::span<const RigSlot> CharacterSlots();

// Makes `go` the dressed character of the lobby or of a chapter: a MainCharacterController over
// every slot of CharacterSlots (the hair's behind part is the back hair that is reset per
// character) with the three characters' default looks, and the art `background` (none when empty)
// as the default of the background slot. The caller sets `isLobby`.
MainCharacterController* CharacterRig(engine::GameObject& go, const std::string& background);

} // namespace game::build
