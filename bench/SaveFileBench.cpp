// Saving and loading the player state of a long-running game (500 item states) through the
// save-file store. The atomic write of the same bytes is the reference: what is left above it is the
// cost of making and reading the JSON and the stream.
#include "engine/platform/Files.h"
#include "game/core/data/LocalData.h"
#include "studio/data/BinaryDataManager.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using Kelu::BinaryData::BinaryDataManager;

namespace {

// A player who has played every chapter and owns or has seen 500 wardrobe items.
Kelu::BinaryData::LocalData LongRunningPlayer() {
    // The player is built from constants, so the three benchmarks work on the same state. The
    // defaults go in first, so that the values set after them are the ones that stay.
    Kelu::BinaryData::LocalData state;
    state.SetupDefault();
    state.SetSessionCount(212);
    state.CurrencyData().SetCoin(48150);
    state.UserData().CurrentChapter = 9;
    GiftItemPvp gift;
    gift.Id = "dress-212";
    gift.countUnlock = 2;
    state.UserData().GiftPvpData = gift;
    // One index runs over both lists, so StoryItems needs at least as many slots as LobbyItems.
    // Slot 4 becomes item-104 in the lobby and item-304 in the story.
    for (size_t slot = 0; slot < state.UserData().LobbyItems.size(); ++slot) {
        state.UserData().LobbyItems[slot].Id = "item-" + std::to_string(100 + slot);
        state.UserData().StoryItems[slot].Id = slot % 3 == 0 ? "" : "item-" + std::to_string(300 + slot);
    }
    const char* categories[] = {"hair", "shirt", "pants", "shoes", "dress", "bag", "hat", "earring"};
    for (int i = 0; i < 500; ++i) {
        // Item 10 becomes pants-510: category 10 % 8 = 2, number 500 + 10. The running number
        // keeps the ids distinct.
        auto item = std::make_shared<ItemStateData>(std::string(categories[i % 8]) + "-" + std::to_string(500 + i));
        // Every third item stays locked, 167 of the 500, so the saved list holds both states.
        item->IsUnlocked = i % 3 != 0;
        state.UnlockedItems().push_back(item);
    }
    return state;
}

// Owns a uniquely named folder and deletes it with its contents when the benchmark function
// returns. Copying is off because two owners would delete the same folder.
class TempFolder {
public:
    TempFolder() {
        // mkdtemp replaces the six X in place, so it needs a writable string. The path is set only
        // once the folder exists.
        std::string pattern = (std::filesystem::temp_directory_path() / "dressup-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data())) path = pattern;
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder() {
        // With an error_code, a failed delete is reported there and not thrown out of the
        // destructor.
        std::error_code ignored;
        if (!path.empty()) std::filesystem::remove_all(path, ignored);
    }
    std::string path;
};

void BM_SaveData(benchmark::State& state) {
    TempFolder folder;
    const Kelu::BinaryData::LocalData player = LongRunningPlayer();
    for (auto _ : state)
        if (!BinaryDataManager::SaveData(player, "data.varnu", folder.path))
            state.SkipWithError("save failed");
    // Read after the timed loop. A file that cannot be read counts as 0 bytes.
    state.counters["file_bytes"] =
        static_cast<double>(engine::Files::ReadAllBytes(folder.path + "/data.varnu")
                                .value_or(std::vector<unsigned char>{})
                                .size());
}
BENCHMARK(BM_SaveData)->Unit(benchmark::kMicrosecond);

void BM_LoadData(benchmark::State& state) {
    TempFolder folder;
    // Saved once before the loop, so only loading is timed. An error set here keeps the loop from
    // running.
    if (!BinaryDataManager::SaveData(LongRunningPlayer(), "data.varnu", folder.path))
        state.SkipWithError("save failed");
    for (auto _ : state) {
        auto loaded = BinaryDataManager::LoadData<Kelu::BinaryData::LocalData>("data.varnu", folder.path);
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
    // The bytes come from a finished save, so the size written below matches what SaveData leaves
    // on disk.
    const auto bytes = engine::Files::ReadAllBytes(path).value_or(std::vector<unsigned char>{});
    for (auto _ : state)
        if (!engine::Files::WriteAllBytesAtomic(path, bytes)) state.SkipWithError("write failed");
}
BENCHMARK(BM_ReferenceAtomicWriteOfTheSameBytes)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
