// Feeds arbitrary bytes to the preferences store as its file: reading any value must give a value or the
// fallback, and a write afterwards (which writes the whole store back) must work and be read back.
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "fuzz/FuzzSupport.h"

using engine::PlayerPrefs;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    engine::Application::SetPersistentDataPath(fuzz::Folder());
    std::filesystem::remove(fuzz::Folder() + "/prefs.json.damaged");
    fuzz::Put(fuzz::Folder() + "/prefs.json", data, size);
    PlayerPrefs::Reset();
    PlayerPrefs::GetInt("showInterByChapter", 1);
    PlayerPrefs::GetFloat("interstitialAd_Interval", 50);
    PlayerPrefs::GetString("bannerType", "admob");
    PlayerPrefs::HasKey("");
    PlayerPrefs::SetInt("fuzz", 7);
    PlayerPrefs::Reset();
    if (PlayerPrefs::GetInt("fuzz") != 7) fuzz::Fail("a value written over the fuzzed file did not read back");
    return 0;
}
