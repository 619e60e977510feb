/*
 * Checks the writer and reader of a small binary stream that holds one object with one string
 * member. The stream is a fixed row of records: header, library, class, string and end. Build
 * assembles the same stream field by field, independently of the writer, so a test can spoil one
 * field and see the reader refuse it with a fitting reason. Other tests compare exact bytes, cut
 * the stream at each position or claim impossible lengths. Read fixes the expected class and
 * member for them all.
 */
#include "engine/data/serialisation/Nrbf.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

using engine::serialisation::Nrbf;
using engine::serialisation::StringObjectShape;
using Bytes = std::vector<unsigned char>;

namespace {

const std::string CarrierClass = "Kelu.BinaryData.BinaryDataManager+StringData";
const StringObjectShape Shape{"Lib", CarrierClass, "St"};

// Every field of the stream, so that a test can spoil exactly one of them.
struct StreamParts {
    // The defaults form a valid stream, the very bytes that the writer produces for the value {}.
    unsigned char headerType = 0x00;
    // Has to match objectId below, as the reader refuses a root that is not the class object.
    int32_t rootId = 1;
    int32_t headerId = -1;
    int32_t major = 1;
    int32_t minor = 0;
    unsigned char libraryType = 0x0C;
    int32_t libraryId = 2;
    std::string library = "Lib";
    unsigned char classType = 0x05;
    int32_t objectId = 1;
    std::string className = CarrierClass;
    int32_t memberCount = 1;
    std::string member = "St";
    unsigned char memberType = 0x01;
    // Has to match libraryId above; the class record refers back to the library by this number.
    int32_t classLibraryId = 2;
    unsigned char stringType = 0x06;
    int32_t stringId = 3;
    std::string value = "{}";
    unsigned char endType = 0x0B;
};

void PutInt(Bytes& out, int32_t v) {
    // Lowest byte first. The value is made unsigned before the shift, so -1 becomes four 0xFF
    // bytes without relying on how a negative number shifts.
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<unsigned char>(static_cast<uint32_t>(v) >> (8 * i)));
}
void PutShortString(Bytes& out, const std::string& s) {
    // Below 128 the length fits in one prefix byte. From 128 on, the top bit would mean that
    // another byte follows, and the stream would be malformed.
    EXPECT_LT(s.size(), 128u);
    out.push_back(static_cast<unsigned char>(s.size()));
    out.insert(out.end(), s.begin(), s.end());
}

// The fields carry no names in the stream, so the order of these calls is the format itself;
// swapping two of them shifts the meaning of the bytes that follow.
Bytes Build(const StreamParts& p) {
    Bytes out{p.headerType};
    PutInt(out, p.rootId);
    PutInt(out, p.headerId);
    PutInt(out, p.major);
    PutInt(out, p.minor);
    out.push_back(p.libraryType);
    PutInt(out, p.libraryId);
    PutShortString(out, p.library);
    out.push_back(p.classType);
    PutInt(out, p.objectId);
    PutShortString(out, p.className);
    PutInt(out, p.memberCount);
    PutShortString(out, p.member);
    out.push_back(p.memberType);
    PutInt(out, p.classLibraryId);
    out.push_back(p.stringType);
    PutInt(out, p.stringId);
    PutShortString(out, p.value);
    out.push_back(p.endType);
    return out;
}

engine::serialisation::NrbfReadResult Read(const Bytes& bytes) {
    // The library name is not among the expectations; the reader reports it in its result instead.
    return Nrbf::ReadStringObject(bytes, CarrierClass, "St");
}

} // namespace

