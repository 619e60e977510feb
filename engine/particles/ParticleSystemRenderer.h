#pragma once
// Where a particle system's particles are drawn among the other sorted renderers.
#include "engine/core/Component.h"

#include <string>

namespace engine {

class ParticleSystemRenderer : public Component {
public:
    const std::string& SortingLayerName() const { return sortingLayerName; }
    void SetSortingLayerName(std::string name) { sortingLayerName = std::move(name); }
    int SortingOrder() const { return sortingOrder; }
    void SetSortingOrder(int order) { sortingOrder = order; }

    std::string TypeName() const override { return "ParticleSystemRenderer"; }

private:
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
};

} // namespace engine
