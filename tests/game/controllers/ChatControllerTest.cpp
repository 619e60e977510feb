#include "game/controllers/ChatController.h"
#include "engine/assets/AssetLoader.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/RichTextLabel.h"
#include "game/CatalogueContent.h"
#include "game/animations/AnimationScale.h"
#include "game/animations/TextAnim.h"
#include "game/audio/AudioSoManager.h"
#include "game/core/data/DataManager.h"
#include "game/core/data/PlayerStateContent.h"
#include "game/core/so/AudioSO.h"
#include "game/core/so/LocaleSO.h"
#include "studio/audio/AudioPlayer.h"
#include "support/EngineFixture.h"
#include "support/Outputs.h"

#include <string>
#include <vector>

using namespace engine;
using Kelu::BinaryData::DataManager;

namespace {

// 1/64 s frames and lines whose pace (clip length over characters) is a whole number of them, so that
// the expected frame of every step is exact.
constexpr float Dt = 1.0f / 64;
const std::string Line32 = "Thirty-two characters, counted!!";

using testsupport::Audible;

float SoundLevel() {
    float db = 1;
    Kelu::Audio::AudioPlayer::Instance().audioMixer[0]->GetFloat("SoundVol", db);
    return db;
}

class ChatTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        game::RegisterPlayerStateContent();
        game::RegisterCatalogueContent();
        // Chapter 3's tables: line 0 has a 4 s voice, line 1 has none, line 2 is missing from both.
        auto voices = std::make_shared<AudioSO>();
        voices->clipList.push_back({{AudioClip::Create("line 0", 4.0f), nullptr}});
        voices->clipList.push_back({{AudioClip::Create("line 0", 4.0f), nullptr}});
        AssetLoader::RegisterAsset("Audios/Audio 3", voices);
        auto strings = std::make_shared<LocaleSO>();
        strings->stringList.push_back({{Line32, "Hey"}});
        AssetLoader::RegisterAsset("Locales/Locale3", strings);
        User().CurrentChapter = 3;

        ConstructionScope scope;
        auto* bubbleObject = GameObject::CreateUI("Bubble");
        sprite = bubbleObject->AddComponent<SpriteRenderer>();
        bubble = bubbleObject->AddComponent<game::AnimationScale>();
        bubble->_showOnAwake = false;
        typewriter = bubbleObject->AddComponent<game::TextAnim>();
        typewriter->_showOnAwake = false;
        typewriter->_hideOnAwake = false;
        typewriter->isPlaySound = false;
        label = GameObject::Create("Label", bubbleObject->GetTransform())->AddComponent<RichTextLabel>();
        typewriter->tmp_Text = label;
        skip = GameObject::Create("Skip")->AddComponent<Button>();
        skip->GetGameObject()->SetActive(false);
        chat = GameObject::Create("Chat")->AddComponent<ChatController>();
        chat->TextAnim = typewriter;
        chat->chatScale = bubble;
        chat->skipText = skip;
    }

    static UserData& User() { return DataManager::Instance().LocalData().UserData(); }
    // Runs the loading frames of a line and returns once its first character shows.
    RoutineHandle StartLine(int stringId, Vector3 pos = {}, bool flip = false) {
        RoutineHandle line = chat->ShowChat(pos, flip, stringId);
        for (int i = 0; i < 10 && label->ShownText().empty(); ++i)
            Frames(1, Dt);
        return line;
    }
    bool SkipShown() const { return skip->GetGameObject()->ActiveSelf(); }
    float BubbleScale() const { return bubble->GetTransform()->LocalScale().x; }
    // Frames until the bubble starts shrinking and until the line ends, counted from now.
    std::pair<int, int> FramesToPopOutAndEnd(RoutineHandle line) {
        int popOut = -1, frames = 0;
        for (; frames < 200 && line.IsRunning(); ++frames) {
            Frames(1, Dt);
            if (popOut < 0 && BubbleScale() < 1) popOut = frames + 1;
        }
        return {popOut, frames};
    }

    SpriteRenderer* sprite = nullptr;
    game::AnimationScale* bubble = nullptr;
    game::TextAnim* typewriter = nullptr;
    RichTextLabel* label = nullptr;
    Button* skip = nullptr;
    ChatController* chat = nullptr;
};

} // namespace

