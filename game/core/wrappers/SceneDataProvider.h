#pragma once
// Objects handed to a scene by name when it is opened, for the scene's own code to pick up.
#include "engine/core/Exceptions.h"

#include <any>
#include <string>

namespace Kelu::Common::SceneManagement {

class SceneDataProvider {
public:
    // Stores or replaces the scene's entry; an empty value is stored too.
    static void SetData(const std::string& sceneName, std::any data);
    // The stored value when it is exactly a T; otherwise engine::NullReferenceException.
    template <typename T> static T GetData(const std::string& sceneName) {
        if (const std::any* data = Find(sceneName))
            if (const T* value = std::any_cast<T>(data)) return *value;
        throw engine::NullReferenceException("No data found for scene: " + sceneName);
    }
    // An entry that holds a value.
    static bool HasData(const std::string& sceneName);
    static void Remove(const std::string& sceneName);

private:
    static const std::any* Find(const std::string& sceneName);
};

} // namespace Kelu::Common::SceneManagement
