#pragma once
// The built-in resource folder: templates and data assets registered under fixed names and loaded
// by name. A name loads once and stays loaded; a missing name or a wrong type gives empty.
#include "engine/core/Object.h"
#include "engine/core/Template.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {

// Base of data assets: catalogues and settings made with the game, not living in a scene.
class DataAsset : public Object {
public:
    DataAsset();
};

class Resources {
public:
    using AssetFactory = std::function<std::shared_ptr<Object>()>;

    // Registrations are code and survive Reset; what was loaded does not.
    static void Register(const std::string& name, AssetFactory factory);
    // The copy's root is made as GameObject::Create would make it under the parent it goes to.
    static void RegisterTemplate(const std::string& name, Template::Builder builder);
    // The copy's root is a UI object (GameObject::CreateUI) wherever it goes.
    static void RegisterUITemplate(const std::string& name, Template::Builder builder);
    static void Unregister(const std::string& name);
    static bool IsRegistered(const std::string& name);

    static std::shared_ptr<Object> LoadObject(const std::string& name);
    template <typename T>
    static std::shared_ptr<T> Load(const std::string& name) {
        return std::dynamic_pointer_cast<T>(LoadObject(name));
    }
    // Empty when the name is no template; whether its root carries T shows when it is instantiated.
    template <typename T>
    static TemplateRef<T> LoadTemplate(const std::string& name) {
        return TemplateRef<T>(Load<Template>(name));
    }
    static void Reset();
};

} // namespace engine
