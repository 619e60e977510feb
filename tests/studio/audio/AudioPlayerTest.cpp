/*
 * Drives the audio player through its play, stop and volume calls and checks its voice lists,
 * pool, callbacks and log lines. Time moves by hand through Frames(count, seconds per frame), so
 * the end of a clip falls on a known frame. The fixture registers a template and a settings asset,
 * and the first Player() call in a test builds the player from them, so a test that changes what
 * is registered must do so before that call. A playing clip holds a voice in the sound or the
 * music list; when it ends or is stopped, the voice goes back to the pool for reuse.
 */
#include "studio/loadscene/LoadSceneManager.h"
#include "studio/audio/AudioPlayer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "studio/common/DDOL.h"
#include "support/EngineFixture.h"
#include "support/Outputs.h"

#include <string>
#include <vector>

using namespace engine;
using Kelu::Audio::AudioPlayer;
using Kelu::Audio::AudioSetting;

namespace {

// Kept at namespace level because the template builder below captures nothing and reads the mixer
// when the player is built.
std::shared_ptr<AudioMixer> mixer;

class AudioPlayerTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        mixer = AudioMixer::Create("Mixer");
        mixer->AddGroup("Sound", "SoundVol");
        mixer->AddGroup("Music", "MusicVol");
        Resources::RegisterTemplate(AudioPlayer::TemplateName, [](GameObject& root) {
            auto* player = root.AddComponent<AudioPlayer>();
            // Both arrays go by channel, sound first and music second. The two channels share one
            // mixer and differ by group, and the muted-channel test depends on this order.
            player->audioMixer = {mixer, mixer};
            player->audioMixerGroups = {mixer->FindGroup("Sound"), mixer->FindGroup("Music")};
        });
        Resources::Register(AudioSetting::AssetName, [] { return std::make_shared<AudioSetting>(); });
    }
    void TearDown() override {
        // The engine goes down first, while the templates and the mixer its objects were built
        // from still exist.
        EngineTest::TearDown();
        Resources::Unregister(AudioPlayer::TemplateName);
        Resources::Unregister(AudioSetting::AssetName);
        mixer.reset();
    }

    static AudioPlayer& Player() { return AudioPlayer::Instance(); }
    static std::vector<std::string> Names(const std::vector<std::shared_ptr<Kelu::Audio::Audio>>& voices) {
        std::vector<std::string> out;
        for (const auto& v : voices)
            out.push_back(v->NameClip());
        return out;
    }
    // Unlike the player's own lists, this leaves out a voice whose group is turned down, even
    // though it is still playing.
    static std::vector<std::string> Audible() { return testsupport::Audible(); }

    // The length fixes the timing in the tests: 1.5 s is 90 frames of 1/60 s.
    std::shared_ptr<AudioClip> voice = AudioClip::Create("voice", 1.5f);
    std::shared_ptr<AudioClip> song = AudioClip::Create("song", 30);
};

} // namespace

TEST_F(AudioPlayerTest, MadeOnceUnderThePersistentRootAndKeptAcrossScenes) {
    AudioPlayer& player = Player();
    EXPECT_EQ(player.GetGameObject()->Parent(), Kelu::Common::DDOL::Instance().GetGameObject());
    EXPECT_TRUE(player.Setting()->IsStopSoundOnLoadScene());
    SceneManager::RegisterScene("Other", [](Scene&) {});
    testsupport::LoadSceneNow("Other");
    EXPECT_EQ(&Player(), &player);
}

TEST_F(AudioPlayerTest, MissingTemplateIsAnErrorAndANullReference) {
    // This must come before the first Player() call; once the player exists, the template would no
    // longer be needed.
    Resources::Unregister(AudioPlayer::TemplateName);
    EXPECT_THROW(Player(), NullReferenceException);
    EXPECT_TRUE(
        Debug::Contains(LogLevel::Error, "[AudioPlayer] \"Audio player\" is not in the resource folder."));
}

TEST_F(AudioPlayerTest, VoiceLineEndsAfterItsLengthAndIsBackInThePoolBeforeOnDone) {
    int done = 0;
    size_t idleWhenDone = 0;
    // Judging by the tests here, the arguments after the clip are: loop, clear the channel first,
    // the done callback, ignore the call if the clip already plays, and allow stacking.
    Player().PlaySound(voice, false, false, [&] {
        ++done;
        idleWhenDone = Player().ListAvailableAud().size();
    });
    EXPECT_EQ(Audible(), std::vector<std::string>{"voice"});
    // 89 frames make about 1.483 s, just short of 1.5 s; the one further frame below reaches the
    // end.
    Frames(89, 1.0f / 60);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(Names(Player().ListCurrentSound()), std::vector<std::string>{"voice"});
    Frames(1, 1.0f / 60);
    EXPECT_EQ(done, 1);
    // Measured inside the callback: the voice is already idle by then, so a callback that plays
    // another clip can reuse it.
    EXPECT_EQ(idleWhenDone, 1u);
    EXPECT_TRUE(Player().ListCurrentSound().empty());
    EXPECT_TRUE(Audible().empty());
    EXPECT_FALSE(Player().ListAvailableAud().front()->Corou());
}

