/*
 * Keeps a shader's property values in maps keyed by name. Setters overwrite, and getters share one
 * lookup that falls back to an empty value.
 */
#include "engine/render/Material.h"

#include "engine/core/Exceptions.h"

namespace engine {

namespace {

// Uses find because operator[] would insert the missing name and cannot be called on a const map.
template <typename Map> typename Map::mapped_type Lookup(const Map& map, const std::string& name) {
    auto it = map.find(name);
    return it == map.end() ? typename Map::mapped_type{} : it->second;
}

} // namespace

Material::Material(std::shared_ptr<Shader> shader_) : shader(std::move(shader_)) {
    // Tests the member, since the parameter has already been moved from.
    if (!shader) throw ArgumentException("A material needs a shader.");
}

void Material::SetTexture(const std::string& name, std::shared_ptr<Texture> texture) {
    textures[name] = std::move(texture);
}

std::shared_ptr<Texture> Material::GetTexture(const std::string& name) const {
    return Lookup(textures, name);
}

void Material::SetFloat(const std::string& name, float value) {
    floats[name] = value;
}

float Material::GetFloat(const std::string& name) const {
    return Lookup(floats, name);
}

void Material::SetVector(const std::string& name, Vector4 value) {
    vectors[name] = value;
}

Vector4 Material::GetVector(const std::string& name) const {
    return Lookup(vectors, name);
}

// Stored as x = r, y = g, z = b, w = a; GetColor undoes this. A SetVector with the same name
// replaces the colour.
void Material::SetColor(const std::string& name, Color color) {
    vectors[name] = {color.r, color.g, color.b, color.a};
}

Color Material::GetColor(const std::string& name) const {
    Vector4 v = GetVector(name);
    return {v.x, v.y, v.z, v.w};
}

} // namespace engine
