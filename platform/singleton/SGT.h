#pragma once
// Base of plain objects that exist once, made on first use and kept until the engine is reset.
#include "engine/core/Engine.h"

#include <memory>
#include <string>
#include <typeinfo>

namespace platform {

template <typename T> class SGT {
public:
    static T& Instance() {
        if (!instance) {
            engine::Engine::AddResetHook("platform.SGT<" + std::string(typeid(T).name()) + ">",
                                         [] { instance.reset(); });
            instance = std::make_unique<T>();
        }
        return *instance;
    }

private:
    static inline std::unique_ptr<T> instance;
};

} // namespace platform
