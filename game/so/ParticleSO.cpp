/*
 * Turns a content node into a list of particle templates, one for each entry of "particleObjs" and
 * in the same order, so an entry's position becomes its index. Each entry is read in full into
 * locals first, and the template's build function keeps copies of them. Run on a root object, that
 * function adds a particle system and its renderer and applies the copied values.
 */
#include "game/so/ParticleSO.h"

#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "game/core/items/PlaceholderSprite.h"

#include <optional>

std::shared_ptr<ParticleSO> ParticleSO::Parse(const Kelu::Common::ContentNode& data) {
    auto catalogue = std::make_shared<ParticleSO>();
    for (const auto& entry : data["particleObjs"].Items()) {
        // These five fields are read without a Has check, unlike the look fields below, so an
        // entry is expected to carry them.
        float duration = entry["duration"].Float();
        bool looping = entry["looping"].Bool();
        float lifetime = entry["startLifetime"].Float();
        std::string layer = entry["sortingLayer"].String();
        int order = entry["sortingOrder"].Int();
        // How the particles look; a field left out keeps the renderer's default.
        struct Look {
            std::shared_ptr<engine::Sprite> sprite;
            std::optional<engine::Color> startColor;
            std::optional<float> rateOverTime, startSpeed, startSize;
        } look;
        if (entry.Has("sprite")) look.sprite = PlaceholderSprite::Make(entry["sprite"].String());
        if (entry.Has("color")) {
            const auto c = entry["color"].Items();
            // [1, 0.5, 0, 1] passes as an opaque orange; a list of three or five numbers goes to
            // Fail.
            if (c.size() != 4) entry["color"].Fail("should be four numbers: red, green, blue, alpha");
            look.startColor = engine::Color{c[0].Float(), c[1].Float(), c[2].Float(), c[3].Float()};
        }
        if (entry.Has("rateOverTime")) look.rateOverTime = entry["rateOverTime"].Float();
        if (entry.Has("startSpeed")) look.startSpeed = entry["startSpeed"].Float();
        if (entry.Has("startSize")) look.startSize = entry["startSize"].Float();
        // The build function captures by value, because the loop's locals are gone when it runs.
        // The sprite is a shared pointer, so objects built from one template share one sprite.
        catalogue->particleObjs.push_back(
            std::make_shared<engine::Template>(entry["name"].String(), [=](engine::GameObject& root) {
                auto* system = root.AddComponent<engine::ParticleSystem>();
                system->SetDuration(duration);
                system->SetLoop(looping);
                system->SetStartLifetime(lifetime);
                auto* renderer = root.AddComponent<engine::ParticleSystemRenderer>();
                renderer->SetSortingLayerName(layer);
                renderer->SetSortingOrder(order);
                if (look.sprite) renderer->sprite = look.sprite;
                // The optional tests for presence, not for a non-zero value, so a rateOverTime of
                // 0 in the content is still written to the renderer.
                if (look.startColor) renderer->startColor = *look.startColor;
                if (look.rateOverTime) renderer->rateOverTime = *look.rateOverTime;
                if (look.startSpeed) renderer->startSpeed = *look.startSpeed;
                if (look.startSize) renderer->startSize = *look.startSize;
            }));
    }
    return catalogue;
}
