// Saving and loading a player state the size of a long-running game (500 item states) through the
// save-file store. The atomic write of the same bytes is the reference: what is left above it is the
// cost of making and reading the JSON and the stream.
#include "engine/platform/Files.h"
#include "studio/data/BinaryDataManager.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using Kelu::BinaryData::BinaryDataManager;
using Kelu::Common::JsonFields;

namespace {

struct ItemState {
    std::string ItemId;
    bool IsUnlocked = false;
    void Fields(JsonFields& f) {
        f.Field("ItemId", ItemId);
        f.Field("IsUnlocked", IsUnlocked);
    }
};

struct OutfitEntry {
    int Slot = 0;
    std::string Id;
    void Fields(JsonFields& f) {
        f.Field("Slot", Slot);
        f.Field("Id", Id);
    }
};

struct Gift {
    std::string Id;
    int countUnlock = 0;
    int Category = 0;
    void Fields(JsonFields& f) {
        f.Field("Id", Id);
        f.Field("countUnlock", countUnlock);
        f.Field("Category", Category);
    }
};

struct Progress {
    int CurrentChapter = 0, CharacterId = 0;
    bool IsNewChapter = false, IsRating = false, IsNewContentDesignHouse = false,
         IsCompleteFirtChapter = false;
    int PlayStoryCount = 1, PlayWorkCount = 1, StoryDuration = 0, WorkDuration = 0;
    bool IsSkipChat = false;
    std::optional<Gift> GiftPvpData;
    std::vector<OutfitEntry> LobbyItems, StoryItems;
    void Fields(JsonFields& f) {
        f.Field("CurrentChapter", CurrentChapter);
        f.Field("CharacterId", CharacterId);
        f.Field("IsNewChapter", IsNewChapter);
        f.Field("IsRating", IsRating);
        f.Field("IsNewContentDesignHouse", IsNewContentDesignHouse);
        f.Field("IsCompleteFirtChapter", IsCompleteFirtChapter);
        f.Field("PlayStoryCount", PlayStoryCount);
        f.Field("PlayWorkCount", PlayWorkCount);
        f.Field("StoryDuration", StoryDuration);
        f.Field("WorkDuration", WorkDuration);
        f.Field("IsSkipChat", IsSkipChat);
        f.Field("GiftPvpData", GiftPvpData);
        f.Field("LobbyItems", LobbyItems);
        f.Field("StoryItems", StoryItems);
    }
};

struct Coins {
    int coin = 100;
    void Fields(JsonFields& f) { f.Field("coin", coin); }
};

struct Settings {
    bool IsMusic = true, IsSound = true, IsVibrate = true;
    int LanguageId = 0;
    void Fields(JsonFields& f) {
        f.Field("IsMusic", IsMusic);
        f.Field("IsSound", IsSound);
        f.Field("IsVibrate", IsVibrate);
        f.Field("LanguageId", LanguageId);
    }
};

struct Daily {
    int CurrentReward = 0, CurrentDay = 0;
    void Fields(JsonFields& f) {
        f.Field("CurrentReward", CurrentReward);
        f.Field("CurrentDay", CurrentDay);
    }
};

class PlayerState : public Kelu::BinaryData::BinaryData {
public:
    int sessionCount = 0;
    Coins currencyData;
    Progress userData;
    Settings settingData;
    Daily dailyRewardData;
    std::vector<ItemState> unlockedItems;

    void SetupDefault() override {}
    void Fields(JsonFields& f) {
        f.Field("sessionCount", sessionCount);
        f.Field("currencyData", currencyData);
        f.Field("userData", userData);
        f.Field("settingData", settingData);
        f.Field("dailyRewardData", dailyRewardData);
        f.Field("unlockedItems", unlockedItems);
    }
};

PlayerState LongRunningPlayer() {
    PlayerState state;
    state.sessionCount = 212;
    state.currencyData.coin = 48250;
    state.userData.CurrentChapter = 9;
    state.userData.PlayStoryCount = 3;
    state.userData.PlayWorkCount = 57;
    state.userData.GiftPvpData = Gift{"dress-212", 2, 4};
    for (int slot = 0; slot < 21; ++slot) {
        state.userData.LobbyItems.push_back({slot, "item-" + std::to_string(100 + slot)});
        state.userData.StoryItems.push_back(
            {slot, slot % 3 == 0 ? "" : "item-" + std::to_string(300 + slot)});
    }
    const char* categories[] = {"hair", "shirt", "pants", "shoes", "dress", "bag", "hat", "earring"};
    for (int i = 0; i < 500; ++i)
        state.unlockedItems.push_back(
            {std::string(categories[i % 8]) + "-" + std::to_string(500 + i), i % 3 != 0});
    return state;
}

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "dressup-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data())) path = pattern;
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder() {
        std::error_code ignored;
        if (!path.empty()) std::filesystem::remove_all(path, ignored);
    }
    std::string path;
};

void BM_SaveData(benchmark::State& state) {
    TempFolder folder;
    const PlayerState player = LongRunningPlayer();
    for (auto _ : state)
        if (!BinaryDataManager::SaveData(player, "data.varnu", folder.path))
            state.SkipWithError("save failed");
    state.counters["file_bytes"] =
        static_cast<double>(engine::Files::ReadAllBytes(folder.path + "/data.varnu")
                                .value_or(std::vector<unsigned char>{})
                                .size());
}
BENCHMARK(BM_SaveData)->Unit(benchmark::kMicrosecond);

void BM_LoadData(benchmark::State& state) {
    TempFolder folder;
    if (!BinaryDataManager::SaveData(LongRunningPlayer(), "data.varnu", folder.path))
        state.SkipWithError("save failed");
    for (auto _ : state) {
        auto loaded = BinaryDataManager::LoadData<PlayerState>("data.varnu", folder.path);
        if (loaded.status != Kelu::BinaryData::LoadStatus::Loaded) state.SkipWithError(loaded.reason.c_str());
        benchmark::DoNotOptimize(loaded);
    }
}
BENCHMARK(BM_LoadData)->Unit(benchmark::kMicrosecond);

void BM_ReferenceAtomicWriteOfTheSameBytes(benchmark::State& state) {
    TempFolder folder;
    const std::string path = folder.path + "/data.varnu";
    if (!BinaryDataManager::SaveData(LongRunningPlayer(), "data.varnu", folder.path))
        state.SkipWithError("save failed");
    const auto bytes = engine::Files::ReadAllBytes(path).value_or(std::vector<unsigned char>{});
    for (auto _ : state)
        if (!engine::Files::WriteAllBytesAtomic(path, bytes)) state.SkipWithError("write failed");
}
BENCHMARK(BM_ReferenceAtomicWriteOfTheSameBytes)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
