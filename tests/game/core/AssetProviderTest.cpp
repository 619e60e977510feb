/*
 * Tests the loading layer that turns a chapter or category into an asset key, loads it through
 * AssetLoader and keeps the result cached until it is unloaded. Requests return tasks that move on
 * only when a test lets frames pass, so a task that is done without frames was served from the
 * cache. RequestCount shows how many loads reached the loader and ReferenceCount how many handles
 * still hold an asset.
 */
#include "game/core/wrappers/AssetProvider.h"
#include "engine/assets/AssetLoader.h"
#include "engine/platform/Application.h"
#include "support/EngineFixture.h"

#include <functional>

using engine::AssetLoader;
using engine::Debug;
using engine::LogLevel;
using Kelu::Common::AssetManagement::AssetProvider;

namespace {
// Two empty types are enough, because only their difference matters, for the test that asks for a
// cached asset as the wrong type.
struct Catalogue : engine::DataAsset {};
struct VoiceTable : engine::DataAsset {};

// Request, then load and continuation: a load asked for between frames completes in the next
// frame and its awaiter resumes in the frame after.
constexpr int FramesToLoad = 2;
} // namespace

class AssetProviderTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The game's own content stays out of these tests.
        engine::Application::SetContentPath(dataDir.string());
        AssetLoader::RegisterAsset("Items/Hair", hair);
        AssetLoader::RegisterAsset("Locales/Locale3", std::make_shared<Catalogue>());
    }
    // Kept as a member so that tests can check that they get this very object back, not just some
    // catalogue.
    std::shared_ptr<Catalogue> hair = std::make_shared<Catalogue>();
};

TEST_F(AssetProviderTest, ASecondRequestAfterTheFirstCompletedIsServedAtOnceFromTheCache) {
    auto first = AssetProvider::LoadItemByCategoryAsync<Catalogue>("Hair");
    EXPECT_FALSE(first.IsDone());
    Frames(FramesToLoad);
    ASSERT_TRUE(first.IsCompletedSuccessfully());
    EXPECT_EQ(first.Result(), hair);

    // No frames pass between this request and the check, so the result can only come from the
    // cache.
    auto second = AssetProvider::LoadItemByCategoryAsync<Catalogue>("Hair");
    ASSERT_TRUE(second.IsCompletedSuccessfully());
    EXPECT_EQ(second.Result(), hair);
    EXPECT_EQ(AssetLoader::RequestCount("Items/Hair"), 1);
}

// The cache is filled when a load completes, not when it starts, so a second request made in
// between loads again. Both callers get the asset, but the surplus handle must be given up, or a
// single unload would leave the asset held.
TEST_F(AssetProviderTest, OverlappingRequestsEachLoadAndLeaveOneHandleHoldingTheAsset) {
    AssetLoader::SetLatency("Items/Hair", 1);
    auto warmUp = AssetProvider::LoadItemByCategoryAsync<Catalogue>("Hair");
    Frames(1);
    auto character = AssetProvider::LoadItemByCategoryAsync<Catalogue>("Hair");
    // With a latency of 1 a load takes 2 + 1 = 3 frames. The first request had one frame before
    // the second began, so three more finish both.
    Frames(FramesToLoad + 1);
    ASSERT_TRUE(warmUp.IsCompletedSuccessfully() && character.IsCompletedSuccessfully());
    EXPECT_EQ(warmUp.Result(), hair);
    EXPECT_EQ(character.Result(), hair);
    EXPECT_EQ(AssetLoader::RequestCount("Items/Hair"), 2);
    EXPECT_EQ(AssetLoader::ReferenceCount("Items/Hair"), 1);

    AssetProvider::UnloadAsset("Items/Hair");
    EXPECT_EQ(AssetLoader::ReferenceCount("Items/Hair"), 0);
}

