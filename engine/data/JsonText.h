#pragma once
// The one way the game reads JSON that comes from outside (the save, the preferences, remote
// configuration, content files, ad configurations): the text is refused, with a clear error, when its
// objects and arrays nest deeper than a fixed depth, so that no recursive walk over the result (a copy,
// a write-back, a reader) can run out of stack.
#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace engine::JsonText {

// The deepest nesting of objects and arrays accepted: `{"a": [1]}` nests two levels. Far above what any
// file of the game needs, far below what the stack can take.
inline constexpr int MaxDepth = 64;

struct Parsed {
    // Null when the text was refused.
    nlohmann::json value;
    // Why the text was refused, e.g. "nested deeper than 64 levels (at byte 70)"; empty when it was read.
    std::string error;

    explicit operator bool() const { return error.empty(); }
};

Parsed Parse(std::string_view text, int maxDepth = MaxDepth);

} // namespace engine::JsonText
