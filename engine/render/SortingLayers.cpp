/*
 * Keeps the layer names in one ordered list and finds them by linear search. Layers are only
 * appended between engine resets, so a value once handed out stays valid until the next reset.
 */
#include "engine/render/SortingLayers.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

namespace {

std::vector<std::string>& Layers() {
    static std::vector<std::string> layers{SortingLayers::DefaultLayer};
    static const bool registered = [] {
        Engine::AddResetHook("sorting layers", [] { layers = {SortingLayers::DefaultLayer}; });
        return true;
    }();
    (void)registered;
    return layers;
}

} // namespace

// Starting from the default layer alone, adding "A" returns 1, "B" returns 2, and "A" again
// returns 1.
int SortingLayers::Add(const std::string& name) {
    auto& layers = Layers();
    auto it = std::find(layers.begin(), layers.end(), name);
    if (it != layers.end()) return static_cast<int>(it - layers.begin());
    layers.push_back(name);
    return static_cast<int>(layers.size()) - 1;
}

bool SortingLayers::Exists(const std::string& name) {
    const auto& layers = Layers();
    return std::find(layers.begin(), layers.end(), name) != layers.end();
}

int SortingLayers::ValueOf(const std::string& name) {
    const auto& layers = Layers();
    auto it = std::find(layers.begin(), layers.end(), name);
    // The fallback 0 is the default layer's own index, because the list starts with it.
    return it == layers.end() ? 0 : static_cast<int>(it - layers.begin());
}

const std::vector<std::string>& SortingLayers::Names() {
    // This is the live list: a later Add shows up in it and may invalidate iterators into it.
    return Layers();
}

void SortingLayers::WarnIfUnknown(const std::string& name, const std::string& who) {
    // An empty name is what a renderer holds before any layer is set, so it passes silently.
    if (name.empty() || Exists(name)) return;
    Debug::LogWarning(
        Debug::Format("Unknown sorting layer '{0}' on {1}; it draws on the default layer.", name, who));
}

} // namespace engine
