/*
 * Checks how text from outside is read as JSON and how it is quoted in messages. Parsing returns
 * either a value or an error text, and nesting beyond a fixed depth is refused with its own error.
 * Quoting escapes control characters and bytes that are not valid UTF-8, and cuts long text at a
 * byte limit. A syntax error, too, must show the input's control characters only in escaped form.
 */
#include "engine/data/JsonText.h"
#include "engine/data/OutsideText.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;

namespace {

// A depth of 2 gives [[]]: each bracket pair is one level and the innermost stays empty.
std::string Nested(int depth, char open = '[', char close = ']') {
    return std::string(static_cast<size_t>(depth), open) + std::string(static_cast<size_t>(depth), close);
}

// A depth of 2 gives {"a":{"a":1}}. An object needs a value after its key, so the innermost holds
// a number, which adds no level.
std::string NestedObjects(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += "{\"a\":";
    text += "1";
    return text + std::string(static_cast<size_t>(depth), '}');
}

} // namespace

TEST(JsonTextTest, NestingUpToTheLimitReadsAndDeeperIsRefusedBeforeAnyWalk) {
    struct Case {
        std::string name, text;
        bool read;
    };
    for (const Case& c : {Case{"arrays at the limit", Nested(JsonText::MaxDepth), true},
                          Case{"objects at the limit", NestedObjects(JsonText::MaxDepth), true},
                          Case{"arrays one deeper", Nested(JsonText::MaxDepth + 1), false},
                          Case{"objects one deeper", NestedObjects(JsonText::MaxDepth + 1), false},
                          Case{"a hundred thousand levels", Nested(100000), false},
                          Case{"deep and unfinished", std::string(100000, '['), false}}) {
        // The unfinished case is also a syntax error, yet it must report the depth: the limit has
        // to strike before the parser reaches the end of the text.
        SCOPED_TRACE(c.name);
        const auto parsed = JsonText::Parse(c.text);
        EXPECT_EQ(static_cast<bool>(parsed), c.read) << parsed.error;
        if (!c.read) {
            // The limit is spelled out in this text, so a change to MaxDepth needs a change here
            // as well.
            EXPECT_EQ(parsed.error, "nested deeper than 64 levels");
            EXPECT_TRUE(parsed.value.is_null());
        }
    }
    EXPECT_EQ(JsonText::Parse(R"({"a": [1, {"b": null}]})").value["a"][1], nlohmann::json({{"b", nullptr}}));
}

TEST(JsonTextTest, ASyntaxErrorSaysWhereWithTheBytesItQuotesEscaped) {
    const auto parsed = JsonText::Parse("{\"a\": \"x\xC2\x9B"
                                        "2J\n\"}");
    EXPECT_FALSE(parsed);
    EXPECT_NE(parsed.error.find("parse error at line 2"), std::string::npos) << parsed.error;
    EXPECT_NE(parsed.error.find("x\\u009b2J"), std::string::npos) << parsed.error;
}

TEST(OutsideTextTest, QuotesABoundedPrefixWithEveryControlEscaped) {
    struct Case {
        std::string text, quoted;
    };
    // Printable characters beyond ASCII pass unchanged, while the line separator U+2028 is escaped
    // like a control. Valid characters are escaped by code point and invalid bytes one at a time
    // in hex. The size after a cut is that of the whole text.
    for (const Case& c : {
             Case{"plain", "\"plain\""},
             Case{"two\nlines\r\tand \"q\" \\", "\"two\\nlines\\r\\tand \\\"q\\\" \\\\\""},
             Case{"\x1b[31mred\x7f", "\"\\x1b[31mred\\x7f\""},
             Case{"caf\xC3\xA9 \xE2\x80\xA8 \xC2\x9B", "\"caf\xC3\xA9 \\u2028 \\u009b\""},
             Case{"bad \xC3 \xFF \xED\xA0\x80", "\"bad \\xc3 \\xff \\xed\\xa0\\x80\""},
             Case{std::string(200, 'x'), "\"" + std::string(120, 'x') + "\"... (200 bytes)"},
             // A character that would cross the limit is left out whole.
             Case{std::string(119, 'x') + "\xC3\xA9", "\"" + std::string(119, 'x') + "\"... (121 bytes)"},
         }) {
        EXPECT_EQ(OutsideText::Quote(c.text), c.quoted);
    }
    // The limit counts input bytes, not output: a and the newline use up the two, although the
    // escaped newline takes two characters to show.
    EXPECT_EQ(OutsideText::Escape("a\nb", 2), "a\\n... (3 bytes)");
}
