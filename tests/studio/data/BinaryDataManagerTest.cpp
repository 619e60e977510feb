/*
 * Saves a small record to a file in the test's data folder, loads it back and compares both the
 * record and the exact bytes. A record is turned into JSON text, the text is wrapped as the single
 * string member of a serialised object, and that stream is written as the whole file. Loading goes
 * the other way and reports a status, a reason and the path. A missing file is created with
 * default values, whereas an unreadable one is reported and left alone.
 */
#include "studio/data/BinaryDataManager.h"

#include "engine/data/serialisation/Nrbf.h"
#include "engine/platform/Files.h"
#include "support/EngineFixture.h"

#include <filesystem>

using Kelu::BinaryData::BinaryDataManager;
using Kelu::BinaryData::LoadStatus;
using Kelu::Common::JsonFields;
using Kelu::Common::JsonTool;
using Bytes = std::vector<unsigned char>;

namespace {

// The JSON keys differ from the member names, so renaming a member here does not change the saved
// text.
struct Entry {
    std::string id;
    bool unlocked = false;
    void Fields(JsonFields& f) {
        f.Field("ItemId", id);
        f.Field("IsUnlocked", unlocked);
    }
};

// Made by its constructor with other values than a new player gets, to show which of the two a load used.
class TestRecord : public Kelu::BinaryData::BinaryData {
public:
    int coin = 0;
    std::string name;
    std::vector<Entry> items;

    // A load that finds no file must return these values. The constructor's 0 coins in a result
    // would mean this was never called.
    void SetupDefault() override {
        coin = 100;
        name = "new player";
        items = {{"hair-500", true}};
    }
    // Binds each key to a reference, so this one list connects the members to the JSON text. A
    // member left out of it would not be saved.
    void Fields(JsonFields& f) {
        f.Field("coin", coin);
        f.Field("name", name);
        f.Field("items", items);
    }
};

// The class name is part of the stream, and a file carrying another one is refused on load.
const std::string CarrierClass = "Kelu.BinaryData.BinaryDataManager+StringData";
const std::string LibraryName = "Kelu.Studio, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

class BinaryDataManagerTest : public testsupport::EngineTest {
protected:
    std::string Folder() const { return dataDir.string(); }
    std::string SavePath() const { return (dataDir / "data.varnu").string(); }
    // A missing file reads as empty here, so tests that care about the difference also look at the
    // status or the listing.
    Bytes FileBytes() const { return engine::Files::ReadAllBytes(SavePath()).value_or(Bytes{}); }
    // Returns void because ASSERT_TRUE leaves the function with a plain return.
    void PutFile(const Bytes& bytes) const {
        ASSERT_TRUE(engine::Files::WriteAllBytesAtomic(SavePath(), bytes));
    }
    // Builds the expected file for a given text. Passing another class name makes a well-formed
    // stream that the loader must still refuse.
    static Bytes Stream(const std::string& text, const std::string& className = CarrierClass) {
        return engine::serialisation::Nrbf::WriteStringObject({LibraryName, className, "St"}, text);
    }
    // Shows files left over beside the save, such as temporary ones. The directory's order is
    // unspecified, so the tests compare it only where one name is expected.
    std::vector<std::string> Listing() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dataDir))
            names.push_back(entry.path().filename().string());
        return names;
    }
};

} // namespace

TEST_F(BinaryDataManagerTest, FirstLoadCreatesTheFileWithTheDefaultRecordInTheDataFolder) {
    // No folder is given, so the path checked below also proves that the default is the data
    // folder.
    const auto first = BinaryDataManager::LoadData<TestRecord>("data.varnu");
    ASSERT_EQ(first.status, LoadStatus::Created) << first.reason;
    ASSERT_TRUE(first.data);
    EXPECT_EQ(first.data->coin, 100);
    EXPECT_EQ(first.path, SavePath());
    EXPECT_EQ(FileBytes(), Stream(JsonTool::SerializeObject(*first.data)));

    const auto second = BinaryDataManager::LoadData<TestRecord>("data.varnu");
    ASSERT_EQ(second.status, LoadStatus::Loaded) << second.reason;
    EXPECT_EQ(JsonTool::SerializeObject(*second.data), JsonTool::SerializeObject(*first.data));
}

