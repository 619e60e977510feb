// Chapters 3 and 4 played with their real templates and voice clips by a player who does whatever
// the game asks: the order and timing of their lines and steps, the hand-over to the dress-up and
// to the reward, and leaving at their riskiest moments with nothing left behind.
#include "../story/StoryTestSupport.h"

#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "game/animations/AnimationScale.h"
#include "engine/core/StringUtil.h"
#include "game/audio/AudioSoManager.h"
#include "game/core/data/LobbyItemData.h"
#include "game/core/data/UserData.h"
#include "game/core/so/LocaleSO.h"
#include "game/core/wrappers/AssetProvider.h"
#include "game/chapters/chapter3/StartChapter3.h"
#include "game/chapters/chapter3/Story3.h"
#include "game/chapters/chapter4/StartChapter4.h"
#include "game/chapters/chapter4/Story4.h"
#include "game/controllers/ChatController.h"
#include "game/controllers/MainCharacterController.h"
#include "game/items/EquipSlotBase.h"
#include "game/story/StateControllers.h"
#include "game/ui/UiController.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace storytest {
namespace {

using Kelu::Common::AssetManagement::AssetProvider;
using engine::Debug;
using engine::LogLevel;
using engine::Time;
using engine::Vector3;

float Now() {
    return Time::CurrentTime();
}

bool On(const engine::Component* c) {
    return c && c->GetGameObject()->ActiveInHierarchy();
}

// When each voice line of the chapter began and when each watched event was raised, in game time.
class Timeline {
public:
    explicit Timeline(int chapter) : prefix("Chapter " + std::to_string(chapter) + " line ") {
        for (GameEvents e : {GameEvents::StartChapter, GameEvents::DressUp, GameEvents::ShowDresUpPanel,
                             GameEvents::Story, GameEvents::FinishChapter, GameEvents::NextStep, GameEvents::OnNextBtn,
                             GameEvents::OnTutBtn, GameEvents::OffTutBtn, GameEvents::UpdateChapter})
            EventManager::RegisterEvent(e, EventManager::Action([this, e] { raised[e].push_back(Now()); }));
        EventManager::RegisterEvent<bool>(GameEvents::OnReward, EventManager::Callback<bool>([this](const bool&) {
                                              raised[GameEvents::OnReward].push_back(Now());
                                          }));
    }
    // Notes the voices that began this frame; called after every frame.
    void Sample() {
        std::set<std::string> now;
        for (auto* source : engine::AudioSource::AudibleSources())
            if (source->Clip()) now.insert(source->Clip()->Name());
        for (const auto& name : now)
            if (!heard.count(name)) {
                if (name.rfind(prefix, 0) == 0) {
                    lines.push_back(std::stoi(name.substr(prefix.size())));
                    starts[lines.back()] = Now();
                }
                firstHeard.emplace(name, Now());
            }
        heard = std::move(now);
    }
    // The time of the nth raise of e, or -1.
    float At(GameEvents e, std::size_t nth = 0) const {
        auto it = raised.find(e);
        return it == raised.end() || it->second.size() <= nth ? -1 : it->second[nth];
    }
    // The first raise of e at or after `since`, or -1.
    float FirstAfter(GameEvents e, float since) const {
        if (auto it = raised.find(e); it != raised.end())
            for (float t : it->second)
                if (t >= since) return t;
        return -1;
    }
    int Count(GameEvents e) const {
        auto it = raised.find(e);
        return it == raised.end() ? 0 : static_cast<int>(it->second.size());
    }
    int CountSince(GameEvents e, float since) const {
        int n = 0;
        if (auto it = raised.find(e); it != raised.end())
            for (float t : it->second) n += t >= since;
        return n;
    }
    float Start(int line) const { return starts.count(line) ? starts.at(line) : -1; }
    float FirstHeard(const std::string& clip) const { return firstHeard.count(clip) ? firstHeard.at(clip) : -1; }

