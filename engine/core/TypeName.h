#pragma once
// Class names as the game's messages show them: "CoinController", neither mangled nor qualified.
#include <string>
#include <typeinfo>

namespace engine {

// The demangled name without its namespaces; template arguments keep theirs.
std::string DisplayNameOf(const std::type_info& type);

template <typename T> struct TypeDisplayName {
    static const std::string& Value() {
        static const std::string name = DisplayNameOf(typeid(T));
        return name;
    }
};

} // namespace engine