TEST_F(BinaryDataManagerTest, TheFileIsTheRecordTableAroundTheIndentedJson) {
    TestRecord probe;
    // The length of the JSON while the name is empty. Each 'n' needs no escaping and adds one
    // byte, so padding with textLength - bare of them hits the wanted size exactly.
    const size_t bare = JsonTool::SerializeObject(probe).size();
    // The text's length is stored with seven bits to a byte and the high bit meaning that more
    // follows. 127 is the largest that fits in one byte (7F), and 128 is the first to need two (80
    // 01).
    const struct {
        size_t textLength;
        Bytes prefix;
    } cases[] = {{127, {0x7F}}, {128, {0x80, 0x01}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.textLength);
        TestRecord record;
        record.name = std::string(c.textLength - bare, 'n');
        const std::string text = JsonTool::SerializeObject(record);
        ASSERT_EQ(text.size(), c.textLength);
        ASSERT_TRUE(BinaryDataManager::SaveData(record, "data.varnu", Folder()));

        // Spelled out by hand instead of calling Stream(), so this check stands apart from the
        // Nrbf writer. The two names have fewer than 128 characters, so a single byte holds each
        // length.
        Bytes expected = {0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF,
                          0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
        expected.insert(expected.end(),
                        {0x0C, 0x02, 0x00, 0x00, 0x00, static_cast<unsigned char>(LibraryName.size())});
        expected.insert(expected.end(), LibraryName.begin(), LibraryName.end());
        expected.insert(expected.end(),
                        {0x05, 0x01, 0x00, 0x00, 0x00, static_cast<unsigned char>(CarrierClass.size())});
        expected.insert(expected.end(), CarrierClass.begin(), CarrierClass.end());
        expected.insert(expected.end(),
                        {0x01, 0x00, 0x00, 0x00, 0x02, 'S', 't', 0x01, 0x02, 0x00, 0x00, 0x00});
        expected.insert(expected.end(), {0x06, 0x03, 0x00, 0x00, 0x00});
        expected.insert(expected.end(), c.prefix.begin(), c.prefix.end());
        expected.insert(expected.end(), text.begin(), text.end());
        expected.push_back(0x0B);
        EXPECT_EQ(FileBytes(), expected);
    }
}

TEST_F(BinaryDataManagerTest, SaveThenLoadGivesBackTheRecordAndCreatesAMissingFile) {
    TestRecord record;
    record.coin = -30;
    // The quote, the backslash and the line break must be escaped in JSON, so a mistake there
    // would change or break the text.
    record.name = "quote \" backslash \\ line\nend";
    record.items = {{"a", true}, {"b", false}};
    const auto saved = BinaryDataManager::SaveData(record, "data.varnu", Folder());
    ASSERT_TRUE(saved) << saved.reason;

    const auto loaded = BinaryDataManager::LoadData<TestRecord>("data.varnu", Folder());
    ASSERT_EQ(loaded.status, LoadStatus::Loaded) << loaded.reason;
    EXPECT_EQ(JsonTool::SerializeObject(*loaded.data), JsonTool::SerializeObject(record));
    // Nothing but the save itself may remain in the folder.
    EXPECT_EQ(Listing(), std::vector<std::string>{"data.varnu"});
}

TEST_F(BinaryDataManagerTest, AShorterSaveReplacesTheWholeFileAndOldTailsAreIgnored) {
    TestRecord longer;
    longer.SetupDefault();
    // Fifty entries make the first file longer than the second, which the copy further down relies
    // on to stay inside its buffer.
    longer.items.assign(50, {"long-item", true});
    ASSERT_TRUE(BinaryDataManager::SaveData(longer, "data.varnu", Folder()));
    const Bytes oldFile = FileBytes();

    TestRecord shorter;
    shorter.coin = 7;
    ASSERT_TRUE(BinaryDataManager::SaveData(shorter, "data.varnu", Folder()));
    const Bytes newStream = FileBytes();
    // Equality over the whole file shows that no tail of the longer save is left.
    EXPECT_EQ(newStream, Stream(JsonTool::SerializeObject(shorter)));

    // What an in-place rewrite from the first byte leaves behind.
    Bytes overwritten = oldFile;
    // Puts the new stream over the start of the old bytes, so old data follows the new end record.
    // The loader has to stop at that record and not reject what comes after it.
    std::copy(newStream.begin(), newStream.end(), overwritten.begin());
    PutFile(overwritten);
    const auto loaded = BinaryDataManager::LoadData<TestRecord>("data.varnu", Folder());
    ASSERT_EQ(loaded.status, LoadStatus::Loaded) << loaded.reason;
    EXPECT_EQ(loaded.data->coin, 7);
    EXPECT_TRUE(loaded.data->items.empty());
}

TEST_F(BinaryDataManagerTest, AnUnreadableFileIsReportedWithItsReasonAndLeftAsItWas) {
    // The text is 10 bytes long. Cutting 3 bytes off the stream takes the end record and two bytes
    // of text, so the string claims more than is there; cutting 1 takes just the end record.
    const Bytes valid = Stream("{\"coin\":5}");
    const struct {
        const char* name;
        Bytes bytes;
        const char* reason;
    } cases[] = {
        {"empty", {}, "not a save stream: the file is empty"},
        {"truncated", Bytes(valid.begin(), valid.end() - 3),
         "not a save stream: the member's string claims 10 bytes"},
        {"no end record", Bytes(valid.begin(), valid.end() - 1), "not a save stream: the stream ends inside"},
        {"text file", Bytes{'{', '}'}, "not a save stream: expected the serialization header"},
        {"damaged header",
         [&] {
             Bytes b = valid;
             // This byte belongs to the version in the header, which is why the reason speaks of
             // 7.0.
             b[9] = 0x07;
             return b;
         }(),
         "version is 7.0"},
        {"other class", Stream("{}", "Game.Profile"), "class is \"Game.Profile\""},
        {"damaged JSON", Stream("{\"coin\":"), "the saved record is damaged: the JSON text cannot be read"},
        {"JSON of another shape", Stream("{\"coin\":\"many\"}"),
         "the saved record is damaged: 'coin' should be"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PutFile(c.bytes);
        const auto loaded = BinaryDataManager::LoadData<TestRecord>("data.varnu", Folder());
        EXPECT_EQ(loaded.status, LoadStatus::Unreadable);
        // No default record is handed out here, so a caller cannot mistake a damaged save for a
        // new player.
        EXPECT_FALSE(loaded.data);
        EXPECT_EQ(loaded.path, SavePath());
        // Each case names only a telling part of the reason, so the search is for a substring.
        EXPECT_NE(loaded.reason.find(c.reason), std::string::npos) << loaded.reason;
        // The damaged file must survive the load byte for byte, not be replaced by a fresh
        // default.
        EXPECT_EQ(FileBytes(), c.bytes);
        EXPECT_EQ(Listing(), std::vector<std::string>{"data.varnu"});
    }
}

TEST_F(BinaryDataManagerTest, FailuresToWriteAreReportedNotHidden) {
    // The folder is never made, and neither saving nor loading creates it.
    const std::string missingFolder = (dataDir / "gone").string();
    TestRecord record;
    const auto saved = BinaryDataManager::SaveData(record, "data.varnu", missingFolder);
    EXPECT_FALSE(saved);
    EXPECT_EQ(saved.reason, "the file cannot be written (No such file or directory)");

    const auto loaded = BinaryDataManager::LoadData<TestRecord>("data.varnu", missingFolder);
    EXPECT_EQ(loaded.status, LoadStatus::CreateFailed);
    // Unlike an unreadable file, a failed creation still gives the default record, so the caller
    // can go on without a file.
    ASSERT_TRUE(loaded.data);
    EXPECT_EQ(loaded.data->coin, 100);
    EXPECT_EQ(loaded.reason, "the file cannot be written (No such file or directory)");
}
