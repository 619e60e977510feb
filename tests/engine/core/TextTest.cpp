/*
 * Pins down how numbers, strings and durations turn into text and back, mostly through tables of
 * input and expected output. The conversions are called directly, so plain tests without the
 * engine fixture suffice. Number text must not depend on the process locale, and parsing accepts a
 * whole text or gives nothing. Malformed duration patterns are the one kind of input here that
 * throws.
 */
#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/core/StringUtil.h"
#include "engine/core/TimeSpanText.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>

using namespace engine;

namespace {

TEST(NumberTextTest, ShortestDoublesSwitchToScientificOnlyBeyondFifteenDigitsOrFourZeros) {
    // The large cases fit one rule: a number stays in fixed form while its digits before the point
    // number at most 15 or its count of significant digits, whichever is more. 1e15 has sixteen
    // places but one significant digit, so it turns scientific, while 1234567890123456 needs all
    // sixteen and stays fixed. 123456789012345680 has eighteen places for seventeen significant
    // digits and switches. Exponents carry a sign and at least two digits, and negative zero keeps
    // its minus.
    const std::pair<double, const char*> cases[] = {
        {0.0, "0"},
        {-0.0, "-0"},
        {1.0, "1"},
        {0.1, "0.1"},
        {-2.5, "-2.5"},
        {100000.0, "100000"},
        {1e14, "100000000000000"},
        {1e15, "1E+15"},
        {123456789012345.0, "123456789012345"},
        {1234567890123456.0, "1234567890123456"},
        {123456789012345680.0, "1.2345678901234568E+17"},
        {0.0001, "0.0001"},
        {0.00001, "1E-05"},
        {1.5e-7, "1.5E-07"},
        {0.30000000000000004, "0.30000000000000004"},
        {1.7976931348623157e308, "1.7976931348623157E+308"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
        {std::numeric_limits<double>::infinity(), "Infinity"},
        {-std::numeric_limits<double>::infinity(), "-Infinity"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(NumberText::Shortest(value), text) << text;
}

TEST(NumberTextTest, ShortestFloatsReadBackAndUseSevenFixedDigits) {
    // The same rule with seven in place of fifteen: 1e7 has eight places and switches, while
    // 16777216 needs all eight digits and stays fixed.
    const std::pair<float, const char*> cases[] = {
        {0.1f, "0.1"},
        {1.5f, "1.5"},
        {1e7f, "1E+07"},
        {1234567.0f, "1234567"},
        {16777216.0f, "16777216"},
        {3.4028235e38f, "3.4028235E+38"},
        {0.3f, "0.3"},
        {-0.00001f, "-1E-05"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(NumberText::Shortest(value), text) << text;
    // The comparison is exact, since the shortest text must still identify one float; a third has
    // no finite decimal form and shows that enough digits are kept.
    for (float f : {0.1f, 1.0f / 3.0f, 123.456f, 1e-20f, 6.02e23f})
        EXPECT_EQ(NumberText::Parse<float>(NumberText::Shortest(f)), f);
}

TEST(NumberTextTest, TextIsTheSameUnderAnyLocale) {
    const char* previous = std::setlocale(LC_ALL, nullptr);
    // The text is copied because a later setlocale call may overwrite the storage that the
    // returned pointer refers to.
    const std::string saved = previous ? previous : "C";
    // A locale with a decimal comma, where one is installed; the texts must not notice either way.
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    EXPECT_EQ(NumberText::Shortest(0.5), "0.5");
    EXPECT_EQ(NumberText::Fixed(4.25, 1), "4.3");
    EXPECT_EQ(NumberText::Parse<double>("0.5"), 0.5);
    EXPECT_EQ(Debug::Format("{0} {1}", 1.25f, true), "1.25 True");
    // The locale belongs to the whole process, so it is put back for later tests. The checks above
    // use EXPECT, which carries on after a failure and so reaches this line.
    std::setlocale(LC_ALL, saved.c_str());
}

TEST(NumberTextTest, FixedDecimalsRoundHalvesAwayFromZero) {
    struct Case {
        double value;
        int decimals;
        const char* text;
    };
    // Rounding goes by the shortest decimal text, not the binary value: the double 4.35 is really
    // slightly below 4.35 and would otherwise give 4.3. A carry may add a digit, as 9.96 becomes
    // 10.0, and a negative value that rounds to zero loses its minus.
    const Case cases[] = {
        {4.25, 1, "4.3"},  {4.35, 1, "4.4"}, {-4.25, 1, "-4.3"},     {0.0, 1, "0.0"},    {3.0, 1, "3.0"},
        {9.96, 1, "10.0"}, {0.04, 1, "0.0"}, {-0.04, 1, "0.0"},      {0.05, 1, "0.1"},   {2.5, 0, "3"},
        {0.5, 0, "1"},     {0.4, 0, "0"},    {123.456, 2, "123.46"}, {1e-7, 3, "0.000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NumberText::Fixed(c.value, c.decimals), c.text) << c.value;
    // Widened to double, this float is about 4.3499999, so converting it before finding its digits
    // would give 4.3.
    EXPECT_EQ(NumberText::Fixed(4.35f, 1), "4.4") << "a float goes by its own seven digits";
    EXPECT_EQ(NumberText::Fixed(std::nan(""), 1), "NaN");
}

TEST(NumberTextTest, ParsingTakesTheWholeTextOrNothing) {
    EXPECT_EQ(NumberText::Parse<int>("42"), 42);
    EXPECT_EQ(NumberText::Parse<int>("-7"), -7);
    // This is 2^53 + 1, which no double can hold, so parsing by way of a double would change it.
    EXPECT_EQ(NumberText::Parse<long long>("9007199254740993"), 9007199254740993LL);
    EXPECT_EQ(NumberText::Parse<double>("1E+15"), 1e15);
    EXPECT_EQ(NumberText::Parse<float>("2.5"), 2.5f);
    // The last entry is one above the largest 32-bit int: overflow gives nothing and is not
    // clamped.
    for (const char* bad : {"", " 1", "1 ", "+1", "1,000", "12abc", "0x10", "2147483648"})
        EXPECT_EQ(NumberText::Parse<int>(bad), std::nullopt) << '"' << bad << '"';
    EXPECT_EQ(NumberText::Parse<double>("1.5.2"), std::nullopt);
    EXPECT_EQ(NumberText::Bool(true), "True");
    EXPECT_EQ(NumberText::Bool(false), "False");
}

TEST(StringUtilTest, Utf16LengthCountsWhatATypewriterTypes) {
    EXPECT_EQ(StringUtil::Utf16Length(""), 0u);
    EXPECT_EQ(StringUtil::Utf16Length("Hello"), 5u);
    EXPECT_EQ(StringUtil::Utf16Length("héllo"), 5u);
    EXPECT_EQ(StringUtil::Utf16Length("日本"), 2u);
    // One unit for each letter and two for the emoji, so 1 + 2 + 1 = 4.
    EXPECT_EQ(StringUtil::Utf16Length("a😀b"), 4u) << "beyond the basic plane: a surrogate pair";
    EXPECT_EQ(StringUtil::Utf16Length("a\xC3"), 2u) << "a cut-off sequence is one replacement character";
    EXPECT_EQ(StringUtil::Utf16Length("\xFF\xFE"), 2u);
    // The bytes would decode to U+D800, half of a surrogate pair. As that is refused, each of the
    // three bytes counts as one replacement character.
    EXPECT_EQ(StringUtil::Utf16Length("\xED\xA0\x80"), 3u) << "an encoded surrogate is no character";
}

TEST(StringUtilTest, SplitKeepsOrDropsEmptyPieces) {
    using Pieces = std::vector<std::string>;
    EXPECT_EQ(StringUtil::Split("x_3_10", "_"), (Pieces{"x", "3", "10"}));
    EXPECT_EQ(StringUtil::Split("a__b_", "_"), (Pieces{"a", "", "b", ""}));
    // Empty text still yields one empty piece when empties are kept, and an empty separator leaves
    // the text whole.
    EXPECT_EQ(StringUtil::Split("", "_"), (Pieces{""}));
    EXPECT_EQ(StringUtil::Split("whole", ""), (Pieces{"whole"}));
    // The second argument is a set of single separator characters. The comma and newline in a row
    // enclose an empty piece, which the flag drops, as it does the one after the last comma;
    // spaces are not trimmed.
    EXPECT_EQ(StringUtil::Split("a|b,\nc ,", "|,\n", true), (Pieces{"a", "b", "c "}));
    EXPECT_EQ(StringUtil::Split("|,|", "|,", true), Pieces{});
}

TEST(TimeSpanTextTest, PatternsTakeTheirPartsOfTheDuration) {
    struct Case {
        long long seconds;
        const char* pattern;
        const char* text;
    };
    // Each letter group shows one part of the duration, not a running total: 3725 seconds is 1 h 2
    // min 5 s, so without hours it reads 02:05 and not 62:05. 90061 is one day, one hour, one
    // minute and one second. The sign is not shown, and literal characters need a backslash or
    // quotes.
    const Case cases[] = {
        {5, "ss", "05"},
        {75, "mm\\:ss", "01:15"},
        {3725, "hh\\:mm\\:ss", "01:02:05"},
        {90061, "d'd 'hh\\:mm\\:ss", "1d 01:01:01"},
        {3725, "mm\\:ss", "02:05"},
        {90061, "h\"h \"m\"m\"", "1h 1m"},
        {-75, "m\\:ss", "1:15"},
        {86400LL * 123, "ddddd", "00123"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TimeSpanText::Format(c.seconds, c.pattern), c.text) << c.pattern;
    // In order: an unescaped colon, too many hour letters, an unknown letter, a backslash with
    // nothing after it and a quote left open.
    for (const char* bad : {"hh:mm", "hhh", "x", "ss\\", "'open"})
        EXPECT_THROW(TimeSpanText::Format(1, bad), ArgumentException) << bad;
}

} // namespace
