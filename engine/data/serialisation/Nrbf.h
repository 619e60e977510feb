#pragma once
// The save file's binary container: an MS-NRBF stream whose one object is of a class with a single
// string member. Writes exactly that record sequence and reads nothing else.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine::serialisation {

// The names a stream gives its one object: the library that defines the class, the class and its member.
struct StringObjectShape {
    std::string libraryName;
    std::string className;
    std::string memberName;
};

struct NrbfReadResult {
    // The member's text; empty when the stream was refused.
    std::optional<std::string> value;
    // As the stream names it; the reader takes any library.
    std::string libraryName;
    // Why the stream was refused.
    std::string error;

    explicit operator bool() const { return value.has_value(); }
};

class Nrbf {
public:
    // Header, library, class with members and types, object string, message end.
    static std::vector<unsigned char> WriteStringObject(const StringObjectShape& shape,
                                                        std::string_view value);

    // Accepts only the sequence that WriteStringObject makes, for the given class and member names.
    // Every length is checked against the bytes that remain before anything is allocated, and the
    // bytes behind the message end belong to an older, longer save, so they are never looked at.
    static NrbfReadResult ReadStringObject(std::span<const unsigned char> bytes, std::string_view className,
                                           std::string_view memberName);
};

} // namespace engine::serialisation