TEST_F(ChatTest, LineTypesOverItsVoiceThenPopsOutAndEnds) {
    RoutineHandle line = StartLine(0, {1, 2, 0}, true);
    EXPECT_EQ(label->ShownText(), "T");
    EXPECT_EQ(bubble->GetTransform()->LocalPosition(), Vector3(1, 2, 0));
    EXPECT_TRUE(sprite->FlipX());
    EXPECT_EQ(label->GetTransform()->LocalPosition(), Vector3(0, 1.3f, 0));
    EXPECT_EQ(Audible(), std::vector<std::string>{"line 0"});
    EXPECT_TRUE(SkipShown());
    EXPECT_EQ(skip->OnClick().ListenerCount(), 1);

    // 4 s over 32 characters: one every 8 frames.
    Frames(7, Dt);
    EXPECT_EQ(label->ShownText(), "T");
    Frames(1, Dt);
    EXPECT_EQ(label->ShownText(), "Th");
    EXPECT_EQ(label->GetText(), Line32) << "the label lays the whole line out, so the typed part sits where it will";
    Frames(8 * 30 - 1, Dt);
    EXPECT_EQ(label->ShownText(), Line32.substr(0, 31));
    Frames(1, Dt);
    EXPECT_EQ(label->ShownText(), Line32);
    Frames(7, Dt);
    EXPECT_TRUE(SkipShown()) << "the text is complete one interval before the voice ends";
    Frames(1, Dt);
    EXPECT_FALSE(SkipShown());
    EXPECT_EQ(skip->OnClick().ListenerCount(), 0);
    EXPECT_TRUE(chat->isSkipping);

    // 0.5 s (32 frames) to the pop-out, then 0.4 s (25.6 frames) to the end.
    auto [popOut, end] = FramesToPopOutAndEnd(line);
    EXPECT_NEAR(popOut, 33, 1);
    EXPECT_NEAR(end - popOut, 26, 1);
    EXPECT_FLOAT_EQ(BubbleScale(), 0);

    // Not flipped: the bubble's sprite and label go back.
    RoutineHandle next = StartLine(0, {-1, 0, 0}, false);
    EXPECT_FALSE(sprite->FlipX());
    EXPECT_EQ(label->GetTransform()->LocalPosition(), Vector3(-0.1f, 1.3f, 0));
    EXPECT_TRUE(next.IsRunning());
}

TEST_F(ChatTest, SkipCompletesTheTextStopsTheVoiceAndNeverShortensTheNextLine) {
    RoutineHandle line = StartLine(0);
    Frames(20, Dt);
    skip->OnClick().Invoke();
    EXPECT_TRUE(Audible().empty());
    EXPECT_FALSE(SkipShown());
    EXPECT_EQ(skip->OnClick().ListenerCount(), 0);
    // The typewriter notices at its next step.
    Frames(8, Dt);
    EXPECT_EQ(label->ShownText(), Line32);
    auto [popOut, end] = FramesToPopOutAndEnd(line);
    EXPECT_NEAR(popOut + 8, 33, 1);
    EXPECT_NEAR(end - popOut, 26, 1);

    // The skip order was for that line only.
    line = StartLine(0);
    EXPECT_FALSE(User().IsSkipChat);
    Frames(8, Dt);
    EXPECT_EQ(label->ShownText(), "Th");
    EXPECT_TRUE(SkipShown());
}

TEST_F(ChatTest, StopChatEndsTheLineAtOnceAndWorksWithNoLine) {
    // With no line the hidden bubble stays hidden: it never pops to full size to shrink in view.
    chat->StopChat();
    EXPECT_TRUE(Debug::Contains(LogLevel::Info, "[ChatController] Chat manually stopped."));
    EXPECT_FALSE(SkipShown());
    for (int i = 0; i < 30; ++i) {
        Frames(1, Dt);
        ASSERT_FALSE(bubble->GetGameObject()->ActiveSelf()) << "frame " << i;
    }

    Debug::Reset();
    RoutineHandle line = StartLine(0);
    Frames(10, Dt);
    chat->StopChat();
    EXPECT_FALSE(line.IsRunning());
    EXPECT_TRUE(Audible().empty());
    EXPECT_FALSE(SkipShown());
    EXPECT_EQ(skip->OnClick().ListenerCount(), 0);
    EXPECT_EQ(Debug::Count(LogLevel::Info, "[ChatController] Chat manually stopped."), 1);
    Frames(8, Dt);
    EXPECT_EQ(label->ShownText(), Line32) << "the typewriter completes its text and stops";
    Frames(30, Dt);
    EXPECT_FLOAT_EQ(BubbleScale(), 0);
    // Stopped twice: the bubble has gone already and is left alone.
    chat->StopChat();
    for (int i = 0; i < 30; ++i) {
        Frames(1, Dt);
        ASSERT_FLOAT_EQ(BubbleScale(), 0) << "frame " << i;
    }
}

