#pragma once
// Text that came from outside (a file, a server, a driver line) made safe to put in a log line or an
// error message: a bounded prefix, in double quotes, with control characters, quotes, backslashes and
// bytes that are not UTF-8 escaped, so that it can neither forge further lines nor send terminal
// escape sequences, however long or strange it is.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine::OutsideText {

inline constexpr size_t DefaultLimit = 120;

// "abc\n\x1b[2J" for that text. A text longer than `limit` bytes is cut at a character boundary and
// followed by its length: "abc"... (200000000 bytes).
std::string Quote(std::string_view text, size_t limit = DefaultLimit);
// The same without the quotes (quotes and backslashes then stay as they are), for a message that holds
// outside text somewhere inside it.
std::string Escape(std::string_view text, size_t limit = DefaultLimit);

} // namespace engine::OutsideText