TEST_F(AssetProviderTest, TheTypedLoadsBuildTheirKeys) {
    struct Case {
        std::function<engine::Task<std::shared_ptr<Catalogue>>()> load;
        const char* key;
    };
    // The audio keys have a space before the chapter and the locale keys do not. The chapter is
    // text, so a word such as Others works as well as a number.
    const Case cases[] = {
        {[] { return AssetProvider::LoadAudioByChapterAsync<Catalogue>("3"); }, "Audios/Audio 3"},
        {[] { return AssetProvider::LoadAudioByChapterAsync<Catalogue>("Others"); }, "Audios/Audio Others"},
        {[] { return AssetProvider::LoadLocaleByChapterAsync<Catalogue>("3"); }, "Locales/Locale3"},
        {[] { return AssetProvider::LoadItemByCategoryAsync<Catalogue>("MakeUp"); }, "Items/MakeUp"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        AssetLoader::RegisterAsset(c.key, std::make_shared<Catalogue>());
        auto task = c.load();
        Frames(FramesToLoad);
        ASSERT_TRUE(task.IsCompletedSuccessfully());
        EXPECT_TRUE(task.Result());
        EXPECT_EQ(AssetLoader::RequestCount(c.key), 1);
    }
}

TEST_F(AssetProviderTest, AFailedLoadLogsGivesNoneAndIsTriedAgainNextTime) {
    struct Case {
        const char* category;
        std::function<void()> arrange;
    };
    // Two ways to fail, a key that was never registered and a registered one forced to fail, must
    // look the same to the caller.
    const Case cases[] = {
        {"Nothing", [] {}},
        {"Shoes",
         [] {
             AssetLoader::RegisterAsset("Items/Shoes", std::make_shared<Catalogue>());
             AssetLoader::SetFailure("Items/Shoes", true);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.category);
        c.arrange();
        std::string message = std::string("Failed to load asset at Items/") + c.category;
        // A failed load completes normally with a null result, so callers must check for null
        // instead of expecting an exception. Nothing is cached: the second attempt logs a second
        // error and makes a second request.
        for (int attempt = 1; attempt <= 2; ++attempt) {
            auto task = AssetProvider::LoadItemByCategoryAsync<Catalogue>(c.category);
            Frames(FramesToLoad);
            ASSERT_TRUE(task.IsCompletedSuccessfully());
            EXPECT_EQ(task.Result(), nullptr);
            EXPECT_EQ(Debug::Count(LogLevel::Error, message), attempt);
        }
        EXPECT_EQ(AssetLoader::RequestCount(std::string("Items/") + c.category), 2);
    }
}

TEST_F(AssetProviderTest, LatencyDelaysTheResult) {
    AssetLoader::SetLatency("Items/Hair", 3);
    auto task = AssetProvider::LoadItemByCategoryAsync<Catalogue>("Hair");
    // A latency of 3 makes 2 + 3 = 5 frames. After four the task is still open, and the fifth
    // completes it.
    Frames(FramesToLoad + 2);
    EXPECT_FALSE(task.IsDone());
    Frames(1);
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(task.Result(), hair);
}

TEST_F(AssetProviderTest, AReleasedKeyLoadsAfreshAndReleasingAnUncachedKeyDoesNothing) {
    auto strings = AssetProvider::LoadLocaleByChapterAsync<Catalogue>("3");
    auto items = AssetProvider::LoadItemByCategoryAsync<Catalogue>("Hair");
    Frames(FramesToLoad);
    // This key was never loaded, so the call must leave the two cached assets alone.
    AssetProvider::UnloadAsset("Locales/Locale7");
    AssetProvider::UnloadAsset("Locales/Locale3");
    EXPECT_EQ(AssetLoader::ReferenceCount("Locales/Locale3"), 0);
    EXPECT_EQ(AssetLoader::ReferenceCount("Items/Hair"), 1);

    // The released key has to load again and takes its frames, while the hair catalogue is still
    // cached and answers at once.
    auto again = AssetProvider::LoadLocaleByChapterAsync<Catalogue>("3");
    EXPECT_FALSE(again.IsDone());
    Frames(FramesToLoad);
    EXPECT_TRUE(again.Result());
    EXPECT_EQ(AssetLoader::RequestCount("Locales/Locale3"), 2);
    EXPECT_TRUE(AssetProvider::LoadItemByCategoryAsync<Catalogue>("Hair").IsDone());
}

TEST_F(AssetProviderTest, ACachedKeyAskedForAsAnotherTypeFailsTheTask) {
    auto items = AssetProvider::LoadItemByCategoryAsync<Catalogue>("Hair");
    Frames(FramesToLoad);
    // The type clash is found in the cache, so the task has failed before a frame passes. The
    // exception is kept in the task and is thrown when Result is read.
    auto wrong = AssetProvider::LoadItemByCategoryAsync<VoiceTable>("Hair");
    ASSERT_TRUE(wrong.IsFaulted());
    EXPECT_THROW(wrong.Result(), engine::InvalidCastException);
}

TEST_F(AssetProviderTest, AFolderLoadsAsOneCachedList) {
    AssetLoader::RegisterAsset("Audios/Audio 0", std::make_shared<Catalogue>());
    AssetLoader::RegisterAsset("Audios/Audio 1", std::make_shared<Catalogue>());
    // The folder name is itself the cache key, so the second call adds no request. Unloading the
    // list releases the assets inside it too.
    auto first = AssetProvider::LoadAllAsync<Catalogue>("Audios");
    Frames(FramesToLoad);
    ASSERT_TRUE(first.IsCompletedSuccessfully());
    ASSERT_TRUE(first.Result().has_value());
    EXPECT_EQ(first.Result()->size(), 2u);
    auto second = AssetProvider::LoadAllAsync<Catalogue>("Audios");
    ASSERT_TRUE(second.IsCompletedSuccessfully());
    EXPECT_EQ(*second.Result(), *first.Result());
    EXPECT_EQ(AssetLoader::RequestCount("Audios"), 1);

    AssetProvider::UnloadAssetsArray("Audios");
    EXPECT_EQ(AssetLoader::ReferenceCount("Audios/Audio 0"), 0);

    auto missing = AssetProvider::LoadAllAsync<Catalogue>("Nowhere");
    Frames(FramesToLoad);
    ASSERT_TRUE(missing.IsCompletedSuccessfully());
    // A folder without assets gives no value at all, not an empty list, so has_value must be
    // checked before the list is used.
    EXPECT_FALSE(missing.Result().has_value());
    EXPECT_TRUE(Debug::Contains(LogLevel::Error, "Failed to load assets in folder Nowhere"));
}
