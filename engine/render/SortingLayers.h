#pragma once
// The sorting layers by name, shared by canvases, sprite renderers, particles and skeletons.
// A layer's value is its place in the list: later layers draw over earlier ones.
#include <string>
#include <vector>

namespace engine {

class SortingLayers {
public:
    static constexpr const char* DefaultLayer = "Default";

    // Appends a layer; a name already there keeps its place. Returns the layer's value.
    static int Add(const std::string& name);
    static bool Exists(const std::string& name);
    // The layer's value; an empty or unknown name counts as the default layer (value 0).
    static int ValueOf(const std::string& name);
    static const std::vector<std::string>& Names();

    // Logs a warning for a non-empty name that is not a layer; renderers call it when set.
    static void WarnIfUnknown(const std::string& name, const std::string& who);
};

} // namespace engine
