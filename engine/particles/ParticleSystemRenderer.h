#pragma once
// Where a particle system's particles are drawn among the other sorted renderers, and how they look:
// a sprite (a soft round dot without one) in a colour, sent out from the system's position at a rate,
// a speed and a size, fading over their lifetime. The particles of a frame follow from the system's
// time alone, so a frame draws the same whoever asks for it.
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/render/Sprite.h"

#include <memory>
#include <string>

namespace engine {

class ParticleSystemRenderer : public Component {
public:
    const std::string& SortingLayerName() const { return sortingLayerName; }
    void SetSortingLayerName(std::string name) { sortingLayerName = std::move(name); }
    int SortingOrder() const { return sortingOrder; }
    void SetSortingOrder(int order) { sortingOrder = order; }

    std::string TypeName() const override { return "ParticleSystemRenderer"; }

    std::shared_ptr<engine::Sprite> sprite;
    Color startColor = Color::white();
    // World units across.
    float startSize = 0.3f;
    // World units a second, each particle in its own direction.
    float startSpeed = 2.0f;
    // Particles a second while the system emits.
    float rateOverTime = 10.0f;

private:
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
};

} // namespace engine