TEST_F(AudioPlayerTest, SameClipReplacesTheOldVoiceUnlessItMayStack) {
    int firstDone = 0, secondDone = 0;
    Player().PlaySound(voice, false, false, [&] { ++firstDone; });
    Player().PlaySound(voice, false, false, [&] { ++secondDone; });
    EXPECT_EQ(Names(Player().ListCurrentSound()), std::vector<std::string>{"voice"});
    // One voice playing and one idle means two were made: the second call did not take over the
    // voice it displaced.
    EXPECT_EQ(Player().ListAvailableAud().size(), 1u);
    Frames(1, 2.0f);
    // A replaced voice drops its callback for good, even after its clip's length has passed.
    EXPECT_EQ(firstDone, 0);
    EXPECT_EQ(secondDone, 1);

    Player().PlaySound(voice);
    Player().PlaySound(voice, false, false, {}, false, true);
    EXPECT_EQ(Names(Player().ListCurrentSound()), (std::vector<std::string>{"voice", "voice"}));
    EXPECT_EQ(Audible().size(), 2u);
}

TEST_F(AudioPlayerTest, IgnoreIfPlayingLooksOnlyAtItsOwnChannel) {
    int done = 0;
    Player().PlaySound(voice, true);
    Player().PlaySound(
        voice, false, false, [&] { ++done; }, true);
    EXPECT_EQ(Player().ListCurrentSound().size(), 1u);
    // The ignored call neither took a voice nor left one idle, and its callback is dropped, so it
    // adds nothing to the count at the end.
    EXPECT_TRUE(Player().ListAvailableAud().empty());

    Player().PlayMusic(
        voice, false, false, [&] { ++done; }, true);
    EXPECT_EQ(Names(Player().ListCurrentMusic()), std::vector<std::string>{"voice"});

    // Clearing the channel comes first, so the new clip always plays.
    Player().PlaySound(
        voice, false, true, [&] { ++done; }, true);
    EXPECT_EQ(Player().ListCurrentSound().size(), 1u);
    // The first voice was looped, so a source that does not loop shows that the new clip took its
    // place.
    EXPECT_FALSE(Player().ListCurrentSound()[0]->Source()->Loop());
    Frames(1, 2.0f);
    // One from the music voice and one from the sound played after clearing; the ignored call
    // would have made it three.
    EXPECT_EQ(done, 2);
}

TEST_F(AudioPlayerTest, LoopedClipNeverEndsUntilStoppedByNameClipOrChannel) {
    struct Case {
        const char* how;
        std::function<void()> stop;
    };
    // The same player serves all three cases, so the later ones also play on a voice that an
    // earlier stop gave back.
    for (const Case& c : {Case{"name", [] { Player().StopMusic("song"); }},
                          Case{"clip", [this] { Player().StopMusic(song); }},
                          Case{"channel", [] { Player().StopMusicList(); }}}) {
        int done = 0;
        Player().PlayMusic(song, true, false, [&] { ++done; });
        // Four steps of 30 s, each a full length of the song, would have ended a clip that does
        // not loop.
        Frames(4, 30.0f);
        EXPECT_EQ(Names(Player().ListCurrentMusic()), std::vector<std::string>{"song"}) << c.how;
        c.stop();
        EXPECT_TRUE(Player().ListCurrentMusic().empty()) << c.how;
        EXPECT_TRUE(Audible().empty()) << c.how;
        Frames(1, 30.0f);
        EXPECT_EQ(done, 0) << c.how;
    }
}

TEST_F(AudioPlayerTest, StoppingASoundByNameLeavesMusicOfThatName) {
    Player().PlaySound(song, true);
    Player().PlayMusic(song, true);
    Player().StopSound("song");
    EXPECT_TRUE(Player().ListCurrentSound().empty());
    EXPECT_EQ(Names(Player().ListCurrentMusic()), std::vector<std::string>{"song"});
    // Stopping a name that is not playing changes nothing.
    Player().StopSound("nothing");
    EXPECT_EQ(Audible(), std::vector<std::string>{"song"});
}

