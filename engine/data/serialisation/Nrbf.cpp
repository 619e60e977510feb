/*
 * Turns one string into a serialized object stream and back, entirely in memory. Writing appends
 * the records in a fixed order to a growing byte buffer; reading walks the same order with a
 * cursor that only moves forward, and a mismatch leaves through an internal exception that the
 * public reader turns into an error text. Both directions share the record codes and the version
 * constants, so a change to the order on one side must be matched on the other. The ids are
 * written as constants, but the reader only asks that the references agree.
 */
#include "engine/data/serialisation/Nrbf.h"

#include "engine/core/Exceptions.h"
#include "engine/data/OutsideText.h"

#include <cstdint>
#include <limits>

namespace engine::serialisation {
namespace {

// The first five values each open a record and tell its kind; BinaryTypeString is instead the type
// code that a class record gives for its member.
constexpr unsigned char SerializedStreamHeader = 0x00;
constexpr unsigned char ClassWithMembersAndTypes = 0x05;
constexpr unsigned char BinaryObjectString = 0x06;
constexpr unsigned char MessageEnd = 0x0B;
constexpr unsigned char BinaryLibrary = 0x0C;
constexpr unsigned char BinaryTypeString = 0x01;

// The root and library ids are each written twice, once where the thing is declared and once where
// it is referred to. The string has an id of its own that clashes with neither.
constexpr int32_t RootObjectId = 1;
constexpr int32_t HeaderId = -1;
constexpr int32_t MajorVersion = 1;
constexpr int32_t MinorVersion = 0;
constexpr int32_t LibraryId = 2;
constexpr int32_t StringObjectId = 3;

// A length prefix carries at most 31 bits: four groups of seven and three bits in a fifth byte.
constexpr int MaxLengthPrefixBytes = 5;
constexpr unsigned char LastPrefixByteLimit = 0x07;

class Writer {
public:
    void Byte(unsigned char b) { out.push_back(b); }
    // Low byte first, whatever the machine's own byte order: 1 becomes 01 00 00 00 and -1 becomes
    // FF FF FF FF.
    void Int32(int32_t value) {
        auto u = static_cast<uint32_t>(value);
        for (int shift = 0; shift < 32; shift += 8)
            out.push_back(static_cast<unsigned char>(u >> shift));
    }
    // The length counts bytes, not characters. It goes out seven bits at a time, lowest group
    // first, with the high bit set on each byte but the last: 300 becomes AC 02. An empty string
    // is the single byte 00.
    void String(std::string_view text) {
        if (text.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
            throw ArgumentOutOfRangeException("a stream string cannot exceed 2^31 - 1 bytes");
        auto length = static_cast<uint32_t>(text.size());
        while (length >= 0x80) {
            out.push_back(static_cast<unsigned char>(length | 0x80));
            length >>= 7;
        }
        out.push_back(static_cast<unsigned char>(length));
        out.insert(out.end(), text.begin(), text.end());
    }
    // Moves the buffer out, so this has to be the last call on a writer.
    std::vector<unsigned char> Take() { return std::move(out); }

private:
    std::vector<unsigned char> out;
};

// Carries a refusal from any depth of the reading helpers up to ReadStringObject, which catches
// it, so callers never see this type.
struct StreamError {
    std::string reason;
};

std::string Hex(unsigned char b) {
    const char* digits = "0123456789ABCDEF";
    return std::string("0x") + digits[b >> 4] + digits[b & 0x0F];
}

// Reads over bytes it does not own, so they must outlive it. Each read checks the remaining count
// before it moves `pos`, which keeps `pos` within the input and the subtraction in Remaining from
// wrapping. The `where` arguments only serve the error texts.
class Cursor {
public:
    explicit Cursor(std::span<const unsigned char> input) : bytes(input) {}

    unsigned char Byte(std::string_view where) {
        Need(1, where);
        return bytes[pos++];
    }
    int32_t Int32(std::string_view where) {
        Need(4, where);
        uint32_t u = 0;
        // Each byte is widened to unsigned before the shift, because a top byte moved up by 24
        // could otherwise land in the sign bit of an int.
        for (int i = 0; i < 4; ++i)
            u |= static_cast<uint32_t>(bytes[pos + i]) << (8 * i);
        pos += 4;
        return static_cast<int32_t>(u);
    }
    std::string String(std::string_view where) {
        const size_t length = Length(where);
        if (length > Remaining())
            throw StreamError{"the " + std::string(where) + " claims " + std::to_string(length) +
                              " bytes but only " + std::to_string(Remaining()) + " remain"};
        std::string text(reinterpret_cast<const char*>(bytes.data() + pos), length);
        pos += length;
        return text;
    }

private:
    size_t Remaining() const { return bytes.size() - pos; }
    void Need(size_t count, std::string_view where) const {
        if (Remaining() < count) throw StreamError{"the stream ends inside the " + std::string(where)};
    }
    // Undoes the writer's prefix: AC 02 gives 0x2C + (2 << 7) = 300.
    size_t Length(std::string_view where) {
        uint32_t length = 0;
        for (int i = 0; i < MaxLengthPrefixBytes; ++i) {
            const unsigned char b = Byte(where);
            // The fifth byte supplies bits 28 to 30, so the total stays at or below 2^31 - 1. A
            // set continuation bit is also above the limit, so the loop cannot end on an
            // unfinished prefix.
            if (i == MaxLengthPrefixBytes - 1 && b > LastPrefixByteLimit)
                throw StreamError{"the length of the " + std::string(where) + " does not fit in 31 bits"};
            length |= static_cast<uint32_t>(b & 0x7F) << (7 * i);
            if ((b & 0x80) == 0) break;
        }
        return length;
    }