TEST_F(ChatTest, NewLineStopsTheTypewriterOfALineCutShort) {
    chat->ShowChat({}, false, 0);
    Frames(3, Dt);
    // A line stopped while typing, with the skip order then cleared by hand, would type on.
    chat->StopAllRoutines();
    User().IsSkipChat = false;
    RoutineHandle second = chat->ShowChat({}, false, 1);
    Frames(80, Dt);
    EXPECT_EQ(label->ShownText(), "Hey");
    EXPECT_FALSE(second.IsRunning());
}

TEST_F(ChatTest, VoiceIsHeardWithSoundSwitchedOffUntilTheSettingIsApplied) {
    AudioSoManager::Instance().StopSounds(false);
    ASSERT_EQ(SoundLevel(), -80);
    RoutineHandle line = StartLine(0);
    EXPECT_EQ(SoundLevel(), 0);
    EXPECT_EQ(Audible(), std::vector<std::string>{"line 0"});
    FramesToPopOutAndEnd(line);
    EXPECT_EQ(SoundLevel(), 0);
}

TEST_F(ChatTest, MissingClipTypesACharacterPerFrameAndMissingTextStillPops) {
    RoutineHandle line = StartLine(1);
    EXPECT_EQ(label->ShownText(), "H");
    Frames(1, Dt);
    EXPECT_EQ(label->ShownText(), "He");
    Frames(1, Dt);
    EXPECT_EQ(label->ShownText(), "Hey");
    FramesToPopOutAndEnd(line);
    EXPECT_FALSE(line.IsRunning());

    // Neither string nor clip: an empty line that finishes typing at once, shown and hidden as usual.
    line = chat->ShowChat({}, false, 2);
    Frames(3, Dt);
    EXPECT_EQ(label->ShownText(), "");
    EXPECT_TRUE(chat->isSkipping);
    EXPECT_FALSE(SkipShown());
    Frames(27, Dt);
    EXPECT_FLOAT_EQ(BubbleScale(), 1);
    auto [popOut, end] = FramesToPopOutAndEnd(line);
    // 0.5 s after the loading frames, then 0.4 s.
    EXPECT_NEAR(popOut + 30, 34, 2);
    EXPECT_NEAR(end - popOut, 26, 1);
}

TEST_F(ChatTest, TypewriterCountsUtf16UnitsAndShowsItsOwnTextWhenShown) {
    bubble->GetGameObject()->SetActive(true);
    // Four code units: the emoji takes two steps and shows whole at the first.
    typewriter->ShowTextAnim("a\xF0\x9F\x98\x80"
                             "b",
                             0.5f, {});
    const std::string emoji = "a\xF0\x9F\x98\x80";
    for (const std::string& expected : {std::string("a"), emoji, emoji, emoji + "b"}) {
        EXPECT_EQ(label->ShownText(), expected);
        Frames(8, Dt);
    }

    DataManager::Instance().LocalData().SettingData().LanguageId = 1;
    typewriter->sts = {"Hello", "Salut"};
    typewriter->delayTime = 0.5f;
    typewriter->isPlaySound = true;
    typewriter->chapter = 3;
    typewriter->soundId = 0;
    User().IsSkipChat = true;
    typewriter->Show();
    EXPECT_EQ(label->ShownText(), "S") << "showing clears an earlier skip order";
    Frames(8 * 4, Dt);
    EXPECT_EQ(label->ShownText(), "Salut");
    EXPECT_EQ(Audible(), std::vector<std::string>{"line 0"}) << "once its table has loaded";

    typewriter->_hideOnAwake = true;
    typewriter->Hide();
    EXPECT_FALSE(typewriter->GetGameObject()->ActiveSelf());
}
