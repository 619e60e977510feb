/*
 * Plays the game scene from the lobby into story chapters and work mode and back, checking which
 * chapter object is alive at each moment. Tests act through button taps or game events and then
 * step the engine's clock, because a chapter is created or replaced at the covered moment of a
 * fade and not at the tap. Finishing a chapter advances the saved number first; the next-chapter
 * event or a new story start then creates the chapter that number names. Settings that the scene
 * reads at its start are changed in the Before() hook.
 */
#include "game/GameManager.h"
#include "engine/assets/AssetLoader.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "game/audio/AudioSoManager.h"
#include "game/core/events/EventManager.h"
#include "game/core/so/AudioSO.h"
#include "game/core/so/LocaleSO.h"
#include "game/core/wrappers/AssetProvider.h"
#include "game/story/ChapterController.h"
#include "game/support/GamePlayFixture.h"
#include "studio/audio/AudioPlayer.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using namespace gameplaytest;

// Reads the level of the music channel, which is mixer 1. In these tests it is -10 with music on
// and -80 with music off.
float MusicDb() {
    float db = 0;
    Kelu::Audio::AudioPlayer::Instance().audioMixer[1]->GetFloat("MusicVol", db);
    return db;
}

// Separates a silent clip from one that is not playing: a playing voice at zero volume gives 0,
// while no playing voice with that clip gives no value.
std::optional<float> MusicGain(const std::string& clip) {
    for (const auto& voice : Kelu::Audio::AudioPlayer::Instance().ListCurrentMusic())
        if (auto* source = voice->Source(); source && source->IsPlaying() &&
                                                              source->Clip()->Name() == clip)
            return source->Gain();
    return std::nullopt;
}

class GameManagerTest : public GamePlayTest {
protected:
    static ChapterController& Chapters() { return *Manager().chapterController; }
    // The placeholder "(none)" keeps a missing chapter comparable as text, so a failed check
    // prints a readable name instead of reading a null pointer.
    static std::string LiveChapter() {
        GameObject* chapter = Chapters().CurrentChapter();
        return chapter ? chapter->Name() : "(none)";
    }
    // The story button, then the fade's 1 s to its covered moment.
    void StartStory() {
        // The daily reward opens by itself with the scene, so it is closed before the button
        // beneath it is tapped.
        CloseDailyReward();
        TapOn(Ui().storyModeBtn);
        StepSeconds(1.05f);
    }
    // Steps at 60 frames a second, so fades and delays run over many small frames instead of one
    // long jump.
    static void StepSeconds(float seconds) { Engine::StepSeconds(seconds, 1.0f / 60.0f); }
    static void Finish() { EventManager::TriggerEvent(GameEvents::UpdateFinishTime); }
};

TEST_F(GameManagerTest, TheSceneOpensOnTheLobbyWithTheDailyRewardMusicAndBanner) {
    EXPECT_TRUE(SceneManager::IsLoaded(SceneConst::DailyRewardScene));
    EXPECT_EQ(ads->bannerRequests, 1);
    EXPECT_FLOAT_EQ(MusicDb(), -10);
    EXPECT_TRUE(MusicGain("Others 00 lobby music").has_value());
    EXPECT_TRUE(Shown(Ui().lobby));
}

TEST_F(GameManagerTest, TheDailyRewardOpensAndIsLoggedAtEveryStartOfTheScene) {
    // The scene is loaded twice in one session. The popup and its log entry must come both times,
    // not just at the first start.
    for (int start = 0; start < 2; ++start) {
        testsupport::LoadSceneNow(SceneConst::GamePlayScene);
        Frames(3);
        EXPECT_TRUE(SceneManager::IsLoaded(SceneConst::DailyRewardScene));
        const Strings sent = Sent();
        EXPECT_TRUE(SentContains(sent, "popup_show {\"name\":\"daily_reward\",\"source\":\"auto_show\"}"))
            << ::testing::PrintToString(sent);
    }
}

class MusicOffTest : public GameManagerTest {
    // The flag is changed in the hook and not in the test body, so the scene already finds music
    // off when it starts the lobby clip.
    void Before() override { State().SettingData().IsMusic = false; }
};

TEST_F(MusicOffTest, TheLobbyMusicStartsSilentAndIsHeardOnceMusicIsOn) {
    EXPECT_FLOAT_EQ(MusicDb(), -80);
    ASSERT_TRUE(MusicGain("Others 00 lobby music").has_value());
    EXPECT_EQ(*MusicGain("Others 00 lobby music"), 0.0f);
    // Despite the name, this call with true makes the clip audible: the same voice goes from a
    // gain of 0 to more than 0 and is not stopped.
    AudioSoManager::Instance().StopMusics(true);
    EXPECT_GT(*MusicGain("Others 00 lobby music"), 0.0f);
}

