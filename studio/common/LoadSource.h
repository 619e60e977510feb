#pragma once
// Loading of the data assets and templates that the library and the game keep in the built-in
// resource folder under fixed names.
#include "engine/core/Resources.h"

#include <memory>
#include <string>

namespace Kelu::Common {

class LoadSource {
public:
    // Empty when nothing of type T is stored under that name; the caller decides what that means.
    template <typename T> static std::shared_ptr<T> LoadObject(const std::string& path) {
        return engine::Resources::Load<T>(path);
    }
};

} // namespace Kelu::Common