TEST(Nrbf, WritesTheRecordTableByteForByte) {
    // Written out by hand so that the writer and Build are both held to the same independent
    // bytes. The 0x2C before the class name is its length, 44.
    const Bytes expected = {
        // header: root 1, header -1, version 1.0
        0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
        // library 2 "Lib"
        0x0C, 0x02, 0x00, 0x00, 0x00, 0x03, 'L', 'i', 'b',
        // class 1, its name, one member "St" of type string, library 2
        0x05, 0x01, 0x00, 0x00, 0x00, 0x2C, 'K', 'e', 'l', 'u', '.', 'B', 'i', 'n', 'a', 'r', 'y', 'D', 'a',
        't', 'a', '.', 'B', 'i', 'n', 'a', 'r', 'y', 'D', 'a', 't', 'a', 'M', 'a', 'n', 'a', 'g', 'e', 'r',
        '+', 'S', 't', 'r', 'i', 'n', 'g', 'D', 'a', 't', 'a', 0x01, 0x00, 0x00, 0x00, 0x02, 'S', 't', 0x01,
        0x02, 0x00, 0x00, 0x00,
        // string 3 "{}"
        0x06, 0x03, 0x00, 0x00, 0x00, 0x02, '{', '}',
        // message end
        0x0B};
    EXPECT_EQ(Nrbf::WriteStringObject(Shape, "{}"), expected);
    EXPECT_EQ(Build(StreamParts{}), expected);
}

TEST(Nrbf, LengthPrefixIsSevenBitGroupsLowFirst) {
    const struct {
        // Each prefix byte holds seven bits of the length, and its top bit says that more follow.
        // For 300 the low seven bits are 44, or 0x2C, which with the top bit set is 0xAC; the
        // rest, 300 >> 7, is 2. The cases sit on both sides of the steps from one byte to two and
        // from two to three.
        size_t length;
        Bytes prefix;
    } cases[] = {
        {0, {0x00}},
        {1, {0x01}},
        {127, {0x7F}},
        {128, {0x80, 0x01}},
        {300, {0xAC, 0x02}},
        {16383, {0xFF, 0x7F}},
        {16384, {0x80, 0x80, 0x01}},
    };
    // Counted back from the end: the end byte, the one-byte length, the two characters of {}, the
    // four-byte id and the type byte. What comes before does not depend on the value, so the
    // offset, 88, holds for each case below.
    const size_t stringRecordStart = Build(StreamParts{}).size() - 1 - 1 - 2 - 4 - 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        const std::string value(c.length, 'x');
        const Bytes stream = Nrbf::WriteStringObject(Shape, value);
        // The 5 is the string record's type and id, and the last 1 is the end byte; a length of
        // 300 gives 88 + 5 + 2 + 300 + 1 = 396. This is an ASSERT because the iterators below
        // would leave the buffer if the stream were shorter.
        ASSERT_EQ(stream.size(), stringRecordStart + 5 + c.prefix.size() + c.length + 1);
        EXPECT_EQ(Bytes(stream.begin() + static_cast<long>(stringRecordStart),
                        stream.begin() + static_cast<long>(stringRecordStart) + 5),
                  (Bytes{0x06, 0x03, 0x00, 0x00, 0x00}));
        const auto prefixAt = stream.begin() + static_cast<long>(stringRecordStart + 5);
        EXPECT_EQ(Bytes(prefixAt, prefixAt + static_cast<long>(c.prefix.size())), c.prefix);
        EXPECT_EQ(stream.back(), 0x0B);
        const auto read = Read(stream);
        ASSERT_TRUE(read) << read.error;
        EXPECT_EQ(*read.value, value);
    }
}

TEST(Nrbf, ReadsAnyLibraryNameAndIgnoresBytesBehindTheEnd) {
    const std::string text = "{\n    \"coin\": 100\n}\xC3\xA9";
    Bytes stream = Nrbf::WriteStringObject({"Some.Other.Module, Version=1.2.3.4", CarrierClass, "St"}, text);
    // Imitates a short save written over a longer one whose tail remains. The older stream must be
    // the longer of the two, or the range copied from its middle would be invalid; its 400
    // characters see to that.
    const Bytes olderSave = Nrbf::WriteStringObject(Shape, std::string(400, 'o'));
    stream.insert(stream.end(), olderSave.begin() + static_cast<long>(stream.size()), olderSave.end());

    const auto read = Read(stream);
    ASSERT_TRUE(read) << read.error;
    EXPECT_EQ(*read.value, text);
    EXPECT_EQ(read.libraryName, "Some.Other.Module, Version=1.2.3.4");
}

