/*
 * Requests sounds, music, strings and chapters through the managers the game uses and checks what
 * is played, returned or logged. A request names a table and an id: the table is loaded once and
 * then kept, the player's LanguageId picks the column and the id picks the entry. Sounds end up as
 * voices in AudioPlayer, which the helpers read back together with the mixer levels. Settings,
 * cached tables and the log are shared, so a test sets the language it needs and may load a table
 * beforehand to make the next request immediate.
 */
#include "engine/assets/AssetLoader.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/CatalogueContent.h"
#include "game/chapters/ChapterTemplates.h"
#include "game/audio/AudioSoManager.h"
#include "game/core/data/DataManager.h"
#include "game/core/data/PlayerStateContent.h"
#include "game/core/so/AudioSO.h"
#include "game/core/so/LocaleSO.h"
#include "game/locale/LocaleSoManager.h"
#include "game/so/ChaptersSO.h"
#include "studio/audio/AudioPlayer.h"
#include "support/EngineFixture.h"
#include "support/Outputs.h"

#include <optional>
#include <cmath>
#include <string>
#include <vector>

using namespace engine;
using Kelu::Audio::AudioPlayer;
using Kelu::BinaryData::DataManager;

namespace {

using testsupport::Audible;

// Looks only at whether the source runs, so it also lists voices on a muted channel, which Audible
// leaves out.
std::vector<std::string> Playing(const std::vector<std::shared_ptr<Kelu::Audio::Audio>>& voices) {
    std::vector<std::string> out;
    for (const auto& v : voices)
        if (v->Source()->IsPlaying()) out.push_back(v->NameClip());
    return out;
}

float Level(int channel, const char* parameter) {
    // Starts at 1, a level none of the checks expects, so a read that leaves it untouched cannot
    // pass for a real one.
    float db = 1;
    AudioPlayer::Instance().audioMixer[channel]->GetFloat(parameter, db);
    return db;
}

// Runs frames until the task is done, as a caller awaiting it would.
template <typename T> T Await(Task<T> task) {
    // Stops after ten frames, so a load that never ends cannot hang the test.
    for (int i = 0; i < 10 && !task.IsDone(); ++i)
        Engine::Step();
    return task.Result();
}

// The outer list holds one column per language, the inner one the strings by id.
std::shared_ptr<LocaleSO> Strings(std::vector<std::vector<std::string>> columns) {
    auto table = std::make_shared<LocaleSO>();
    for (auto& c : columns)
        table->stringList.push_back({std::move(c)});
    return table;
}

class CatalogueTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        game::RegisterPlayerStateContent();
        game::RegisterCatalogueContent();
    }
    // Both accessors go through the singleton on each call, so the fixture holds no reference from
    // one test to the next.
    static AudioSoManager& Audio() { return AudioSoManager::Instance(); }
    static SettingData& Settings() { return DataManager::Instance().LocalData().SettingData(); }
};

} // namespace

TEST_F(CatalogueTest, CachedTablePlaysWithinTheCallAndAnUncachedOneAfterItsLoad) {
    AssetLoader::SetLatency("Audios/Audio Others", 2);
    Audio().PlaySoundById(8, "Others");
    EXPECT_TRUE(Audible().empty());
    // These two frames are the latency set above; the voice is heard only in the frames after
    // them.
    Frames(2);
    EXPECT_TRUE(Audible().empty());
    Frames(2);
    EXPECT_EQ(Audible(), std::vector<std::string>{"Others 08 sound"});

    // The table is cached now: a second request stops the first voice and starts again at once.
    Audio().PlaySoundById(8, "Others");
    EXPECT_EQ(Playing(AudioPlayer::Instance().ListCurrentSound()),
              std::vector<std::string>{"Others 08 sound"});
    // No frame has passed since the second request, so a time of zero marks the fresh voice.
    EXPECT_EQ(AudioPlayer::Instance().ListCurrentSound()[0]->Source()->Time(), 0.0f);
    Audio().StopSoundsById(8, "Others");
    EXPECT_TRUE(Audible().empty());
}

