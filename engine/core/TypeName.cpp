#include "engine/core/TypeName.h"

#include <cstdlib>
#include <cxxabi.h>

namespace engine {

std::string DisplayNameOf(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    // Only the qualifiers of the outer name go: "ns::Box<ns::Item>" reads "Box<ns::Item>".
    size_t end = name.find('<');
    size_t colon = name.rfind("::", end == std::string::npos ? std::string::npos : end);
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

} // namespace engine
