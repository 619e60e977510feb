/*
 * Checks how JSON text is laid out, how records are written and read back, and how text is saved
 * under a data folder. Sample and Item list their members in Fields, and that one listing serves
 * both SerializeObject and DeserializeObject. Written texts are compared in full, so field order
 * and the four-space layout are part of what is fixed here. The file tests work inside the
 * fixture's dataDir and read the log to tell why a write was refused.
 */
#include "studio/common/JsonTool.h"

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "support/EngineFixture.h"

#include <clocale>
#include <filesystem>
#include <locale>

using engine::Debug;
using engine::LogLevel;
using Kelu::Common::JsonFields;
using Kelu::Common::JsonTool;

namespace {

enum class Slot { Hair = 0, Shirt = 5 };

struct Item {
    std::string id;
    bool ok = false;
    // Members go in by reference, so the same call can read them for writing or assign them while
    // parsing. The string is the JSON key; text written under another key would count as an
    // unknown member.
    void Fields(JsonFields& f) {
        f.Field("id", id);
        f.Field("ok", ok);
    }
};

// Fields deliberately out of alphabetical order, one of each kind a record may hold.
struct Sample {
    int zeta = 1;
    std::string note;
    double ratio = 0.5;
    Slot slot = Slot::Shirt;
    std::vector<Item> items;
    std::optional<Item> gift;
    std::vector<int> numbers;
    void Fields(JsonFields& f) {
        f.Field("zeta", zeta);
        f.Field("note", note);
        f.Field("ratio", ratio);
        f.Field("slot", slot);
        f.Field("items", items);
        f.Field("gift", gift);
        f.Field("numbers", numbers);
    }
};

} // namespace

// Whitespace already in the text is kept and the layout is added to it, so a space after the
// opening brace gives five before the key, four of indent and one of its own. A quote closes a
// string when an even number of backslashes stands before it: two close it, one or three do not,
// and brackets or commas inside the string stay untouched. An empty object or list still gets an
// indented blank line.
TEST(JsonToolFormat, IndentsAsTheGameWritesItsSaves) {
    const struct {
        const char* name;
        std::string in;
        std::string out;
    } cases[] = {
        {"empty text", "", ""},
        {"empty object", "{}", "{\n    \n}"},
        {"worked example",
         R"({"coin":100,"note":"a,b: \"c\" {d}","items":[{"id":"x","ok":true}],"empty":[]})",
         "{\n"
         "    \"coin\": 100,\n"
         "    \"note\": \"a,b: \\\"c\\\" {d}\",\n"
         "    \"items\": [\n"
         "        {\n"
         "            \"id\": \"x\",\n"
         "            \"ok\": true\n"
         "        }\n"
         "    ],\n"
         "    \"empty\": [\n"
         "        \n"
         "    ]\n"
         "}"},
        {"escaped backslash closes the string", R"({"a":"x\\","b":1})",
         "{\n    \"a\": \"x\\\\\",\n    \"b\": 1\n}"},
        {"escaped quote does not", R"({"a":"x\",y:[1]"})", "{\n    \"a\": \"x\\\",y:[1]\"\n}"},
        {"three backslashes still escape", R"({"a":"\\\",{"})", "{\n    \"a\": \"\\\\\\\",{\"\n}"},
        {"whitespace stays", R"({ "a" : [ 1 ] })", "{\n     \"a\" :  [\n         1 \n    ] \n}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(JsonTool::FormatJson(c.in), c.out);
    }
}

TEST(JsonToolSerialize, WritesFieldsInRecordOrderWithEverythingEscaped) {
    Sample sample;
    sample.zeta = -7;
    sample.note = "line\nbreak\t\"q\" \\ \x01 \xC3\xA9";
    sample.items = {{"x", true}};
    sample.numbers = {1, 2};

    const std::string text = JsonTool::SerializeObject(sample);
    EXPECT_EQ(text, "{\n"
                    "    \"zeta\": -7,\n"
                    "    \"note\": \"line\\nbreak\\t\\\"q\\\" \\\\ \\u0001 \xC3\xA9\",\n"
                    "    \"ratio\": 0.5,\n"
                    "    \"slot\": 5,\n"
                    "    \"items\": [\n"
                    "        {\n"
                    "            \"id\": \"x\",\n"
                    "            \"ok\": true\n"
                    "        }\n"
                    "    ],\n"
                    "    \"gift\": {\n"
                    "        \"id\": \"\",\n"
                    "        \"ok\": false\n"
                    "    },\n"
                    "    \"numbers\": [\n"
                    "        1,\n"
                    "        2\n"
                    "    ]\n"
                    "}");

    const Sample back = JsonTool::DeserializeObject<Sample>(text);
    EXPECT_EQ(back.zeta, -7);
    EXPECT_EQ(back.note, sample.note);
    EXPECT_EQ(back.slot, Slot::Shirt);
    ASSERT_EQ(back.items.size(), 1u);
    EXPECT_TRUE(back.items[0].ok);
    // The gift was never set, yet it is written as an object with default members, so an empty
    // optional comes back holding a value.
    ASSERT_TRUE(back.gift.has_value());
    EXPECT_EQ(back.gift->id, "");
    EXPECT_EQ(back.numbers, (std::vector<int>{1, 2}));
}