TEST_F(CatalogueTest, VoiceLineEndsAfterItsClipsLength) {
    // The voice is real speech, a few seconds long.
    float length = Await(Audio().GetAudioLengthAsync(3, "0"));
    ASSERT_GT(length, 0.5f);
    ASSERT_LT(length, 10.0f);
    // Asking for the length has already loaded table "0", so the voice starts within this call and
    // the frame count begins here.
    Audio().PlaySoundById(3, "0");
    EXPECT_EQ(Audible(), std::vector<std::string>{"Chapter 0 line 3"});
    // Rounded up to whole frames: a clip of 2.34 s gives 24, so it still sounds after 23 frames
    // (2.3 s) and has ended after 24 (2.4 s).
    const int frames = static_cast<int>(std::ceil(length / 0.1f));
    Frames(frames - 1, 0.1f);
    EXPECT_EQ(Audible(), std::vector<std::string>{"Chapter 0 line 3"});
    Frames(1, 0.1f);
    EXPECT_TRUE(Audible().empty());
    // A finished voice also leaves the player's list; it does not stay there stopped.
    EXPECT_TRUE(AudioPlayer::Instance().ListCurrentSound().empty());
}

TEST_F(CatalogueTest, LevelsFollowTheSettingsInDecibels) {
    Settings().IsMusic = false;
    // The argument says whether the channel is to be heard, despite the method's name: false puts
    // music at -80 dB and true at -10 dB. The voices themselves keep running.
    Audio().StopMusics(Settings().IsMusic);
    Audio().StopSounds(Settings().IsSound);
    // Loads the table first, so that the music below starts within its call.
    Await(Audio().GetAudioClipByIdAsync(0, "Others"));
    Audio().PlayMusicById(0, "Others");
    EXPECT_EQ(Level(1, "MusicVol"), -80);
    EXPECT_EQ(Level(0, "SoundVol"), 0);
    EXPECT_EQ(Playing(AudioPlayer::Instance().ListCurrentMusic()),
              std::vector<std::string>{"Others 00 lobby music"});
    // The music is playing, as checked above, but at -80 dB it does not count as audible.
    EXPECT_TRUE(Audible().empty());

    Audio().StopMusics(true);
    EXPECT_EQ(Level(1, "MusicVol"), -10);
    EXPECT_EQ(Audible(), std::vector<std::string>{"Others 00 lobby music"});
    Audio().StopMusics(false);
    EXPECT_EQ(Level(1, "MusicVol"), -80);
    Audio().StopSounds(false);
    EXPECT_EQ(Level(0, "SoundVol"), -80);
    // Lobby music loops: it is still there long after its clip's length.
    Frames(3, 5.0f);
    // Fifteen seconds have passed against a clip of 4 s. The channel is muted again, so this has
    // to ask what plays, not what is audible.
    EXPECT_EQ(Playing(AudioPlayer::Instance().ListCurrentMusic()),
              std::vector<std::string>{"Others 00 lobby music"});
}

TEST_F(CatalogueTest, MissingTableIsOneErrorAndOneWarningPerRequest) {
    // A table no chapter has.
    for (int request = 1; request <= 2; ++request) {
        Audio().PlaySoundById(0, "42");
        Frames(3);
        // The counts rise to 1 and then 2: a failed load is not remembered, so each request tries
        // again and complains once more.
        EXPECT_EQ(Debug::Count(LogLevel::Error, "Failed to load asset at Audios/Audio 42"), request);
        EXPECT_EQ(Debug::Count(LogLevel::Warning, "Audio clip with id 0 for chapter 42 failed to load."),
                  request);
    }
    // Callers get a plain value for a missing table, zero for a length and an empty optional for a
    // string.
    EXPECT_EQ(Await(Audio().GetAudioLengthAsync(0, "42")), 0.0f);
    EXPECT_EQ(Await(LocaleSoManager::Instance().GetStringLocaleByNameAndIdAsync("42", 0)), std::nullopt);
    EXPECT_TRUE(Debug::Contains(LogLevel::Warning, "LocaleSO with name 42 failed to load."));
    EXPECT_TRUE(Audible().empty());
}