TEST(Nrbf, RefusesEveryTruncation) {
    const Bytes stream = Nrbf::WriteStringObject(Shape, std::string(200, 'x'));
    // The last cut removes only the end byte, so even a stream with its whole value is refused
    // without it. At 200 characters the length prefix takes two bytes, so one cut also falls
    // inside the prefix.
    for (size_t cut = 0; cut < stream.size(); ++cut) {
        const auto read = Read(Bytes(stream.begin(), stream.begin() + static_cast<long>(cut)));
        EXPECT_FALSE(read) << "cut at " << cut;
        EXPECT_FALSE(read.error.empty()) << "cut at " << cut;
    }
    EXPECT_EQ(Read({}).error, "the file is empty");
}

TEST(Nrbf, RefusesAnyOtherRecordSequence) {
    const struct {
        const char* name;
        std::function<void(StreamParts&)> spoil;
        const char* reason;
    } cases[] = {
        {"not a stream", [](StreamParts& p) { p.headerType = '{'; }, "found record type 0x7B"},
        {"other version", [](StreamParts& p) { p.major = 2; }, "version is 2.0"},
        {"no library record", [](StreamParts& p) { p.libraryType = 0x05; }, "expected the library record"},
        {"other class", [](StreamParts& p) { p.className = "Game.Profile"; }, "class is \"Game.Profile\""},
        {"two members", [](StreamParts& p) { p.memberCount = 2; }, "has 2 members"},
        {"huge member count", [](StreamParts& p) { p.memberCount = 0x7FFFFFFF; }, "members, expected 1"},
        {"other member", [](StreamParts& p) { p.member = "Text"; }, "member is \"Text\""},
        {"member not a string", [](StreamParts& p) { p.memberType = 0x00; }, "expected a string"},
        {"other library", [](StreamParts& p) { p.classLibraryId = 7; }, "names library 7"},
        {"root is another object", [](StreamParts& p) { p.rootId = 5; }, "root object is 5"},
        {"member is null", [](StreamParts& p) { p.stringType = 0x0A; }, "found record type 0x0A"},
        {"no message end", [](StreamParts& p) { p.endType = 0x06; }, "expected the message end"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from fresh valid parts, so the single spoiled field is the only cause
        // for refusal. The expected reason is matched as a fragment of the message, which ties the
        // refusal to that field and not to a later effect.
        StreamParts parts;
        c.spoil(parts);
        const auto read = Read(Build(parts));
        EXPECT_FALSE(read);
        EXPECT_NE(read.error.find(c.reason), std::string::npos) << read.error;
    }
}

TEST(Nrbf, RefusesLengthsBeyondTheBytesOrBeyond31Bits) {
    const Bytes valid = Build(StreamParts{});
    // The header is 17 bytes long: one type byte and four integers of four bytes.
    Bytes head(valid.begin(), valid.begin() + 17);
    // The library record's type and id, after which the reader expects the length of the library
    // name; each case supplies its bytes from there.
    head.insert(head.end(), {0x0C, 0x02, 0x00, 0x00, 0x00});
    // Four prefix bytes carry 28 bits, which leaves three for the fifth. There 0x07 completes 2^31
    // - 1, a legal length that must then be checked against the bytes left, while 0x08 would set
    // bit 31 and is refused outright. A fifth byte that still announces another is refused in the
    // same way.
    const struct {
        const char* name;
        Bytes prefixAndRest;
        const char* reason;
    } cases[] = {
        {"claims 2^31 - 1 bytes",
         {0xFF, 0xFF, 0xFF, 0xFF, 0x07, 'a', 'b'},
         "claims 2147483647 bytes but only 2"},
        {"one more than remains", {0x04, 'a', 'b', 'c'}, "claims 4 bytes but only 3"},
        {"fifth byte too large", {0xFF, 0xFF, 0xFF, 0xFF, 0x08}, "does not fit in 31 bits"},
        {"prefix never ends", {0x80, 0x80, 0x80, 0x80, 0x80, 0x80}, "does not fit in 31 bits"},
        {"prefix cut off", {0x80, 0x80}, "ends inside the library name"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes stream = head;
        stream.insert(stream.end(), c.prefixAndRest.begin(), c.prefixAndRest.end());
        const auto read = Read(stream);
        EXPECT_FALSE(read);
        EXPECT_NE(read.error.find(c.reason), std::string::npos) << read.error;
    }
}