TEST(JsonToolSerialize, NumbersIgnoreTheLocale) {
    // Under this facet 1234567 would print as 1.234.567 and 2.25 as 2,25, neither of which is the
    // JSON number meant. The grouping string holds the character of value 3, for groups of three
    // digits.
    struct CommaDecimals : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
        char do_thousands_sep() const override { return '.'; }
        std::string do_grouping() const override { return "\3"; }
    };
    // The locale owns the facet and deletes it, so there is no delete here. A locale combined this
    // way has no name, and making it global leaves the C locale alone, which is why that one is
    // switched separately below.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
    const std::string previousC = std::setlocale(LC_NUMERIC, nullptr);
    // Takes the first of these locales the machine has. If none is installed, the C side stays as
    // it was and the facet alone puts the number code to the test.
    for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "de_DE", "fr_FR"})
        if (std::setlocale(LC_NUMERIC, name)) break;

    Sample sample;
    sample.zeta = 1234567;
    sample.ratio = 2.25;
    const std::string text = JsonTool::SerializeObject(sample);
    const Sample back = JsonTool::DeserializeObject<Sample>(text);

    std::setlocale(LC_NUMERIC, previousC.c_str());
    std::locale::global(previous);
    EXPECT_NE(text.find("\"zeta\": 1234567,"), std::string::npos) << text;
    EXPECT_NE(text.find("\"ratio\": 2.25,"), std::string::npos) << text;
    EXPECT_EQ(back.zeta, 1234567);
    EXPECT_EQ(back.ratio, 2.25);
}

TEST(JsonToolDeserialize, MissingMembersKeepTheirDefaultsAndUnknownOnesAreIgnored) {
    const Sample back = JsonTool::DeserializeObject<Sample>(
        R"({"extra":{"deep":[1,{"x":null}]},"note":"n","items":[{"id":"a","colour":"red"}],"zeta":3})");
    EXPECT_EQ(back.zeta, 3);
    EXPECT_EQ(back.note, "n");
    EXPECT_EQ(back.ratio, 0.5);
    EXPECT_EQ(back.slot, Slot::Shirt);
    ASSERT_EQ(back.items.size(), 1u);
    EXPECT_EQ(back.items[0].id, "a");
    EXPECT_FALSE(back.items[0].ok);
    EXPECT_FALSE(back.gift.has_value());
}

// A path joins member names with dots and gives list positions in brackets from zero, so colour in
// the first item is items[0].colour. The lists are compared in order, and members passed over do
// not stop the reading: both items still arrive.
TEST(JsonToolDeserialize, TheReportNamesEachMemberPassedOverByItsPath) {
    Kelu::Common::JsonReadReport report;
    const Sample back = JsonTool::DeserializeObject<Sample>(
        R"({"zeta":2,"items":[{"id":"a","colour":"red"},{"ok":true}],"gift":{"id":"g","ok":true,"x":0},)"
        R"("extra":1,"note":"n","ratio":1,"slot":0,"numbers":[]})",
        &report);
    EXPECT_EQ(back.items.size(), 2u);
    EXPECT_EQ(report.unknownMembers, (std::vector<std::string>{"items[0].colour", "gift.x", "extra"}));
    EXPECT_EQ(report.missingMembers, (std::vector<std::string>{"items[0].ok", "items[1].id"}));

    Kelu::Common::JsonReadReport exact;
    JsonTool::DeserializeObject<Sample>(
        R"({"zeta":2,"note":"n","ratio":1,"slot":0,"items":[],"gift":{"id":"g","ok":true},"numbers":[]})",
        &exact);
    EXPECT_TRUE(exact.unknownMembers.empty());
    EXPECT_TRUE(exact.missingMembers.empty());
}

