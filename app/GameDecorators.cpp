// What the driver's `tree` shows of the game's own objects: the sprite a renderer or an image draws
// (a worn item is known by its sprite's name), the item an item button sells, and what an audio
// source plays and how loud it comes out.
#include "app/DriverCommands.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "game/items/ItemBase.h"

#include <cmath>

namespace app {

namespace {

void Decorate(engine::GameObject& go, nlohmann::ordered_json& node) {
    if (auto* renderer = go.GetComponent<engine::SpriteRenderer>())
        node["sprite"] = renderer->Sprite() ? renderer->Sprite()->Name() : "";
    else if (auto* image = go.GetComponent<engine::Image>(); image && image->Sprite())
        node["sprite"] = image->Sprite()->Name();
    if (auto* item = go.GetComponent<ItemBase>()) node["item"] = item->itemEventData.Id;
    if (auto* source = go.GetComponent<engine::AudioSource>(); source && source->Clip()) {
        node["clip"] = source->Clip()->Name();
        node["playing"] = source->IsPlaying();
        node["gain"] = std::round(static_cast<double>(source->Gain()) * 1000) / 1000;
    }
}

const DriverModule gameDecorators([] { RegisterTreeDecorator(Decorate); });

} // namespace

} // namespace app
