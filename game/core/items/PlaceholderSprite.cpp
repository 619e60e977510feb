/*
 * Gives a sprite for any name, trying the sprite library first and building a flat square only
 * when that returns nothing. The fallback colour comes from a hash of the name, so the same name
 * gets the same colour in every run.
 */
#include "game/core/items/PlaceholderSprite.h"

#include "engine/render/SpriteLibrary.h"

#include <cstdint>

namespace {

constexpr int Side = 4;
// Two world units a side, about the size of a garment on the character.
constexpr float PixelsPerUnit = 2.0f;

uint32_t Fnv1a(const std::string& text) {
    uint32_t hash = 2166136261u;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 16777619u;
    }
    return hash;
}

} // namespace

std::shared_ptr<engine::Sprite> PlaceholderSprite::Make(const std::string& name) {
    if (auto art = engine::SpriteLibrary::Load(name)) return art;
    // The three low bytes of the hash become the first three channels: a hash ending in 0x332211
    // gives 0x11, 0x22, 0x33, fully opaque.
    const uint32_t hash = Fnv1a(name);
    const engine::Color32 colour{static_cast<uint8_t>(hash), static_cast<uint8_t>(hash >> 8),
                                 static_cast<uint8_t>(hash >> 16), 255};
    auto texture = std::make_shared<engine::Texture2D>(Side, Side);
    texture->SetPixels32(std::vector<engine::Color32>(Side * Side, colour));
    texture->Apply();
    texture->SetName(name);
    auto sprite = engine::Sprite::Create(texture, {0, 0, Side, Side}, {0.5f, 0.5f}, PixelsPerUnit);
    sprite->SetName(name);
    return sprite;
}