// Reasons are matched as substrings, so a case may give just the start of a message. 4294967296 is
// two to the power 32 and would wrap to 0 in a 32-bit int, so it must be refused rather than
// stored. The byte 0xFF never occurs in UTF-8.
TEST(JsonToolDeserialize, RefusesTextThatIsNotTheRecordSayingWhere) {
    const struct {
        std::string text;
        const char* reason;
    } cases[] = {
        {"", "the JSON text cannot be read"},
        {"{\"zeta\":", "the JSON text cannot be read"},
        {"{\"note\":\"\xFF\"}", "the JSON text cannot be read"},
        {"[1]", "the record should be an object"},
        {R"({"zeta":"1"})", "'zeta' should be a whole number from -2147483648 to 2147483647"},
        {R"({"zeta":4294967296})", "'zeta' should be a whole number"},
        {R"({"zeta":1.5})", "'zeta' should be a whole number"},
        {R"({"ratio":true})", "'ratio' should be a number"},
        {R"({"items":[{"id":"a"},{"id":3}]})", "'items[1].id' should be a string"},
        {R"({"items":{}})", "'items' should be a list"},
        {R"({"gift":[]})", "'gift' should be an object"},
        {R"({"numbers":[1,false]})", "'numbers[1]' should be a whole number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            JsonTool::DeserializeObject<Sample>(c.text);
            ADD_FAILURE() << "accepted";
        } catch (const engine::ArgumentException& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
    }
}

namespace {
class JsonFileTest : public testsupport::EngineTest {
protected:
    std::optional<std::string> Read(const std::string& name) const {
        return engine::Files::ReadAllText((dataDir / name).string());
    }
};
} // namespace

TEST_F(JsonFileTest, WritesTheTextAsItStandsBesideTheDataFolder) {
    const std::string folder = dataDir.string();
    ASSERT_TRUE(JsonTool::CreateJsonFile("levels", "{\"a\":1}", folder));
    EXPECT_EQ(Read("levels.json"), "{\"a\":1}");
    ASSERT_TRUE(JsonTool::CreateJsonFile("levels", "{}", folder));
    EXPECT_EQ(Read("levels.json"), "{}");
    ASSERT_TRUE(JsonTool::SaveJson("levels", "[\xC3\xA9]", folder));
    EXPECT_EQ(Read("levels.json"), "[\xC3\xA9]");

    std::filesystem::create_directory(dataDir / "sub");
    // Two dots inside a name are not a step to the parent folder, so this is written. The
    // subfolder must exist already: missing/x fails with a logged error instead of creating its
    // folder.
    ASSERT_TRUE(JsonTool::SaveJson("sub/a..b", "1", folder));
    EXPECT_EQ(Read("sub/a..b.json"), "1");
    EXPECT_FALSE(JsonTool::SaveJson("missing/x", "1", folder));
    EXPECT_TRUE(Debug::Contains(LogLevel::Error, "missing/x.json: cannot be written"));
}

TEST_F(JsonFileTest, RefusesPathsThatLeaveTheDataFolder) {
    // The data folder sits one level below dataDir, so a path that climbs out lands where the test
    // can look for it.
    const std::string folder = (dataDir / "data").string();
    std::filesystem::create_directory(folder);
    // The last path is given its length, 12, because a plain C string would end at the embedded
    // null after six characters and hide the climb behind it.
    for (const std::string& path :
         std::vector<std::string>{"/tmp/escape", "../escape", "a/../../escape", "..", "a/..", "..\\escape",
                                  std::string("escape\0/../x", 12)}) {
        SCOPED_TRACE(path);
        // Clears the log for each path, so the count of 2 stands for one refusal from each of the
        // two calls.
        Debug::Reset();
        EXPECT_FALSE(JsonTool::CreateJsonFile(path, "{}", folder));
        EXPECT_FALSE(JsonTool::SaveJson(path, "{}", folder));
        EXPECT_EQ(Debug::Count(LogLevel::Error, "Refused to write the JSON file"), 2);
    }
    EXPECT_FALSE(std::filesystem::exists(dataDir / "escape.json"));
    EXPECT_FALSE(std::filesystem::exists("/tmp/escape.json"));
    EXPECT_TRUE(std::filesystem::is_empty(folder));

    // A symlink inside the folder leads out of it as surely as "..".
    const auto outside = dataDir / "outside";
    std::filesystem::create_directory(outside);
    std::filesystem::create_directory_symlink(outside, dataDir / "data" / "out");
    // A relative target is resolved from the folder that holds the link, so this one leads to the
    // same place as the link above.
    std::filesystem::create_directory_symlink("../outside", dataDir / "data" / "up");
    for (const std::string path : {"out/x", "up/x"}) {
        SCOPED_TRACE(path);
        Debug::Reset();
        EXPECT_FALSE(JsonTool::CreateJsonFile(path, "{}", folder));
        EXPECT_FALSE(JsonTool::SaveJson(path, "{}", folder));
        EXPECT_EQ(Debug::Count(LogLevel::Error, "cannot be written (the path leads out of its folder)"), 2);
    }
    EXPECT_TRUE(std::filesystem::is_empty(outside));
    // What names no file is not replaced by one.
    std::filesystem::create_directory(dataDir / "data" / "taken.json");
    EXPECT_FALSE(JsonTool::SaveJson("taken", "{}", folder));
    EXPECT_TRUE(Debug::Contains(LogLevel::Error, "taken.json: cannot be written (not a regular file)"));
}
