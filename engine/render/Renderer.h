#pragma once
// Base of what draws in the world (sprites, masks, particles, skeletons): where it sits in the
// drawing order. A higher sorting layer draws over a lower one, then a higher order in the layer.
#include "engine/core/GameObject.h"

#include <string>

namespace engine {

class Renderer : public Behaviour {
public:
    const std::string& SortingLayerName() const { return sortingLayerName; }
    // An unknown name logs a warning and draws on the default layer.
    void SetSortingLayerName(const std::string& name);
    int SortingLayerValue() const;
    int SortingOrder() const { return sortingOrder; }
    void SetSortingOrder(int order) { sortingOrder = order; }

protected:
    Renderer() = default;

private:
    std::string sortingLayerName;
    int sortingOrder = 0;
};

} // namespace engine
