/*
 * Makes interface elements and dress-up rigs for the scene builders. The interface helpers stack
 * on one another: Picture adds an image to an Element, ButtonAt adds a button to a Picture, and
 * Label puts text on a Stretched element. For the rigs, RigRenderers turns a table of slots into
 * sprite renderers with their slot components. CharacterRig runs it over the Character table,
 * hands the slots to a new controller and fills in the default looks.
 */
#include "game/scene/SceneBuild.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/TextAnchor.h"
#include "game/controllers/MainCharacterController.h"
#include "game/core/items/PlaceholderSprite.h"
#include "game/items/EquipSlotBase.h"

namespace game::build {

engine::RectTransform* Element(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                               engine::Vector2 size) {
    return engine::RectTransform::CreateElement(name, parent, position, size);
}

// With the anchors on the parent's corners, the size delta is the difference from the parent's
// size, so zero makes the element follow the parent exactly.
engine::RectTransform* Stretched(const std::string& name, engine::Transform* parent) {
    auto* rect = Element(name, parent);
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetSizeDelta({0, 0});
    rect->SetAnchoredPosition({0, 0});
    return rect;
}

std::shared_ptr<engine::Sprite> Art(const std::string& key) {
    return PlaceholderSprite::Make(key);
}

engine::Image* Picture(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                       engine::Vector2 size, const std::string& art, engine::Color tint) {
    auto* image = Element(name, parent, position, size)->GetGameObject()->AddComponent<engine::Image>();
    // Without an art name no sprite is set, and the image shows just its tint.
    if (!art.empty()) image->SetSprite(Art(art));
    image->SetColor(tint);
    return image;
}

engine::Button* ButtonAt(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                         engine::Vector2 size, const std::string& art) {
    // The button shares its object with the image, so callers can get the image back from the
    // button's object, as the rating popup does for its stars.
    return Picture(name, parent, position, size, art)->GetGameObject()->AddComponent<engine::Button>();
}

engine::RichTextLabel* Label(const std::string& name, engine::Transform* parent, const std::string& text,
                             int fontSize, engine::Color color) {
    // The label is a child of its own below the given parent, so it can be laid over an object
    // that already carries an image or button.
    auto* label = Stretched(name, parent)->GetGameObject()->AddComponent<engine::RichTextLabel>();
    label->SetText(text);
    label->SetFontSize(static_cast<float>(fontSize));
    label->SetAlignment(engine::TextAnchor::MiddleCenter);
    label->SetColor(color);
    label->SetRaycastTarget(false);
    return label;
}

namespace {

engine::SpriteRenderer* RigRenderer(const std::string& name, engine::Transform* root, int layer,
                                    const std::string& sortingLayer) {
    auto* sprite = engine::GameObject::Create(name, root)->AddComponent<engine::SpriteRenderer>();
    if (!sortingLayer.empty()) sprite->SetSortingLayerName(sortingLayer);
    sprite->SetSortingOrder(layer);
    return sprite;
}

// Back to front; the skin comes first, as the outfit controller expects.
constexpr RigSlot Character[] = {
    {EquipSlot::Skin, "Skin", 1, false},
    {EquipSlot::BackGr, "BackGr", 0, false},
    {EquipSlot::Socks, "Socks", 2, false},
    {EquipSlot::Pants, "Pants", 3, false},
    {EquipSlot::Shoes, "Shoes", 4, false},
    {EquipSlot::Shirt, "Shirt", 5, false},
    {EquipSlot::JumpSuit, "JumpSuit", 5, false},
    {EquipSlot::Jacket, "Jacket", 6, true},
    {EquipSlot::Scarf, "Scarf", 7, false},
    {EquipSlot::Gloves, "Gloves", 8, false},
    {EquipSlot::Necklace, "Necklace", 8, false},
    {EquipSlot::Bag, "Bag", 9, false},
    {EquipSlot::Lens, "Lens", 10, false},
    {EquipSlot::Mouth, "Mouth", 10, false},
    {EquipSlot::FacePaint, "FacePaint", 11, false},
    {EquipSlot::EyeShadow, "EyeShadow", 11, false},
    {EquipSlot::Glasses, "Glasses", 12, false},
    {EquipSlot::Earrings, "Earrings", 12, false},
    {EquipSlot::Hair, "Hair", 13, true},
    {EquipSlot::HairClip, "HairClip", 14, false},
    {EquipSlot::Hat, "Hat", 15, false},
};

// Keeps the order of the keys, so position i in the result is the look of character i.
MainCharacterController::SpriteList Arts(std::initializer_list<const char*> keys) {
    MainCharacterController::SpriteList sprites;
    for (const char* key : keys)
        sprites.push_back(Art(key));
    return sprites;
}

} // namespace

// The returned pointers do not own anything; the components belong to objects under root. A slot
// marked behind yields two renderers but one entry: "Hair" gives "Hair" at order 13 and "Hair
// Behind" at -1.
std::vector<EquipSlotBase*> RigRenderers(engine::Transform* root, std::span<const RigSlot> slots,
                                         const std::string& sortingLayer) {
    std::vector<EquipSlotBase*> renderers;
    for (const RigSlot& look : slots) {
        engine::SpriteRenderer* front = RigRenderer(look.name, root, look.layer, sortingLayer);
        auto* slot = front->GetGameObject()->AddComponent<EquipSlotBase>();
        slot->slot = look.slot;
        // Set here rather than found at the slot's wake: a duel doll empties its slots as it switches
        // on, before its children wake.
        slot->front = front;
        // The same number the renderer was just given, kept on the slot as its default order.
        slot->frontDefautLayer = look.layer;
        if (look.behind)
            slot->behaid = RigRenderer(std::string(look.name) + " Behind", root, -1, sortingLayer);
        renderers.push_back(slot);
    }
    return renderers;
}

// The span points at a constant table that lives as long as the program, so callers may keep it.
std::span<const RigSlot> CharacterSlots() {
    return Character;
}

MainCharacterController* CharacterRig(engine::GameObject& go, const std::string& background) {
    auto* character = go.AddComponent<MainCharacterController>();
    for (EquipSlotBase* slot : RigRenderers(go.GetTransform(), CharacterSlots())) {
        // The controller keeps a direct reference to the back hair. The jacket also has a behind
        // part, but here that is reachable just through its slot.
        if (slot->slot == EquipSlot::Hair) character->hairBehaid = slot->behaid;
        // Items follow the table's order, which puts the skin at index 0.
        character->items.emplace_back(slot);
    }
    if (!background.empty()) character->BgDefault = Art(background);
    // These lists hold one entry per character, and a repeated key means the characters share that
    // look. The lists must stay aligned by index: character 1 wears "shirt-507" and "hair-503",
    // whose back part is "hair-503-back".
    character->skinDefault = Arts({"skin-0", "skin-0", "skin-0"});
    character->topDefault = Arts({"shirt-500", "shirt-507", "shirt-508"});
    character->bottomDefault = Arts({"pants-500", "pants-500", "pants-500"});
    character->hairDefault = Arts({"hair-500", "hair-503", "hair-0"});
    // The default face: the plain lens, and no mouth drawn over it.
    character->lensDefault = Arts({"makeup-0", "makeup-0", "makeup-0"});
    // Written out as three nulls, so the list is as long as the others and an index valid for them
    // is valid here.
    character->mouthDefault = {nullptr, nullptr, nullptr};
    character->hairBehaidDefault = Arts({"hair-500-back", "hair-503-back", "hair-0-back"});
    character->topDefaultPos = {0, 1.1f, 0};
    character->bottomDefaultPos = {0, -1.4f, 0};
    character->lensDefaultPos = {0, 3.0f, 0};
    character->mouthDefaultPos = {0, 2.6f, 0};
    // Hair positions are given per character, while the top, bottom, lens and mouth have one
    // position shared by all three. Front and back hair use equal positions so the two halves line
    // up.
    character->hairDefaultPos = {{0, 3.2f, 0}, {0, 3.2f, 0}, {0, 3.2f, 0}};
    character->hairBehairDefaultPos = {{0, 3.2f, 0}, {0, 3.2f, 0}, {0, 3.2f, 0}};
    return character;
}

} // namespace game::build
