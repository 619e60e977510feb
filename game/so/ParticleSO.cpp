#include "game/so/ParticleSO.h"

#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"

std::shared_ptr<ParticleSO> ParticleSO::Parse(const Kelu::Common::ContentNode& data) {
    auto catalogue = std::make_shared<ParticleSO>();
    for (const auto& entry : data["particleObjs"].Items()) {
        float duration = entry["duration"].Float();
        bool looping = entry["looping"].Bool();
        float lifetime = entry["startLifetime"].Float();
        std::string layer = entry["sortingLayer"].String();
        int order = entry["sortingOrder"].Int();
        catalogue->particleObjs.push_back(
            std::make_shared<engine::Template>(entry["name"].String(), [=](engine::GameObject& root) {
                auto* system = root.AddComponent<engine::ParticleSystem>();
                system->SetDuration(duration);
                system->SetLoop(looping);
                system->SetStartLifetime(lifetime);
                auto* renderer = root.AddComponent<engine::ParticleSystemRenderer>();
                renderer->SetSortingLayerName(layer);
                renderer->SetSortingOrder(order);
            }));
    }
    return catalogue;
}
