/*
 * Exercises loading by key, from JSON files under a content folder written for the test and from
 * assets registered in memory. A load call returns a handle at once, frames complete it, and the
 * test then reads its status, result and error. Release gives back the reference that a successful
 * load counted for its key. The cases cover latency, refused or unreadable content, sharing
 * between handles, folder loads and awaiting a handle from a task.
 */
#include "engine/assets/AssetLoader.h"
#include "engine/async/Task.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "support/EngineFixture.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>

using namespace engine;

namespace {

struct Catalogue : DataAsset {
    std::vector<std::string> items;
};
// A second asset type without a parser; registered in memory, it serves as the wrong type when a
// Catalogue is asked for.
struct Table : DataAsset {};

// Asks for a load from inside the frame's updates, as game code does.
struct Requester : Behaviour {
    std::string key;
    AssetHandle<Catalogue> handle;
    bool doneAtLateUpdate = false;
    void Update() override {
        // A default handle is not valid, so the load is asked for in the first Update and not
        // again in later ones.
        if (!handle.IsValid()) handle = AssetLoader::LoadAssetAsync<Catalogue>(key);
    }
    // Runs after Update in the same frame, so it records whether the load was already done at that
    // point of the frame.
    void LateUpdate() override { doneAtLateUpdate = handle.IsDone(); }
};

} // namespace

class AssetLoaderTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The parser gets the value of the file's "data" field. Both at() and get() throw on a
        // missing or wrongly typed "items", which is how the BadData case below comes to fail.
        AssetLoader::RegisterType<Catalogue>("TestCatalogue", [](const nlohmann::json& data) {
            auto c = std::make_shared<Catalogue>();
            c->items = data.at("items").get<std::vector<std::string>>();
            return c;
        });
        content = dataDir / "content";
        // Keys resolve against this folder, so it is set before any test asks for a load.
        Application::SetContentPath(content.string());
    }
    void Write(const std::string& relative, const std::string& text) {
        auto path = content / relative;
        // Keys may hold slashes, and an output stream does not create missing folders.
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    void WriteCatalogue(const std::string& key, const std::string& item) {
        // The item is pasted into the JSON as it is, so it must hold no quotes or backslashes.
        Write(key + ".json", R"({"type": "TestCatalogue", "data": {"items": [")" + item + R"("]}})");
    }
    std::filesystem::path content;
};

TEST_F(AssetLoaderTest, AContentFileLoadsByKeyThroughItsTypesParser) {
    WriteCatalogue("Items/Hair", "hair-500");
    auto handle = AssetLoader::LoadAssetAsync<Catalogue>("Items/Hair");
    // Even a load without latency is not finished inside the call; game code must not read the
    // result before a frame has run.
    EXPECT_FALSE(handle.IsDone());
    EXPECT_EQ(handle.Status(), AssetStatus::None);
    Frames(1);
    ASSERT_EQ(handle.Status(), AssetStatus::Succeeded) << handle.Error();
    ASSERT_TRUE(handle.Result());
    EXPECT_EQ(handle.Result()->items, std::vector<std::string>{"hair-500"});
    // The asset takes its name from the last part of the key, not from anything in the file.
    EXPECT_EQ(handle.Result()->Name(), "Hair");
}

TEST_F(AssetLoaderTest, LatencyCountsFramesFromTheFrameThatCanFirstCompleteTheLoad) {
    struct Case {
        int latency;
        int framesUntilDone;
    };
    // A load asked for between frames with latency n is done after n + 1 frames: 0 gives 1, 1
    // gives 2 and 3 gives 4.
    for (Case c : {Case{0, 1}, Case{1, 2}, Case{3, 4}}) {
        SCOPED_TRACE(c.latency);
        // Each case starts from a clean engine, so assets and handles of the case before cannot
        // affect the count.
        Engine::Reset();
        AssetLoader::RegisterAsset("Items/Hat", std::make_shared<Catalogue>());
        AssetLoader::SetLatency("Items/Hat", c.latency);
        auto handle = AssetLoader::LoadAssetAsync<Catalogue>("Items/Hat");
        // Stops one frame short, so a load that completes too early fails the test as well as one
        // that is late.
        Frames(c.framesUntilDone - 1);
        EXPECT_FALSE(handle.IsDone());
        Frames(1);
        EXPECT_TRUE(handle.IsDone());
    }

    AssetLoader::SetLatency("Items/Hat", 0);
    auto* requester = GameObject::Create("Requester")->AddComponent<Requester>();
    requester->key = "Items/Hat";
    // Asked for in Update with latency 0, the load is still open at LateUpdate of that frame but
    // done by the frame's end.
    Frames(1);
    EXPECT_FALSE(requester->doneAtLateUpdate);
    EXPECT_TRUE(requester->handle.IsDone());
}

