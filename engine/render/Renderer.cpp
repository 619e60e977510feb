/*
 * Keeps the sorting layer as a name and resolves it on each query, so a layer added later still
 * takes effect.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Engine.h"
#include "engine/render/SortingLayers.h"

namespace engine {

void Renderer::SetSortingLayerName(const std::string& name) {
    SortingLayers::WarnIfUnknown(name, Engine::Describe(this));
    sortingLayerName = name;
}

int Renderer::SortingLayerValue() const {
    return SortingLayers::ValueOf(sortingLayerName);
}

} // namespace engine