    std::span<const unsigned char> bytes;
    size_t pos = 0;
};

void ExpectRecord(Cursor& in, unsigned char expected, std::string_view name) {
    const unsigned char type = in.Byte(name);
    if (type != expected)
        throw StreamError{"expected the " + std::string(name) + " (record type " + Hex(expected) +
                          "), found record type " + Hex(type)};
}

// The found name comes from the stream, so it is bounded and escaped before it enters the message;
// the expected one comes from the caller and goes in as it is.
void ExpectName(const std::string& found, std::string_view expected, std::string_view what) {
    if (found != expected)
        throw StreamError{"the " + std::string(what) + " is " + OutsideText::Quote(found) + ", expected \"" +
                          std::string(expected) + "\""};
}

} // namespace

std::vector<unsigned char> Nrbf::WriteStringObject(const StringObjectShape& shape, std::string_view value) {
    Writer out;
    out.Byte(SerializedStreamHeader);
    out.Int32(RootObjectId);
    out.Int32(HeaderId);
    out.Int32(MajorVersion);
    out.Int32(MinorVersion);

    out.Byte(BinaryLibrary);
    out.Int32(LibraryId);
    out.String(shape.libraryName);

    out.Byte(ClassWithMembersAndTypes);
    out.Int32(RootObjectId);
    out.String(shape.className);
    out.Int32(1);
    out.String(shape.memberName);
    out.Byte(BinaryTypeString);
    // Refers back to the library record above; ReadStringObject refuses a class whose library id
    // differs from the declared one.
    out.Int32(LibraryId);

    out.Byte(BinaryObjectString);
    out.Int32(StringObjectId);
    out.String(value);

    out.Byte(MessageEnd);
    return out.Take();
}

// An empty member string still counts as success, since the result tests whether there is a value
// and not how long it is.
NrbfReadResult Nrbf::ReadStringObject(std::span<const unsigned char> bytes, std::string_view className,
                                      std::string_view memberName) {
    NrbfReadResult result;
    if (bytes.empty()) {
        result.error = "the file is empty";
        return result;
    }
    try {
        Cursor in(bytes);
        ExpectRecord(in, SerializedStreamHeader, "serialization header");
        const int32_t rootId = in.Int32("serialization header");
        // The header id is read only to step over its four bytes.
        in.Int32("serialization header");
        const int32_t major = in.Int32("serialization header");
        const int32_t minor = in.Int32("serialization header");
        if (major != MajorVersion || minor != MinorVersion)
            throw StreamError{"the stream's version is " + std::to_string(major) + "." +
                              std::to_string(minor) + ", expected 1.0"};

        ExpectRecord(in, BinaryLibrary, "library record");
        const int32_t libraryId = in.Int32("library record");
        // Stored before the remaining checks, so a stream that is refused further on still reports
        // its library name.
        result.libraryName = in.String("library name");

        ExpectRecord(in, ClassWithMembersAndTypes, "class record");
        const int32_t objectId = in.Int32("class record");
        ExpectName(in.String("class name"), className, "saved object's class");
        const int32_t memberCount = in.Int32("class record");
        if (memberCount != 1)
            throw StreamError{"the saved class has " + std::to_string(memberCount) + " members, expected 1"};
        ExpectName(in.String("member name"), memberName, "saved class's member");
        const unsigned char memberType = in.Byte("class record");
        if (memberType != BinaryTypeString)
            throw StreamError{"the member '" + std::string(memberName) + "' has type " + Hex(memberType) +
                              ", expected a string (" + Hex(BinaryTypeString) + ")"};
        const int32_t classLibraryId = in.Int32("class record");
        if (classLibraryId != libraryId)
            throw StreamError{"the class names library " + std::to_string(classLibraryId) +
                              " but the stream declares library " + std::to_string(libraryId)};
        if (rootId != objectId)
            throw StreamError{"the root object is " + std::to_string(rootId) +
                              " but the stream's object is " + std::to_string(objectId)};

        ExpectRecord(in, BinaryObjectString, "member's string record");
        in.Int32("member's string record");
        // Held in a local until the message end is confirmed; set any earlier, the result would
        // test as a success for a stream that is cut off behind the string.
        std::string value = in.String("member's string");

        ExpectRecord(in, MessageEnd, "message end");
        result.value = std::move(value);
    } catch (const StreamError& e) {
        result.error = e.reason;
    }
    return result;
}

} // namespace engine::serialisation