TEST_F(CatalogueTest, StringComesFromThePlayersLanguageColumn) {
    AssetLoader::RegisterAsset("Locales/Locale3", Strings({{"a", "b", "c", "d", "e", "sixth"}, {"A", "B"}}));
    auto& locale = LocaleSoManager::Instance();
    // Ids count from zero, so 5 is the sixth string of the first column.
    EXPECT_EQ(Await(locale.GetStringLocaleByNameAndIdAsync("3", 5)), "sixth");
    EXPECT_EQ(Await(locale.GetStringLocaleByNameAndIdAsync("0", 0)),
              "Ta-da! Here I am, all cut out and ready.");
    // The language is read at each request, so the table already cached answers from its other
    // column.
    Settings().LanguageId = 1;
    EXPECT_EQ(Await(locale.GetStringLocaleByNameAndIdAsync("3", 1)), "B");
}

TEST_F(CatalogueTest, IndexOutsideATableIsAWarningAndGivesNothing) {
    // One column with one string makes id 1 and column 1 the first ones outside.
    AssetLoader::RegisterAsset("Locales/Locale3", Strings({{"only"}}));
    struct Case {
        int language;
        int id;
        const char* warning;
    };
    // The Others table has 13 clips, ids 0 to 12, so 13 is the first past the end and -1 lies
    // before the start. The last case has a valid id but no such column.
    for (const Case& c : {Case{0, 13, "[AudioSO] There is no audio clip with id 13."},
                          Case{0, -1, "[AudioSO] There is no audio clip with id -1."},
                          Case{2, 0, "[AudioSO] Audio Others has no language column 2."}}) {
        // Clears the log, so that a warning from an earlier case cannot satisfy this one.
        Debug::Reset();
        Settings().LanguageId = c.language;
        EXPECT_EQ(Await(Audio().GetAudioClipByIdAsync(c.id, "Others")), nullptr) << c.warning;
        EXPECT_TRUE(Debug::Contains(LogLevel::Warning, c.warning)) << c.warning;
        // The table is cached by the await above, so a voice started by mistake would be in the
        // list at once.
        Audio().PlaySoundById(c.id, "Others");
        EXPECT_TRUE(AudioPlayer::Instance().ListCurrentSound().empty());
    }
    Settings().LanguageId = 0;
    EXPECT_EQ(Await(LocaleSoManager::Instance().GetStringLocaleByNameAndIdAsync("3", 1)), std::nullopt);
    EXPECT_TRUE(Debug::Contains(LogLevel::Warning, "[LocaleSO] There is no string with id 1."));
    // Column 1 is missing while id 0 would be valid, the reverse of the check before, so each
    // bound is tested alone.
    Settings().LanguageId = 1;
    EXPECT_EQ(Await(LocaleSoManager::Instance().GetStringLocaleByNameAndIdAsync("3", 0)), std::nullopt);
    EXPECT_TRUE(Debug::Contains(LogLevel::Warning, "[LocaleSO] Locale3 has no language column 1."));
}

TEST_F(CatalogueTest, ChapterCloneGoesUnderItsParent) {
    Resources::RegisterTemplate("Chapter 0",
                                [](GameObject& root) { GameObject::Create("Start", root.GetTransform()); });
    // The order matters: the small template is registered first, then the catalogue is dropped and
    // registered anew, so that chapter 0 leads to the template above.
    Resources::Unregister(ChaptersSO::AssetName);
    game::RegisterCatalogueContent();
    auto* holder = GameObject::Create("ChapterController")->GetTransform();
    ChaptersSO& chapters = ChaptersSO::Instance();
    // The catalogue names "Chapter 0" onwards, one after another.
    const int count = chapters.GetNumberOfChapter();
    EXPECT_GE(count, 3);
    chapters.InstantiateChapter(holder, 0);
    ASSERT_EQ(holder->ChildCount(), 1);
    EXPECT_EQ(holder->GetChild(0)->GetGameObject()->Name(), "Chapter 0(Clone)");
    EXPECT_EQ(holder->GetChild(0)->ChildCount(), 1);
    // The count itself is the first index past the end; it must warn and leave the parent's
    // children as they were.
    chapters.InstantiateChapter(holder, count);
    EXPECT_EQ(holder->ChildCount(), 1);
    EXPECT_TRUE(Debug::Contains(LogLevel::Warning,
                                "[ChaptersSO] There is no chapter template " + std::to_string(count) + "."));
    // Puts the real chapter templates back in place of the small one registered above.
    game::RegisterChapterContent();
}
