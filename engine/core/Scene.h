#pragma once
// A loaded scene: a name and its root objects, which it owns.
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
public:
    const std::string& Name() const { return name; }
    int Handle() const { return handle; }
    bool IsLoaded() const { return loaded; }
    // The scene that keeps objects across loads.
    bool IsPersistent() const { return persistent; }
    std::vector<GameObject*> GetRootGameObjects() const;
    int RootCount() const { return static_cast<int>(roots.size()); }

private:
    friend class SceneManager;
    friend class GameObject;
    friend class Engine;
    friend class SceneBuilderAccess;
    std::string name;
    int handle = 0;
    bool loaded = false;
    bool persistent = false;
    std::vector<std::unique_ptr<GameObject>> roots;
};

} // namespace engine