    std::vector<int> lines; // in the order they began

private:
    std::string prefix;
    std::map<GameEvents, std::vector<float>> raised;
    std::map<int, float> starts;
    std::set<std::string> heard;
    std::map<std::string, float> firstHeard;
};

// A line takes its clip's length to type, then the bubble waits 0.5 s and shrinks for 0.4 s.
constexpr float Closing = 0.9f;
// A few frames of loading the line's text and clip before its voice begins.
constexpr float Slack = 0.15f;

class Chapter34Test : public StoryTest {
protected:
    // How long lines 0 to count - 1 of the chapter type: the length of the clip, each letter's share
    // of it held for whole frames.
    static std::vector<float> Lengths(int chapter, int count) {
        std::vector<float> out;
        auto strings = Await(AssetProvider::LoadLocaleByChapterAsync(std::to_string(chapter)));
        for (int line = 0; line < count; ++line) {
            const float clip = Await(AudioSoManager::Instance().GetAudioLengthAsync(line, std::to_string(chapter)));
            const auto text = strings->GetStringById(line);
            const auto letters = static_cast<float>(engine::StringUtil::Utf16Length(text ? *text : ""));
            out.push_back(letters * std::ceil(clip / letters / Dt - 1e-3f) * Dt);
        }
        return out;
    }
    template <typename T> static T Await(engine::Task<T> task) {
        for (int i = 0; i < 10 && !task.IsDone(); ++i)
            Frames();
        return task.Result();
    }
    // Plays until `done` holds, noting what happens after every frame; `each` runs before every frame.
    bool Play(AutoPlayer& player, Timeline& timeline, const std::function<bool()>& done, float seconds,
              const std::function<void()>& each = nullptr) {
        for (int i = 0; i < static_cast<int>(seconds / Dt); ++i) {
            if (done()) return true;
            if (each) each();
            player.Frame();
            timeline.Sample();
        }
        return done();
    }
    // How large the bubble shows: 0 while it is hidden.
    static float BubbleScale() {
        const auto* bubble = ChatController::Instance()->chatScale.get();
        return bubble->GetGameObject()->ActiveInHierarchy() ? bubble->GetTransform()->LocalScale().x : 0;
    }
    // Whether the character's outfit is clipped to the scene's mask.
    static bool Masked(const game::MainCharacterController* character) {
        for (const auto& slot : character->items)
            if (slot && slot->GetEquipSlot() == EquipSlot::Shirt)
                return slot->GetComponent<engine::SpriteRenderer>()->MaskInteraction() ==
                       engine::SpriteMaskInteraction::VisibleInsideMask;
        return false;
    }
    static void ExpectNear(Vector3 actual, Vector3 expected, const char* what) {
        EXPECT_LT(Vector3::Distance(actual, expected), 1e-3f) << what << " at " << actual.x << ", " << actual.y;
    }
    // Line `next` follows line `line` once it has closed.
    void ExpectFollows(const Timeline& t, const std::vector<float>& length, int line, int next, float pause = 0) {
        const float gap = t.Start(next) - t.Start(line);
        EXPECT_GE(gap, length[line] + Closing + pause - 0.05f) << "line " << next << " after line " << line;
        EXPECT_LE(gap, length[line] + Closing + pause + Slack) << "line " << next << " after line " << line;
    }
};

TEST_F(Chapter34Test, Chapter3PlaysItsLinesAndStepsInOrderAndInTime) {
    const std::vector<float> length = Lengths(3, 9);
    Timeline t(3);
    AutoPlayer player;
    game::ChapterBase* chapter = StartChapter(3, false);
    auto* story = dynamic_cast<game::Story3*>(chapter->storyStateController.get());
    float storyOn = -1;
    float bubbleAtDressUp = 0;
    int stoppedBeforeStory = 0;
    auto watch = [&] {
        if (storyOn < 0 && On(story)) {
            storyOn = Now();
            stoppedBeforeStory = Debug::Count(LogLevel::Info, "[ChatController] Chat manually stopped.");
        }
        if (t.Count(GameEvents::DressUp) > 0 && storyOn < 0) bubbleAtDressUp = std::max(bubbleAtDressUp, BubbleScale());
    };
    ASSERT_TRUE(Play(player, t, [&] { return t.Count(GameEvents::UpdateChapter) > 0; }, 200, watch));

    EXPECT_EQ(t.lines, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    // From the lobby: the intro page's Next, then the start scene after a frame.
    ASSERT_EQ(t.Count(GameEvents::StartChapter), 1);
    EXPECT_LT(t.At(GameEvents::StartChapter), t.Start(0));
    for (int line : {0, 1, 2}) ExpectFollows(t, length, line, line + 1);
    // Next, the half-second fade, and the dress-up while the screen is covered.
    ASSERT_EQ(t.Count(GameEvents::DressUp), 1);
    EXPECT_NEAR(t.At(GameEvents::DressUp) - t.Start(3), length[3] + Closing + 0.5f, 0.25f);
    EXPECT_EQ(t.Count(GameEvents::ShowDresUpPanel), 1);
    EXPECT_FALSE(chapter->startChapterStateController->GetGameObject()->ActiveSelf());
    // Put away at the dress-up, which stops the chat with no line running: the bubble stays hidden.
    EXPECT_FALSE(dynamic_cast<game::StartChapter3*>(chapter->startChapterStateController.get())
                     ->vali->GetGameObject()->ActiveSelf());
    EXPECT_GE(stoppedBeforeStory, 1);
    EXPECT_EQ(bubbleAtDressUp, 0) << "the bubble's hide animation replayed at the dress-up";

    // The story: 4 s, the flash sound, a tenth-of-a-second fade and Next.
    ASSERT_GT(storyOn, 0);
    EXPECT_NEAR(t.FirstHeard("Others 02 sound") - storyOn, 4, 0.05f);
    const float next = t.At(GameEvents::OnNextBtn, 2);
    EXPECT_NEAR(next - storyOn, 4.1f, 0.05f);
    // The second fade covers the screen half a second after the tap; the lines come 1 s later.
    const float tapped = t.FirstAfter(GameEvents::NextStep, next);
    EXPECT_NEAR(t.Start(4) - tapped, 0.5f + 1, Slack);
    ExpectFollows(t, length, 4, 5);
    // The tap on the suitcase: the catcher after line 5, then the pants and three lines.
    const float tap = t.At(GameEvents::OnTutBtn);
    EXPECT_NEAR(tap - t.Start(5), length[5] + Closing, Slack);
    EXPECT_EQ(t.Count(GameEvents::OnTutBtn), 1);
    EXPECT_NEAR(t.Start(6) - tap, Dt, Slack);
    ExpectNear(story->pants->LocalPosition(), {2.28f, -1.6f, 0}, "the pants");
    ExpectFollows(t, length, 6, 7);
    ExpectFollows(t, length, 7, 8);
    EXPECT_NEAR(t.At(GameEvents::OnReward) - t.Start(8), length[8] + Closing, Slack);
    EXPECT_EQ(t.Count(GameEvents::OnReward), 1);
    EXPECT_TRUE(story->effect->ActiveSelf());
    EXPECT_FALSE(story->step1->ActiveSelf());
    EXPECT_GT(t.At(GameEvents::UpdateChapter), t.At(GameEvents::FinishChapter));
    ExpectNoErrors();
}

TEST_F(Chapter34Test, Chapter4PlaysItsLinesAndStepsInOrderAndInTime) {
    const std::vector<float> length = Lengths(4, 12);
    Timeline t(4);
    AutoPlayer player;
    // Reached from chapter 3's finish page: no intro page.
    game::ChapterBase* chapter = StartChapter(4, true);
    auto* start = dynamic_cast<game::StartChapter4*>(chapter->startChapterStateController.get());
    auto* story = dynamic_cast<game::Story4*>(chapter->storyStateController.get());
    auto* character = chapter->characterController.get();
    const float began = Now();
    float phoneAtAsk = 0;
    EventManager::RegisterEvent(GameEvents::OnTutBtn, EventManager::Action([&] { phoneAtAsk = start->phone->LocalPosition().x; }));
    std::map<int, Vector3> sofiaAt, kenAt;
    std::map<int, float> sofiaTurn, kenTurn;
    bool maskedInCall = false, maskedInDressUp = true;
    auto watch = [&] {
        for (int line : {7, 8})
            if (t.Start(line) > 0 && !sofiaAt.count(line)) {
                sofiaAt[line] = story->sofia->LocalPosition();
                kenAt[line] = story->ken->LocalPosition();
                sofiaTurn[line] = story->sofia->LocalEulerAngles().z;
                kenTurn[line] = story->ken->LocalEulerAngles().z;
            }
        if (t.Start(1) > 0 && t.Count(GameEvents::DressUp) == 0) maskedInCall = Masked(character);
        if (t.Count(GameEvents::ShowDresUpPanel) > 0 && t.Count(GameEvents::Story) == 0)
            maskedInDressUp = Masked(character);
    };
    ASSERT_TRUE(Play(player, t, [&] { return t.Count(GameEvents::UpdateChapter) > 0; }, 200, watch));

    EXPECT_EQ(t.lines, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(t.Count(GameEvents::StartChapter), 0);
    // The catcher shows once the phone has slid in, 1 s after the start, and the ring with it.
    ASSERT_EQ(t.Count(GameEvents::OnTutBtn), 1);
    EXPECT_NEAR(t.At(GameEvents::OnTutBtn) - began, 1, 0.05f);
    EXPECT_FLOAT_EQ(phoneAtAsk, -2);
    EXPECT_NEAR(t.FirstHeard("Others 05 sound"), t.At(GameEvents::OnTutBtn), Dt);
    // The answer: a half-second fade, a frame, then the call.
    EXPECT_NEAR(t.Start(1) - t.At(GameEvents::NextStep), 0.5f + Dt, Slack);
    EXPECT_TRUE(maskedInCall);
    for (int line : {1, 2, 3, 4}) ExpectFollows(t, length, line, line + 1);
    ASSERT_EQ(t.Count(GameEvents::DressUp), 1);
    EXPECT_NEAR(t.At(GameEvents::DressUp) - t.Start(5), length[5] + Closing + 0.5f, 0.25f);
    EXPECT_FALSE(maskedInDressUp);

    // The story: she walks in talking, both fall when her line ends, get up, and talk.
    ExpectFollows(t, length, 6, 7, 1.2f);
    ExpectNear(sofiaAt[7], {-0.21f, -2.74f, 0}, "she lies");
    ExpectNear(kenAt[7], {0.54f, -2.82f, 0}, "he lies");
    EXPECT_NEAR(sofiaTurn[7], 360 - 75, 0.01f);
    EXPECT_NEAR(kenTurn[7], 360 - 90, 0.01f);
    ExpectFollows(t, length, 7, 8, 1.2f);
    ExpectNear(sofiaAt[8], {-2.41f, -0.23f, 0}, "she stands");
    ExpectNear(kenAt[8], {0.97f, 0, 0}, "he stands");
    EXPECT_NEAR(std::fmod(sofiaTurn[8] + 180, 360) - 180, 0, 0.01f);
    EXPECT_NEAR(std::fmod(kenTurn[8] + 180, 360) - 180, 0, 0.01f);
    for (int line : {8, 9, 10}) ExpectFollows(t, length, line, line + 1);
    EXPECT_NEAR(t.At(GameEvents::OnReward) - t.Start(11), length[11] + Closing, Slack);
    // Her suitcase stays where it fell, taken from under her zero-depth scale.
    EXPECT_EQ(story->valiSofia->Parent(), story->GetTransform());
    const Vector3 suitcase = story->valiSofia->Position();
    EXPECT_TRUE(std::isfinite(suitcase.x) && std::isfinite(suitcase.y) && std::abs(suitcase.x) < 5.4f &&
                std::abs(suitcase.y) < 9.6f)
        << suitcase.x << ", " << suitcase.y;
    EXPECT_GT(story->valiSofia->LossyScale().x, 0);
    ExpectNoErrors();
}

TEST_F(Chapter34Test, Chapter4FallsWhereItFallsEvenWhenHerFirstLineIsSkipped) {
    Timeline t(4);
    AutoPlayer player;
    game::ChapterBase* chapter = StartChapter(4, true);
    auto* story = dynamic_cast<game::Story4*>(chapter->storyStateController.get());
    ASSERT_TRUE(Play(player, t, [&] { return On(story); }, 100));
    // The player skips her line as soon as it types, long before the 3 s walk is over.
    engine::Button* skip = ChatController::Instance()->skipText.get();
    ASSERT_TRUE(Play(player, t, [&] { return skip->GetGameObject()->ActiveSelf(); }, 5));
    skip->OnClick().Invoke();
    ASSERT_TRUE(Play(player, t, [&] { return t.Start(7) > 0; }, 10));
    ASSERT_LT(t.Start(7) - t.Start(6), 3) << "the walk would still be running";
    const float lying = t.Start(7);
    while (Now() < lying + 2) {
        ExpectNear(story->sofia->LocalPosition(), {-0.21f, -2.74f, 0}, "she lies");
        ASSERT_NEAR(story->sofia->LocalEulerAngles().z, 360 - 75, 0.01f) << Now() - lying << " s into her line";
        player.Frame();
        t.Sample();
    }
    ExpectNoErrors();
}

// Both start scenes show the outfit saved at the end of the chapter before, restored in the
// background: the first line does not wait for it.
class Chapter34OutfitTest : public Chapter34Test, public ::testing::WithParamInterface<int> {};

TEST_P(Chapter34OutfitTest, TheStartSceneWearsTheSavedStoryOutfit) {
    const int number = GetParam();
    User().StoryItems = {LobbyItemData{EquipSlot::Shirt, "shirt-501"}, LobbyItemData{EquipSlot::Glasses, "glasses-1"}};
    Timeline t(number);
    AutoPlayer player;
    game::ChapterBase* chapter = StartChapter(number, true);
    auto worn = [&](EquipSlot slot) {
        for (const auto& item : chapter->characterController->items)
            if (item && item->GetEquipSlot() == slot) return item->GetItemId();
        return std::string();
    };
    ASSERT_TRUE(Play(player, t, [&] { return t.lines.size() >= 2; }, 20));
    EXPECT_EQ(worn(EquipSlot::Shirt), "shirt-501");
    EXPECT_EQ(worn(EquipSlot::Glasses), "glasses-1");
    EXPECT_TRUE(chapter->characterController->GetGameObject()->ActiveInHierarchy());
    ExpectNoErrors();
}

INSTANTIATE_TEST_SUITE_P(Chapters, Chapter34OutfitTest, ::testing::Values(3, 4),
                         [](const auto& info) { return "Chapter" + std::to_string(info.param); });

// Leaving in the middle of a scene, as the lobby's back button does.
struct Leave {
    const char* name;
    int chapter;
    // When to leave, given the timeline and the chapter.
    std::function<bool(const Timeline&, game::ChapterBase&)> when;
    bool tapStep; // the script had a tap step: its clean-up sends the catcher away
};

void PrintTo(const Leave& l, std::ostream* os) {
    *os << l.name;
}

class Chapter34LeaveTest : public Chapter34Test, public ::testing::WithParamInterface<Leave> {};

// Seconds since a state object was first seen switched on.
class Since {
public:
    float operator()(const engine::Component* c) {
        if (on < 0 && c->GetGameObject()->ActiveInHierarchy()) on = Now();
        return on < 0 ? -1 : Now() - on;
    }

private:
    float on = -1;
};

TEST_P(Chapter34LeaveTest, LeavesNothingBehind) {
    const Leave& c = GetParam();
    Frames(30);
    const int tweensBefore = engine::Tweens::ActiveCount();
    Timeline t(c.chapter);
    AutoPlayer player;
    game::ChapterBase* chapter = StartChapter(c.chapter, true);
    ASSERT_TRUE(Play(player, t, [&] { return c.when(t, *chapter); }, 120));
    const int offBefore = t.Count(GameEvents::OffTutBtn);
    chapters->DestroyChapter();
    const float left = Now();
    Frames(1);
    EXPECT_EQ(Live(), nullptr);
    if (c.tapStep) EXPECT_GT(t.Count(GameEvents::OffTutBtn), offBefore) << "the catcher is sent away";

    // Long enough for every fade, tween, wait and ring the chapter had started to have ended.
    ASSERT_FALSE(Play(player, t, [] { return false; }, 10));
    EventManager::TriggerEvent(GameEvents::NextStep);
    Play(player, t, [] { return false; }, 2);
    for (GameEvents e : {GameEvents::OnNextBtn, GameEvents::OnTutBtn, GameEvents::DressUp, GameEvents::ShowDresUpPanel,
                         GameEvents::Story, GameEvents::OnReward, GameEvents::FinishChapter})
        EXPECT_EQ(t.CountSince(e, left), 0) << GameEventName(e) << " after leaving";
    EXPECT_FALSE(Kelu::Tutorial::TutorialManager::Instance().IsPointerShown());
    auto* ui = engine::FindObjectOfType<UiController>();
    ASSERT_NE(ui, nullptr);
    EXPECT_FALSE(ui->nextClickTutBtn->GetGameObject()->ActiveSelf()) << "the tap catcher";
    for (const auto& clip : Audible()) EXPECT_EQ(clip.rfind("Others 00", 0), 0u) << clip << " still heard";
    EXPECT_LE(engine::Tweens::ActiveCount(), tweensBefore);
    EXPECT_EQ(BubbleScale(), 0);
    ExpectNoErrors();
}

engine::Component* Story(game::ChapterBase& chapter) {
    return chapter.storyStateController.get();
}

INSTANTIATE_TEST_SUITE_P(
    Moments, Chapter34LeaveTest,
    ::testing::Values(
        // Chapter 3's flash step: its wait, its fade's first half, the Next it asks for.
        Leave{"Chapter3BeforeTheFlash", 3,
              [s = std::make_shared<Since>()](const Timeline&, game::ChapterBase& ch) { return (*s)(Story(ch)) >= 3.9f; },
              true},
        Leave{"Chapter3DuringTheFlash", 3,
              [s = std::make_shared<Since>()](const Timeline&, game::ChapterBase& ch) { return (*s)(Story(ch)) >= 4.03f; },
              true},
        Leave{"Chapter3AtTheFlashNext", 3,
              [s = std::make_shared<Since>()](const Timeline&, game::ChapterBase& ch) { return (*s)(Story(ch)) >= 4.12f; },
              true},
        Leave{"Chapter3AtTheSuitcaseTap", 3,
              [](const Timeline& t, game::ChapterBase&) { return t.At(GameEvents::OnTutBtn) > 0 && Now() - t.At(GameEvents::OnTutBtn) > 3.5f; },
              true},
        Leave{"Chapter3DuringTheStartLines", 3, [](const Timeline& t, game::ChapterBase&) { return t.Start(2) > 0; },
              false},
        // Chapter 4's phone slide, its ring, the call and the fall.
        Leave{"Chapter4DuringThePhoneSlide", 4,
              [s = std::make_shared<Since>()](const Timeline&, game::ChapterBase& ch) {
                  return (*s)(ch.startChapterStateController.get()) >= 0.5f;
              },
              true},
        Leave{"Chapter4WhileThePhoneRings", 4,
              [](const Timeline& t, game::ChapterBase&) { return t.At(GameEvents::OnTutBtn) > 0 && Now() - t.At(GameEvents::OnTutBtn) > 3.5f; },
              true},
        Leave{"Chapter4DuringTheCall", 4, [](const Timeline& t, game::ChapterBase&) { return t.Start(3) > 0; }, true},
        Leave{"Chapter4DuringTheFall", 4,
              [](const Timeline& t, game::ChapterBase& ch) {
                  return t.Start(6) > 0 && !ChatController::Instance()->skipText->GetGameObject()->ActiveSelf() &&
                         On(ch.storyStateController.get()) && t.Start(7) < 0 &&
                         engine::Tweens::IsTweening(ch.characterController->GetTransform()) &&
                         ch.characterController->GetTransform()->LocalPosition().y < -1;
              },
              false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace storytest
