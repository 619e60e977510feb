/*
 * Holds one value of any type per scene name in a map that lives until an engine reset clears it.
 * Values stay after being read, so a scene can fetch its data repeatedly until the entry is
 * removed or replaced.
 */
#include "game/core/wrappers/SceneDataProvider.h"

#include "engine/core/Engine.h"

#include <map>

namespace Kelu::Common::SceneManagement {
namespace {

std::map<std::string, std::any>& SceneData() {
    static std::map<std::string, std::any> data;
    static const bool hooked = [] {
        engine::Engine::AddResetHook("SceneDataProvider", [] { SceneData().clear(); });
        return true;
    }();
    (void)hooked;
    return data;
}

} // namespace

void SceneDataProvider::SetData(const std::string& sceneName, std::any data) {
    SceneData()[sceneName] = std::move(data);
}

bool SceneDataProvider::HasData(const std::string& sceneName) {
    const std::any* data = Find(sceneName);
    return data && data->has_value();
}

void SceneDataProvider::Remove(const std::string& sceneName) {
    SceneData().erase(sceneName);
}

// The pointer leads into the map itself and is good only until that entry is erased or the map is
// cleared.
const std::any* SceneDataProvider::Find(const std::string& sceneName) {
    auto it = SceneData().find(sceneName);
    return it == SceneData().end() ? nullptr : &it->second;
}

} // namespace Kelu::Common::SceneManagement