TEST_F(GameManagerTest, FinishingAChapterAdvancesAndTheLastOneWrapsToTheNextPass) {
    struct Case {
        int chapter;
        int nextChapter;
        int passes;
    };
    // The catalogue has chapters 0 to 4. Chapter 3 moves on to 4 within the first pass, while
    // finishing 4 goes back to 0 and raises the pass count from 1 to 2.
    for (const Case& c : {Case{0, 1, 1}, Case{3, 4, 1}, Case{4, 0, 2}}) {
        SCOPED_TRACE(c.chapter);
        UserData& user = State().UserData();
        user.CurrentChapter = c.chapter;
        user.PlayStoryCount = 1;
        user.StoryDuration = 42;
        user.IsNewChapter = false;
        Sent();
        Finish();
        EXPECT_EQ(user.CurrentChapter, c.nextChapter);
        EXPECT_EQ(user.PlayStoryCount, c.passes);
        EXPECT_TRUE(user.IsNewChapter);
        // The finished chapter is remembered apart from the saved number, which by now already
        // points at the next one.
        EXPECT_EQ(Manager().tempChapterSelected, c.chapter);
        // The number of the chapter just finished, the pass count before any wrap, the seconds spent.
        EXPECT_TRUE(SentContains(Sent(), "chapter_finish {\"chapter\":" + std::to_string(c.chapter) +
                                             ",\"play_count\":1,\"duration\":42}"));
    }
}

TEST_F(GameManagerTest, TheStoryButtonCreatesTheCurrentChapterBehindTheFade) {
    State().UserData().CurrentChapter = 2;
    State().UserData().IsNewChapter = true;
    CloseDailyReward();
    TapOn(Ui().storyModeBtn);
    StepSeconds(0.9f);
    // At 0.9 s the fade has not yet covered the screen, so no chapter may exist; the next 0.15 s
    // carries it past the 1 s mark.
    EXPECT_EQ(LiveChapter(), "(none)");
    StepSeconds(0.15f);
    EXPECT_EQ(LiveChapter(), "Chapter 2(Clone)");
    // Creating the chapter clears the flag that finishing the previous one sets.
    EXPECT_FALSE(State().UserData().IsNewChapter);
}

// A damaged save may hold a chapter on either side of the catalogue; both start the first chapter.
TEST_F(GameManagerTest, AChapterNumberOutsideTheCatalogueStartsChapterZero) {
    // With five chapters, 5 is the first number past the end and -1 the first before the start; 99
    // and -40 lie far outside.
    for (int damaged : {5, 99, -1, -40}) {
        SCOPED_TRACE(damaged);
        State().UserData().CurrentChapter = damaged;
        EventManager::TriggerEvent(GameEvents::StartStoryMode);
        StepSeconds(1.05f);
        EXPECT_EQ(LiveChapter(), "Chapter 0(Clone)");
        // The saved number is repaired too, so later steps count on from 0 and not from the
        // damaged value.
        EXPECT_EQ(State().UserData().CurrentChapter, 0);
        // The lobby return removes the chapter, and one frame lets that take effect, so the next
        // number starts with no chapter on screen.
        EventManager::TriggerEvent(GameEvents::ShowLobby);
        Frames(1);
    }
}

TEST_F(GameManagerTest, NextReleasesTheFinishedChaptersTablesZoomsItAwayAndCreatesTheNext) {
    using Kelu::Common::AssetManagement::AssetProvider;
    State().UserData().CurrentChapter = 3;
    StartStory();
    GameObject* finished = Chapters().CurrentChapter();
    ASSERT_NE(finished, nullptr);
    // The two names are built differently: the audio name has a blank before the number and the
    // locale name has none.
    AssetLoader::RegisterAsset("Audios/Audio 3", std::make_shared<AudioSO>());
    AssetLoader::RegisterAsset("Locales/Locale3", std::make_shared<LocaleSO>());
    AssetProvider::LoadAudioByChapterAsync<AudioSO>("3").Forget();
    AssetProvider::LoadLocaleByChapterAsync<LocaleSO>("3").Forget();
    Frames(5);
    ASSERT_GT(AssetLoader::ReferenceCount("Audios/Audio 3"), 0);
    ASSERT_GT(AssetLoader::ReferenceCount("Locales/Locale3"), 0);
    // Finishing moves the saved number to 4 while the loaded tables belong to 3, so the release
    // that follows must go by the finished chapter.
    Finish();

    // The handle can still be asked whether the object is alive after it has been destroyed, which
    // the plain pointer cannot.
    Ref<GameObject> old(finished);
    EventManager::TriggerEvent(GameEvents::UpdateChapter);
    EXPECT_EQ(AssetLoader::ReferenceCount("Audios/Audio 3"), 0);
    EXPECT_EQ(AssetLoader::ReferenceCount("Locales/Locale3"), 0);
    // The finished chapter grows while the fade closes. At 0.45 s it is past 1.5 times its size
    // and still on; by 0.95 s it has reached 3 and is switched off but remains the current
    // chapter; at 1.05 s chapter 4 has replaced it.
    StepSeconds(0.45f);
    EXPECT_GT(old->GetTransform()->LocalScale().x, 1.5f);
    EXPECT_TRUE(old->ActiveSelf());
    StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(old->GetTransform()->LocalScale().x, 3);
    EXPECT_FALSE(old->ActiveSelf());
    EXPECT_EQ(LiveChapter(), "Chapter 3(Clone)");
    StepSeconds(0.1f);
    EXPECT_EQ(LiveChapter(), "Chapter 4(Clone)");
    EXPECT_FALSE(old.alive());
}