// The pool is first in, first out: "c" is stopped before "a", so the next two plays get vc and
// then va.
TEST_F(AudioPlayerTest, VoicesAreReusedInTheOrderTheyCameBack) {
    auto a = AudioClip::Create("a", 1), b = AudioClip::Create("b", 2), c = AudioClip::Create("c", 3);
    Player().PlaySound(a);
    Player().PlaySound(b);
    Player().PlaySound(c);
    const auto voiceOf = [](const std::string& name) {
        for (const auto& v : Player().ListCurrentSound())
            if (v->NameClip() == name) return v;
        return std::shared_ptr<Kelu::Audio::Audio>();
    };
    // Taken before the stops, because the lookup goes through the playing list and would return
    // null afterwards.
    auto va = voiceOf("a"), vb = voiceOf("b"), vc = voiceOf("c");
    Player().StopSound("c");
    Player().StopSound("a");
    EXPECT_EQ(Player().ListAvailableAud(), (std::vector<std::shared_ptr<Kelu::Audio::Audio>>{vc, va}));
    Player().PlaySound(b, false, false, {}, false, true);
    Player().PlaySound(b, false, false, {}, false, true);
    // "b" kept index 0 when the others left, and new voices are added at the end of the list.
    EXPECT_EQ(Player().ListCurrentSound()[1], vc);
    EXPECT_EQ(Player().ListCurrentSound()[2], va);
    EXPECT_EQ(Player().GetGameObject()->GetComponents<AudioSource>().size(), 3u);
    Player().PlaySound(b, false, false, {}, false, true);
    // With the pool empty again, a fourth voice is made, and with it a fourth source on the
    // player's object.
    EXPECT_EQ(Player().GetGameObject()->GetComponents<AudioSource>().size(), 4u);
}

TEST_F(AudioPlayerTest, MutedChannelPlaysOnAndEndsOnTime) {
    int done = 0;
    Player().ChangeSoundVol(-80);
    Player().ChangeMusicVol(-10);
    float db = 0;
    // The decibel values reach the mixer parameters unchanged, sound and music each under their
    // own name.
    ASSERT_TRUE(mixer->GetFloat("SoundVol", db));
    EXPECT_EQ(db, -80);
    ASSERT_TRUE(mixer->GetFloat("MusicVol", db));
    EXPECT_EQ(db, -10);
    Player().PlaySound(voice, false, false, [&] { ++done; });
    Player().PlayMusic(song, true);
    EXPECT_EQ(Audible(), std::vector<std::string>{"song"});
    EXPECT_TRUE(Player().ListCurrentSound()[0]->Source()->IsPlaying());
    Frames(1, 1.5f);
    EXPECT_EQ(done, 1);
}

TEST_F(AudioPlayerTest, StoppedVoiceLosesItsWaitAndMissingClipPlaysNothing) {
    Player().PlaySound(voice);
    auto aud = Player().ListCurrentSound()[0];
    // The copied handle shows that the routine itself was stopped, not merely that the voice
    // forgot about it.
    RoutineHandle wait = aud->Corou();
    EXPECT_TRUE(wait.IsRunning());
    Player().StopSoundList();
    EXPECT_FALSE(aud->Corou());
    EXPECT_FALSE(wait.IsRunning());
    EXPECT_FALSE(aud->Source()->Clip());
    EXPECT_FALSE(aud->Source()->OutputAudioMixerGroup());

    Player().PlaySound(nullptr);
    Player().PlayMusic(nullptr);
    EXPECT_TRUE(Player().ListCurrentSound().empty());
    EXPECT_TRUE(Player().ListCurrentMusic().empty());
    // Counts the PlaySound wording alone, so the PlayMusic call must not log this same text.
    EXPECT_EQ(Debug::Count(LogLevel::Warning, "[AudioPlayer] PlaySound without a clip: nothing plays."), 1);
}

TEST_F(AudioPlayerTest, LeavingASceneClearsTheChannelsTheSettingsSay) {
    Player().PlaySound(voice, true);
    Player().PlayMusic(song, true);
    Player().Setting()->isStopMusicOnLoadScene = false;
    // Raises the event directly, without loading a scene. The sound flag keeps its default of
    // true, as the first test checks, so sound is cleared while music plays on.
    Kelu::Common::LoadSceneManager::BeforeExitScene.Invoke();
    EXPECT_TRUE(Player().ListCurrentSound().empty());
    EXPECT_EQ(Audible(), std::vector<std::string>{"song"});
}
