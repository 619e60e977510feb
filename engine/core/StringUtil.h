#pragma once
// Text helpers for what the standard library leaves out: lengths as the game's texts count them, and
// splitting at separator characters.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class StringUtil {
public:
    // How many UTF-16 code units the UTF-8 text takes: the count a typewriter paces its characters by.
    // A character beyond the basic plane takes two; a byte that starts no valid UTF-8 sequence takes one,
    // as the replacement character it reads as.
    static size_t Utf16Length(std::string_view utf8);

    // The pieces between any of the separator bytes, in order. Empty pieces (between two separators or
    // at either end) are kept unless removeEmpty; a text without separators is one piece.
    static std::vector<std::string> Split(std::string_view text, std::string_view separators,
                                          bool removeEmpty = false);
};

} // namespace engine