TEST_F(AssetLoaderTest, LoadsThatCannotSucceedFailWithAReason) {
    Write("Broken/NotJson.json", "{ nope");
    Write("Broken/NoType.json", R"({"data": {}})");
    Write("Broken/Unknown.json", R"({"type": "Nobody", "data": {}})");
    Write("Broken/BadData.json", R"({"type": "TestCatalogue", "data": {"items": 3}})");
    // This file is valid and lies inside the content folder, where "Items/../secret" would lead.
    // The refusal expected below therefore comes from the form of the key, not from a missing
    // file.
    Write("secret.json", R"({"type": "TestCatalogue", "data": {"items": []}})");
    // 100000 nested arrays would exhaust the stack of a parser that recurses without limit; the
    // expected reason names a limit of 64 levels.
    Write("Broken/Deep.json", R"({"type": "TestCatalogue", "data": )" + std::string(100000, '[') +
                                  std::string(100000, ']') + "}");
    // Files the content may name that are no content file of its own.
    const auto outside = dataDir / "outside.json";
    // The target is itself a valid catalogue, so only its place outside the content folder can
    // make the linked loads fail.
    std::ofstream(outside) << R"({"type": "TestCatalogue", "data": {"items": []}})";
    std::filesystem::create_directories(content / "Links");
    std::filesystem::create_symlink(outside, content / "Links/Out.json");
    // A relative link resolves from the folder that holds it: two steps up from content/Links is
    // dataDir, the same file as above.
    std::filesystem::create_symlink("../../outside.json", content / "Links/Up.json");
    // Reading this device never reaches an end, so the load must be turned down before its content
    // is read.
    std::filesystem::create_symlink("/dev/zero", content / "Links/Zero.json");
    // Opening a pipe for reading normally blocks until a writer comes, so the file kind has to be
    // checked first or the test would hang.
    ASSERT_EQ(::mkfifo((content / "Links/Fifo.json").c_str(), 0600), 0);
    std::filesystem::create_directories(content / "Links/Folder.json");
    AssetLoader::RegisterAsset("Tables/One", std::make_shared<Table>());
    AssetLoader::RegisterAsset("Items/Shoes", std::make_shared<Catalogue>());
    AssetLoader::SetFailure("Items/Shoes", true);

    // The flag tells failures that are also logged from those reported in the handle alone. Bad
    // content and malformed keys warn; a missing asset, a set failure and a wrong type do not.
    struct Case {
        const char* key;
        const char* reason;
        bool warns;
    };
    const Case cases[] = {
        {"Items/Missing", "No asset at key 'Items/Missing'.", false},
        {"Items/Shoes", "Loading 'Items/Shoes' was set to fail.", false},
        {"Tables/One", "The asset at 'Tables/One' is not a Catalogue.", false},
        {"Broken/NotJson", "is not valid JSON", true},
        {"Broken/NoType", "names no asset type", true},
        {"Broken/Unknown", "unknown asset type \"Nobody\"", true},
        {"Broken/Deep", "nested deeper than 64 levels", true},
        {"Links/Out", "the path leads out of its folder", true},
        {"Links/Up", "the path leads out of its folder", true},
        {"Links/Zero", "the path leads out of its folder", true},
        {"Links/Fifo", "not a regular file", true},
        {"Links/Folder", "not a regular file", true},
        {"Broken/BadData", "could not be read as TestCatalogue", true},
        {"Items/../secret", "Refused asset key", true},
        {"/etc/passwd", "Refused asset key", true},
        {"..", "Refused asset key", true},
        {"", "Refused asset key", true},
    };
    // Filled in the order of the cases, so one index finds both the handle and what is expected of
    // it.
    std::vector<AssetHandle<Catalogue>> handles;
    for (const auto& c : cases)
        handles.push_back(AssetLoader::LoadAssetAsync<Catalogue>(c.key));
    Frames(1);
    for (size_t i = 0; i < handles.size(); ++i) {
        SCOPED_TRACE(cases[i].key);
        EXPECT_EQ(handles[i].Status(), AssetStatus::Failed);
        EXPECT_EQ(handles[i].Result(), nullptr);
        EXPECT_NE(handles[i].Error().find(cases[i].reason), std::string::npos) << handles[i].Error();
        // Compares in both directions: a silent failure must not log its error either.
        EXPECT_EQ(Debug::Contains(LogLevel::Warning, handles[i].Error()), cases[i].warns);
    }
    EXPECT_FALSE(Debug::Contains(LogLevel::Error, ""));
}

