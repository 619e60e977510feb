#pragma once
// A shader with the values of its named properties, as a blit runs it. Colours and vectors share one
// store, as they do on a GPU: a colour set by name reads back as a vector and the other way round.
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

#include <map>
#include <memory>
#include <string>

namespace engine {

class Material : public Object {
public:
    // A null shader throws ArgumentException.
    explicit Material(std::shared_ptr<Shader> shader);

    const std::shared_ptr<Shader>& GetShader() const { return shader; }

    // A property never set reads as null, 0 or all zeros (a transparent black colour).
    void SetTexture(const std::string& name, std::shared_ptr<Texture> texture);
    std::shared_ptr<Texture> GetTexture(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    void SetVector(const std::string& name, Vector4 value);
    Vector4 GetVector(const std::string& name) const;
    void SetColor(const std::string& name, Color color);
    Color GetColor(const std::string& name) const;

private:
    std::shared_ptr<Shader> shader;
    std::map<std::string, std::shared_ptr<Texture>> textures;
    std::map<std::string, float> floats;
    std::map<std::string, Vector4> vectors;
};

} // namespace engine
