/*
 * Maps names to factories and keeps what they made, so a resource is built on its first load and
 * shared afterwards. The cache holds a shared_ptr, so a loaded object lives at least until its
 * entry is erased or replaced.
 */
#include "engine/core/Resources.h"

#include "engine/core/Engine.h"

#include <map>

namespace engine {
namespace {
std::map<std::string, Resources::AssetFactory>& Factories() {
    static std::map<std::string, Resources::AssetFactory> f;
    return f;
}
std::map<std::string, std::shared_ptr<Object>>& Loaded() {
    static std::map<std::string, std::shared_ptr<Object>> l;
    return l;
}
} // namespace

DataAsset::DataAsset() : Object(true) {}

void Resources::Register(const std::string& name, AssetFactory factory) {
    Factories()[name] = std::move(factory);
    // Drops the object of an earlier factory, so the next load uses the new one; holders of the
    // old pointer keep it.
    Loaded().erase(name);
}

void Resources::RegisterTemplate(const std::string& name, Template::Builder builder) {
    Register(name, [name, builder] { return std::make_shared<Template>(name, builder); });
}

void Resources::RegisterUITemplate(const std::string& name, Template::Builder builder) {
    Register(name, [name, builder] { return std::make_shared<Template>(name, builder, Template::Root::UI); });
}

void Resources::Unregister(const std::string& name) {
    Factories().erase(name);
    Loaded().erase(name);
}

bool Resources::IsRegistered(const std::string& name) { return Factories().count(name) > 0; }

std::shared_ptr<Object> Resources::LoadObject(const std::string& name) {
    if (auto it = Loaded().find(name); it != Loaded().end()) return it->second;
    auto f = Factories().find(name);
    if (f == Factories().end()) return nullptr;
    std::shared_ptr<Object> obj;
    Engine::Guard("loading resource '" + name + "'", [&] { obj = f->second(); });
    // A null result is not cached, so the next load runs the factory again.
    if (obj) {
        if (obj->Name().empty()) obj->SetName(name);
        Loaded()[name] = obj;
    }
    return obj;
}

// Factories stay registered; later loads build fresh objects.
void Resources::Reset() { Loaded().clear(); }

} // namespace engine