TEST_F(AssetLoaderTest, LoadsOfOneKeyShareTheAssetAndCountReferencesUntilReleased) {
    WriteCatalogue("Items/Hair", "hair-500");
    auto first = AssetLoader::LoadAssetAsync<Catalogue>("Items/Hair");
    Frames(1);
    // Asking for the base type finds the same object, so sharing goes by key and not by the
    // requested type.
    auto second = AssetLoader::LoadAssetAsync<DataAsset>("Items/Hair");
    Frames(1);
    EXPECT_EQ(second.Result(), first.Result());
    EXPECT_EQ(AssetLoader::ReferenceCount("Items/Hair"), 2);
    EXPECT_EQ(AssetLoader::RequestCount("Items/Hair"), 2);

    AssetLoader::Release(first);
    EXPECT_EQ(AssetLoader::ReferenceCount("Items/Hair"), 1);
    // The repeated release warns and leaves the count at 1, so it cannot take away the reference
    // held by the second handle.
    AssetLoader::Release(first);
    EXPECT_TRUE(Debug::Contains(LogLevel::Warning, "The asset handle of 'Items/Hair' was already released."));
    EXPECT_EQ(AssetLoader::ReferenceCount("Items/Hair"), 1);
    // A weak pointer watches the asset without keeping it alive.
    std::weak_ptr<Catalogue> old = first.Result();
    AssetLoader::Release(second);
    EXPECT_EQ(AssetLoader::ReferenceCount("Items/Hair"), 0);

    // Released handles still hold their result. Once both are cleared the asset is gone, which
    // shows that the loader keeps no reference of its own at a count of 0.
    first = {};
    second = {};
    EXPECT_TRUE(old.expired());
    auto third = AssetLoader::LoadAssetAsync<Catalogue>("Items/Hair");
    Frames(1);
    EXPECT_EQ(third.Status(), AssetStatus::Succeeded);
}

TEST_F(AssetLoaderTest, AHandleReleasedWhileLoadingCompletesButHoldsNothing) {
    AssetLoader::RegisterAsset("Items/Bag", std::make_shared<Catalogue>());
    AssetLoader::SetLatency("Items/Bag", 2);
    auto handle = AssetLoader::LoadAssetAsync<Catalogue>("Items/Bag");
    // Release does not cancel the load: it completes in frame 3 for latency 2, but no reference is
    // counted.
    AssetLoader::Release(handle);
    Frames(3);
    EXPECT_EQ(handle.Status(), AssetStatus::Succeeded);
    EXPECT_EQ(AssetLoader::ReferenceCount("Items/Bag"), 0);
}

TEST_F(AssetLoaderTest, AFolderLoadsEveryAssetDirectlyInItInKeyOrder) {
    WriteCatalogue("Audios/Audio 1", "one");
    WriteCatalogue("Audios/Deeper/Audio 9", "nine");
    Write("Audios/readme.txt", "not an asset");
    auto memory = std::make_shared<Catalogue>();
    memory->items = {"zero"};
    // Registered last and held in memory, yet it comes first in the list: the order follows the
    // keys, across both sources.
    AssetLoader::RegisterAsset("Audios/Audio 0", memory);

    auto list = AssetLoader::LoadAssetsAsync<Catalogue>("Audios");
    Frames(1);
    ASSERT_EQ(list.Status(), AssetStatus::Succeeded) << list.Error();
    auto assets = list.Result();
    // The deeper folder's catalogue and the text file are left out, which leaves Audio 0 and Audio
    // 1.
    ASSERT_EQ(assets.size(), 2u);
    EXPECT_EQ(assets[0], memory);
    EXPECT_EQ(assets[1]->items, std::vector<std::string>{"one"});
    EXPECT_EQ(AssetLoader::ReferenceCount("Audios/Audio 1"), 1);
    // Releasing the list gives back the reference it took on each asset.
    AssetLoader::Release(list);
    EXPECT_EQ(AssetLoader::ReferenceCount("Audios/Audio 1"), 0);

    // A folder without assets fails rather than giving an empty list, and one asset of the wrong
    // type fails the whole list without leaving a reference behind.
    auto empty = AssetLoader::LoadAssetsAsync<Catalogue>("Nothing");
    AssetLoader::RegisterAsset("Mixed/A", std::make_shared<Table>());
    auto mixed = AssetLoader::LoadAssetsAsync<Catalogue>("Mixed");
    Frames(1);
    EXPECT_EQ(empty.Status(), AssetStatus::Failed);
    EXPECT_EQ(mixed.Status(), AssetStatus::Failed);
    EXPECT_EQ(AssetLoader::ReferenceCount("Mixed/A"), 0);
}

TEST_F(AssetLoaderTest, ATaskAwaitingAHandleResumesInTheNextFramesDrain) {
    AssetLoader::RegisterAsset("Items/Hair", std::make_shared<Catalogue>());
    AssetLoader::SetLatency("Items/Hair", 1);
    std::shared_ptr<Catalogue> got;
    // The output comes in as a parameter because a coroutine keeps its parameters in its own
    // frame, whereas lambda captures would die with the temporary lambda at the end of this
    // statement.
    auto task = [](std::shared_ptr<Catalogue>& out) -> Task<> {
        auto handle = AssetLoader::LoadAssetAsync<Catalogue>("Items/Hair");
        co_await handle;
        out = handle.Result();
    }(got);
    // Latency 1 completes the handle in frame 2; the waiting task resumes in frame 3.
    Frames(2);
    EXPECT_FALSE(task.IsDone());
    Frames(1);
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_TRUE(got);
}