TEST_F(GameManagerTest, NextWithNoChapterOnScreenStillCreatesTheNextOne) {
    State().UserData().CurrentChapter = 1;
    StartStory();
    // Removes the chapter behind the flow's back, so the next step has nothing to zoom and must
    // still reach the creation.
    Chapters().DestroyChapter();
    Frames(1);
    Finish();
    EventManager::TriggerEvent(GameEvents::UpdateChapter);
    StepSeconds(1.05f);
    EXPECT_EQ(LiveChapter(), "Chapter 2(Clone)");
}

TEST_F(GameManagerTest, ALobbyReturnBeforeTheCoveredMomentCreatesNoChapter) {
    CloseDailyReward();
    TapOn(Ui().storyModeBtn);
    // Half a second lies inside the fade's 1 s, so the creation is still pending when the lobby
    // return arrives.
    StepSeconds(0.5f);
    EventManager::TriggerEvent(GameEvents::ShowLobby);
    // Two more seconds run well past the covered moment; a creation that had not been cancelled
    // would show up by then.
    StepSeconds(2);
    EXPECT_EQ(LiveChapter(), "(none)");
    // Counting the children also catches a chapter that was created but is no longer recorded as
    // the current one.
    EXPECT_EQ(Chapters().GetTransform()->ChildCount(), 0);
}

TEST_F(GameManagerTest, ReturningToTheLobbyDestroysTheChapterAndTheNextStartCreatesTheAdvancedOne) {
    using Kelu::Common::AssetManagement::AssetProvider;
    State().UserData().CurrentChapter = 1;
    StartStory();
    AssetLoader::RegisterAsset("Audios/Audio 1", std::make_shared<AudioSO>());
    AssetProvider::LoadAudioByChapterAsync<AudioSO>("1").Forget();
    Frames(5);
    Finish();
    EventManager::TriggerEvent(GameEvents::ShowLobby);
    Frames(1);
    EXPECT_EQ(LiveChapter(), "(none)");
    EXPECT_GT(AssetLoader::ReferenceCount("Audios/Audio 1"), 0) << "a lobby return releases nothing";
    EventManager::TriggerEvent(GameEvents::StartStoryMode);
    StepSeconds(1.05f);
    // The finish moved the saved number from 1 to 2 before the lobby return, and the new start
    // picks that up.
    EXPECT_EQ(LiveChapter(), "Chapter 2(Clone)");
}

// The chapter made at a covered moment replaces the live one; a lobby return in the same frame
// takes the new one, not the one already on its way out.
TEST_F(GameManagerTest, ALobbyReturnInTheFrameOfACreationLeavesNoChapter) {
    StartStory();
    Chapters().CreateChapter(1);
    Chapters().DestroyChapter();
    // Destroyed objects leave the tree at the end of a frame, so the children are counted one
    // frame later.
    Frames(1);
    EXPECT_EQ(Chapters().GetTransform()->ChildCount(), 0);
}

TEST_F(GameManagerTest, WorkModeSwitchesTheDuelOnBehindItsHalfSecondFade) {
    CloseDailyReward();
    // The duel's root is on from the start; switched off, the work button brings it back.
    Manager().pvpMode->SetActive(false);
    TapOn(Ui().workModeBtn);
    // The checks at 0.4 s and 0.55 s lie on either side of this fade's half second.
    StepSeconds(0.4f);
    EXPECT_FALSE(Manager().pvpMode->ActiveSelf());
    StepSeconds(0.15f);
    EXPECT_TRUE(Manager().pvpMode->ActiveSelf());
}

class NoChaptersTest : public GameManagerTest {
    // The catalogue is emptied before the scene starts, so no chapter number can be valid.
    void Before() override { UseChapters(0); }
};

TEST_F(NoChaptersTest, AnEmptyCatalogueIsAnErrorAndTheGameStaysInTheLobby) {
    CloseDailyReward();
    TapOn(Ui().storyModeBtn);
    StepSeconds(1.5f);
    EXPECT_TRUE(Debug::Contains(LogLevel::Error, "holds no chapter"));
    EXPECT_TRUE(Shown(Ui().lobby));
    // The story button still shows and the way back to the lobby does not, so the failed start has
    // left the lobby's controls as they were.
    EXPECT_TRUE(Shown(Ui().storyModeBtn));
    EXPECT_FALSE(Shown(Ui().showLobbyBtn));
    EXPECT_EQ(Chapters().GetTransform()->ChildCount(), 0);
}

} // namespace
