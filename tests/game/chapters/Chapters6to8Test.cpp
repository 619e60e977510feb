// Chapters 6 to 8 played with their real templates, tables and voice clips by a player who does
// whatever the game asks: which line is said where and when, the steps, the hand-over to the dress-up
// and to the reward; and each chapter left at its riskiest moment.
#include "LateChapterSupport.h"
#include "Chapters6to8Lines.h"

#include "engine/core/StringUtil.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RichTextLabel.h"
#include "game/animations/TextAnim.h"
#include "game/animations/AnimationScale.h"
#include "game/audio/AudioSoManager.h"
#include "game/locale/LocaleSoManager.h"
#include "game/chapters/chapter6/StartChapter6.h"
#include "game/chapters/chapter6/Story6.h"
#include "game/chapters/chapter7/StartChapter7.h"
#include "game/chapters/chapter7/Story7.h"
#include "game/chapters/chapter8/StartChapter8.h"
#include "game/chapters/chapter8/Story8.h"
#include "game/controllers/ChatController.h"
#include "game/controllers/MainCharacterController.h"
#include "game/core/data/LobbyItemData.h"
#include "game/core/data/UserData.h"
#include "game/core/items/EquipSlot.h"
#include "game/items/EquipSlotBase.h"
#include "game/story/StoryHelpers.h"
#include "game/ui/UiController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace storytest {
namespace {

using chapters678::Line;
using chapters678::Script;
using engine::Time;

// A line as the player met it: when its voice began, where the bubble stood and which way it faced.
struct Said {
    int id;
    float at;
    engine::Vector3 pos;
    bool flipped;
    float typed = -1; // when the typewriter had written it all
};

// Watches one chapter frame by frame: the events of its steps with their times, and its lines.
class Recorder {
public:
    explicit Recorder(int chapter) : prefix("Chapter " + std::to_string(chapter) + " line ") {
        for (GameEvents e : {GameEvents::OnNextBtn, GameEvents::NextStep, GameEvents::OnTutBtn, GameEvents::OffTutBtn,
                             GameEvents::DressUp, GameEvents::ShowDresUpPanel, GameEvents::HideDressUpPanel,
                             GameEvents::FinishChapter, GameEvents::UpdateChapter})
            EventManager::RegisterEvent(e, EventManager::Action([this, e] { times[e].push_back(Time::CurrentTime()); }));
        EventManager::RegisterEvent<bool>(GameEvents::OnReward, EventManager::Callback<bool>([this](const bool& story) {
                                              if (story) times[GameEvents::OnReward].push_back(Time::CurrentTime());
                                          }));
    }
    // After every frame: a voice heard for the first time is a line beginning.
    void Sample() {
        auto* chat = ChatController::Instance().get();
        if (!said.empty() && said.back().typed < 0 && !chat->skipText->GetGameObject()->ActiveSelf())
            said.back().typed = Time::CurrentTime();
        for (auto* source : engine::AudioSource::AudibleSources()) {
            if (!source->Clip()) continue;
            const std::string& name = source->Clip()->Name();
            if (name.rfind(prefix, 0) != 0) continue;
            const int id = std::stoi(name.substr(prefix.size()));
            bool known = false;
            for (const Said& s : said) known = known || s.id == id;
            if (known) continue;
            const bool flipped = std::fabs(chat->TextAnim->tmp_Text->GetTransform()->LocalPosition().x) < 0.05f;
            said.push_back({id, Time::CurrentTime(), chat->chatScale->GetTransform()->LocalPosition(), flipped});
        }
    }
    int Count(GameEvents e) const { return static_cast<int>(Times(e).size()); }
    float First(GameEvents e) const { return Times(e).empty() ? -1 : Times(e).front(); }
    const std::vector<float>& Times(GameEvents e) const {
        static const std::vector<float> none;
        auto it = times.find(e);
        return it == times.end() ? none : it->second;
    }
    const Said* Line(int id) const {
        for (const Said& s : said)
            if (s.id == id) return &s;
        return nullptr;
    }
    std::vector<Said> said;

private:
    std::string prefix;
    std::map<GameEvents, std::vector<float>> times;
};

// The bubble positions of a script of chapters 6 to 8; a single chatPos as the one element.
std::vector<engine::Vector3> ChatPositions(engine::Component* script) {
    if (auto* s = dynamic_cast<game::StartChapter6*>(script)) return s->chatPos;
    if (auto* s = dynamic_cast<game::Story6*>(script)) return s->chatPos;
    if (auto* s = dynamic_cast<game::StartChapter7*>(script)) return {s->chatPos};
    if (auto* s = dynamic_cast<game::Story7*>(script)) return s->chatPos;
    if (auto* s = dynamic_cast<game::StartChapter8*>(script)) return s->chatPos;
    if (auto* s = dynamic_cast<game::Story8*>(script)) return s->chatPos;
    return {};
}

// The typewriter writes a line over the length of its voice, each character's wait rounded up to whole
// frames; the bubble then stays half a second and shrinks for 0.4 s, and the next line loads in a frame
// or two.
constexpr float Closing = 0.9f;
constexpr float Slack = 0.07f;

class Chapters6to8Test : public StoryTest {
protected:
    void SetUp() override {
        StoryTest::SetUp();
        // The whole story's catalogue, whether or not it lists these chapters yet.
        CatalogueUpTo(9);
        tweensBefore = engine::Tweens::ActiveCount();
    }
    game::ChapterBase* Start(int number, bool isNewChapter = true) { return StartChapter(number, isNewChapter); }
    template <typename T> T Await(engine::Task<T> task) {
        for (int i = 0; i < 10 && !task.IsDone(); ++i)
            Frames();
        return task.Result();
    }
    float Length(int chapter, int line) {
        return Await(AudioSoManager::Instance().GetAudioLengthAsync(line, std::to_string(chapter)));
    }
    int Characters(int chapter, int line) {
        auto text = Await(LocaleSoManager::Instance().GetStringLocaleByNameAndIdAsync(std::to_string(chapter), line));
        return text ? static_cast<int>(engine::StringUtil::Utf16Length(*text)) : 0;
    }
    // Plays, one frame at a time, until `done` holds; false after `seconds`.
    static bool Play(AutoPlayer& player, Recorder& rec, const std::function<bool()>& done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / Dt); ++i) {
            if (done()) return true;
            player.Frame();
            rec.Sample();
        }
        return done();
    }
    // What a left chapter must not leave: a step that still answers, a voice or looping sound, a tween,
    // the pointer or the catcher.
    void ExpectNothingLeft() {
        EventLog events;
        Frames(2);
        EXPECT_FALSE(CatcherShown()) << "the catcher is sent away";
        EventManager::TriggerEvent(GameEvents::NextStep);
        Frames(600);
        EXPECT_EQ(events.Count(GameEvents::DressUp), 0);
        EXPECT_EQ(events.Count(GameEvents::OnReward), 0);
        EXPECT_EQ(events.Count(GameEvents::OnNextBtn) + events.Count(GameEvents::OnTutBtn), 0);
        EXPECT_FALSE(Kelu::Tutorial::TutorialManager::Instance().IsPointerShown());
        EXPECT_EQ(engine::Tweens::ActiveCount(), tweensBefore) << "a tween of the chapter outlived it";
        for (const auto& clip : Audible()) EXPECT_EQ(clip.rfind("Others 00", 0), 0u) << clip << " still heard";
        EXPECT_EQ(Live(), nullptr);
        ExpectNoErrors();
    }
    int tweensBefore = 0;
};

class Chapters6to8PlayTest : public Chapters6to8Test, public ::testing::WithParamInterface<Script> {};

TEST_P(Chapters6to8PlayTest, LinesAndStepsInOrderAtTheSpeedOfTheirVoices) {
    const Script& script = GetParam();
    const int n = script.chapter;
    std::map<int, float> length;
    std::map<int, int> characters;
    for (const auto* lines : {&script.start, &script.story})
        for (const Line& line : *lines) {
            length[line.id] = Length(n, line.id);
            characters[line.id] = Characters(n, line.id);
        }

    Recorder rec(n);
    AutoPlayer player;
    game::ChapterBase* chapter = Start(n);
    ASSERT_NE(chapter, nullptr);
    const float begin = Time::CurrentTime();
    int finishedAs = -1;
    EventManager::RegisterEvent(GameEvents::UpdateFinishTime,
                                EventManager::Action([&] { finishedAs = User().CurrentChapter; }));
    ASSERT_TRUE(Play(player, rec, [&] { return rec.Count(GameEvents::UpdateChapter) > 0; }, 240))
        << "the chapter never reached its finish page's Next";

    // Every line once, in the order of the scripts, where its script puts it and facing its way.
    std::vector<Line> expected = script.start;
    expected.insert(expected.end(), script.story.begin(), script.story.end());
    ASSERT_EQ(rec.said.size(), expected.size());
    const auto startPos = ChatPositions(chapter->startChapterStateController.get());
    const auto storyPos = ChatPositions(chapter->storyStateController.get());
    for (size_t i = 0; i < expected.size(); ++i) {
        const Line& line = expected[i];
        SCOPED_TRACE("line " + std::to_string(line.id));
        ASSERT_EQ(rec.said[i].id, line.id);
        EXPECT_EQ(rec.said[i].flipped, line.flipped);
        const auto& positions = i < script.start.size() ? startPos : storyPos;
        EXPECT_EQ(rec.said[i].pos, game::story::At(positions, std::max(line.element, 0), "chatPos"));
        // Written over its voice's length.
        const Said& said = rec.said[i];
        ASSERT_GT(said.typed, 0);
        EXPECT_GE(said.typed - said.at, length[line.id] - Dt);
        EXPECT_LE(said.typed - said.at, length[line.id] + characters[line.id] * Dt + Slack);
    }
    // Within a scene each line begins once the one before it has closed.
    auto closed = [&](int id) { return rec.Line(id)->typed + Closing; };
    for (const auto* lines : {&script.start, &script.story})
        for (size_t i = 1; i < lines->size(); ++i) {
            if (n == 7 && (*lines)[i].id == 2) continue; // the trophy's tap comes between
            const float gap = rec.Line((*lines)[i].id)->at - closed((*lines)[i - 1].id);
            EXPECT_GE(gap, -1e-3f) << "line " << (*lines)[i].id;
            EXPECT_LE(gap, Slack) << "line " << (*lines)[i].id;
        }

    // The start scene waits a frame, then talks; its last line closes into the Next step, whose tap
    // fades into the dress-up.
    EXPECT_LE(rec.Line(script.start[0].id)->at - begin, 4 * Dt);
    ASSERT_EQ(rec.Count(GameEvents::OnNextBtn), 2) << "the start scene's Next and the finish page's";
    EXPECT_NEAR(rec.First(GameEvents::OnNextBtn), closed(script.start.back().id), Slack);
    ASSERT_EQ(rec.Count(GameEvents::DressUp), 1);
    EXPECT_NEAR(rec.First(GameEvents::DressUp) - rec.First(GameEvents::NextStep), 0.5f, 3 * Dt);
    EXPECT_EQ(rec.Count(GameEvents::ShowDresUpPanel), 1);

    // The story talks from the moment the fade has covered the dress-up.
    const float storyBegins = rec.First(GameEvents::HideDressUpPanel);
    ASSERT_GT(storyBegins, rec.First(GameEvents::ShowDresUpPanel));
    EXPECT_GE(rec.Line(script.story[0].id)->at, storyBegins);
    EXPECT_LE(rec.Line(script.story[0].id)->at - storyBegins, 4 * Dt);
    if (n == 7) {
        // One line, then the trophy's tap step; the next line 0.3 s after the tap.
        ASSERT_EQ(rec.Count(GameEvents::OnTutBtn), 1);
        const float asked = rec.First(GameEvents::OnTutBtn);
        EXPECT_NEAR(asked, closed(1), Slack);
        float tap = -1;
        for (float t : rec.Times(GameEvents::NextStep))
            if (t >= asked) {
                tap = t;
                break;
            }
        ASSERT_GT(tap, 0);
        EXPECT_GE(rec.Line(2)->at - tap, 0.3f);
        EXPECT_LE(rec.Line(2)->at - tap, 0.3f + Slack);
    } else {
        EXPECT_EQ(rec.Count(GameEvents::OnTutBtn), 0);
    }

    // The reward: right after the last line in chapters 6 and 8, a second later in chapter 7.
    ASSERT_EQ(rec.Count(GameEvents::OnReward), 1);
    EXPECT_NEAR(rec.First(GameEvents::OnReward) - closed(script.story.back().id), n == 7 ? 1.0f : 0.0f, Slack);
    EXPECT_EQ(rec.Count(GameEvents::FinishChapter), 1);
    EXPECT_EQ(rec.Count(GameEvents::UpdateChapter), 1);
    EXPECT_EQ(finishedAs, n + 1) << "the finish page moves the story on to the next chapter";
    ExpectNoErrors();
}

INSTANTIATE_TEST_SUITE_P(Chapters, Chapters6to8PlayTest, ::testing::ValuesIn(chapters678::Scripts()),
                         [](const auto& info) { return "Chapter" + std::to_string(info.param.chapter); });

// Each start scene shows the outfit saved at the end of the chapter before, restored in the background
// while the first line already plays.
class Chapters6to8OutfitTest : public Chapters6to8Test, public ::testing::WithParamInterface<int> {};

TEST_P(Chapters6to8OutfitTest, TheStartSceneWearsTheSavedStoryOutfit) {
    const int n = GetParam();
    User().StoryItems = {LobbyItemData{EquipSlot::Shirt, "shirt-501"}, LobbyItemData{EquipSlot::Glasses, "glasses-1"}};
    Recorder rec(n);
    AutoPlayer player;
    game::ChapterBase* chapter = Start(n);
    auto worn = [&](EquipSlot slot) {
        for (const auto& item : chapter->characterController->items)
            if (item && item->GetEquipSlot() == slot) return item->GetItemId();
        return std::string();
    };
    ASSERT_TRUE(Play(player, rec, [&] { return !rec.said.empty(); }, 2));
    Frames(30);
    EXPECT_EQ(worn(EquipSlot::Shirt), "shirt-501");
    EXPECT_EQ(worn(EquipSlot::Glasses), "glasses-1");
    EXPECT_TRUE(chapter->characterController->GetGameObject()->ActiveInHierarchy());
    ExpectNoErrors();
}

INSTANTIATE_TEST_SUITE_P(Chapters, Chapters6to8OutfitTest, ::testing::Values(6, 7, 8),
                         [](const auto& info) { return "Chapter" + std::to_string(info.param); });

// The character's renderers that a mask can hide: every slot's but the background's.
std::vector<engine::SpriteRenderer*> Maskable(game::ChapterBase* chapter) {
    std::vector<engine::SpriteRenderer*> out;
    for (auto* slot : chapter->characterController->GetGameObject()->GetComponentsInChildren<game::EquipSlotBase>(true))
        if (slot->GetEquipSlot() != EquipSlot::BackGr)
            out.push_back(slot->GetGameObject()->GetComponent<engine::SpriteRenderer>());
    return out;
}

TEST_F(Chapters6to8Test, Chapter6ShowsHerInTheMirrorUntilTheDressUp) {
    Recorder rec(6);
    AutoPlayer player;
    game::ChapterBase* chapter = Start(6);
    Frames(2);
    ASSERT_FALSE(Maskable(chapter).empty());
    for (auto* renderer : Maskable(chapter))
        EXPECT_EQ(renderer->MaskInteraction(), engine::SpriteMaskInteraction::VisibleInsideMask);
    ASSERT_TRUE(Play(player, rec, [&] { return rec.Count(GameEvents::DressUp) > 0; }, 60));
    for (auto* renderer : Maskable(chapter))
        EXPECT_EQ(renderer->MaskInteraction(), engine::SpriteMaskInteraction::None);
    ExpectNoErrors();
}

// Chapters 6 and 8 pose the dressed character with a flat z scale: she is still drawn where she stands.
TEST_F(Chapters6to8Test, TheStoryPosesHerWithAFlatScaleWhereTheScriptSays) {
    struct Pose {
        int chapter;
        engine::Vector3 pos, scale;
    };
    for (const Pose& pose : {Pose{6, {-2.2f, -0.86f, 0}, {0.55f, 0.55f, 0}}, Pose{8, {-1.68f, 0.5f, 0}, {0.45f, 0.45f, 0}}}) {
        SCOPED_TRACE("chapter " + std::to_string(pose.chapter));
        Recorder rec(pose.chapter);
        AutoPlayer player;
        game::ChapterBase* chapter = Start(pose.chapter);
        ASSERT_TRUE(Play(player, rec, [&] { return rec.Count(GameEvents::HideDressUpPanel) > 0; }, 60));
        Frames(2);
        engine::Transform* sofia = chapter->characterController->GetTransform();
        EXPECT_EQ(sofia->LocalPosition(), pose.pos);
        EXPECT_EQ(sofia->LocalScale(), pose.scale);
        EXPECT_TRUE(sofia->GetGameObject()->ActiveInHierarchy());
        for (auto* renderer : Maskable(chapter)) {
            if (!renderer->Sprite()) continue;
            const engine::Rect drawn = renderer->WorldBounds();
            EXPECT_TRUE(std::isfinite(drawn.x) && std::isfinite(drawn.y) && drawn.width > 0 && drawn.height > 0);
            EXPECT_LT(std::fabs(drawn.x + drawn.width / 2 - sofia->Position().x), 3.0f) << "drawn where she stands";
        }
        EXPECT_TRUE(std::isfinite(sofia->GetChild(0)->Position().x));
    }
    ExpectNoErrors();
}

// The dress-up switches chapter 7's start scene off long after its one line has closed: the chat is
// stopped with no line running, and the hidden bubble stays hidden.
TEST_F(Chapters6to8Test, Chapter7StopsTheChatAtTheDressUpWithoutShowingTheBubble) {
    Recorder rec(7);
    AutoPlayer player;
    Start(7);
    ASSERT_TRUE(Play(player, rec, [&] { return rec.Count(GameEvents::NextStep) > 0; }, 30));
    auto* bubble = ChatController::Instance()->chatScale.get();
    auto hidden = [bubble] {
        return !bubble->GetGameObject()->ActiveInHierarchy() || bubble->GetTransform()->LocalScale().x < 1e-3f;
    };
    ASSERT_TRUE(hidden()) << "line 0 has closed";
    engine::Debug::Reset();
    ASSERT_TRUE(Play(player, rec, [&] { return rec.Count(GameEvents::DressUp) > 0; }, 2));
    EXPECT_EQ(engine::Debug::Count(engine::LogLevel::Info, "[ChatController] Chat manually stopped."), 1);
    for (int i = 0; i < 40; ++i) {
        Frames(1);
        ASSERT_TRUE(hidden()) << "frame " << i << " of the dress-up";
    }
    ExpectNoErrors();
}

enum class Moment { StartLine, FadeIntoDressUp, StoryLine, TrophyTapStep, TrophyMove };

struct Leaving {
    int chapter;
    Moment moment;
    const char* name;
};

void PrintTo(const Leaving& c, std::ostream* os) {
    *os << "chapter " << c.chapter << " " << c.name;
}

class Chapters6to8LeaveTest : public Chapters6to8Test, public ::testing::WithParamInterface<Leaving> {};

TEST_P(Chapters6to8LeaveTest, LeavesNothingBehind) {
    const Leaving c = GetParam();
    Recorder rec(c.chapter);
    AutoPlayer player;
    Start(c.chapter);
    auto play = [&](const std::function<bool()>& done) { ASSERT_TRUE(Play(player, rec, done, 120)); };
    switch (c.moment) {
    case Moment::StartLine:
        Frames(30);
        break;
    case Moment::FadeIntoDressUp:
        play([&] { return rec.Count(GameEvents::NextStep) > 0; });
        Frames(15);
        ASSERT_EQ(rec.Count(GameEvents::DressUp), 0) << "the fade has not covered the screen yet";
        break;
    case Moment::StoryLine:
        play([&] { return rec.Count(GameEvents::HideDressUpPanel) > 0; });
        Frames(60);
        break;
    case Moment::TrophyTapStep:
        play([&] { return rec.Count(GameEvents::OnTutBtn) > 0; });
        player.playing = false;
        Frames(200);
        ASSERT_TRUE(Kelu::Tutorial::TutorialManager::Instance().IsPointerShown()) << "after 3 s without a touch";
        ASSERT_TRUE(CatcherShown());
        break;
    case Moment::TrophyMove: {
        play([&] { return rec.Count(GameEvents::OnTutBtn) > 0; });
        const int taps = rec.Count(GameEvents::NextStep);
        play([&] { return rec.Count(GameEvents::NextStep) > taps; });
        Frames(6);
        auto* story = dynamic_cast<game::Story7*>(Live()->storyStateController.get());
        ASSERT_TRUE(engine::Tweens::IsTweening(story->trophy.get())) << "the trophy is on its way";
        break;
    }
    }
    auto voiceHeard = [] {
        for (const auto& clip : Audible())
            if (clip.rfind("Chapter", 0) == 0) return true;
        return false;
    };
    const bool midLine = c.moment == Moment::StartLine || c.moment == Moment::StoryLine;
    if (midLine) ASSERT_TRUE(voiceHeard()) << "a line is being said";
    engine::Debug::Reset();
    EventLog events;
    chapters->DestroyChapter();
    Frames(1);
    if (midLine) {
        EXPECT_TRUE(engine::Debug::Contains(engine::LogLevel::Info, "[ChatController] Chat manually stopped."));
        EXPECT_FALSE(voiceHeard()) << "the voice stops with the line";
    }
    if (c.moment == Moment::TrophyTapStep || c.moment == Moment::TrophyMove)
        EXPECT_GE(events.Count(GameEvents::OffTutBtn), 1) << "the catcher is sent away";
    ExpectNothingLeft();
}

INSTANTIATE_TEST_SUITE_P(
    Moments, Chapters6to8LeaveTest,
    ::testing::Values(Leaving{6, Moment::StartLine, "during a start line"},
                      Leaving{6, Moment::FadeIntoDressUp, "during the fade into the dress-up"},
                      Leaving{6, Moment::StoryLine, "during a story line"},
                      Leaving{7, Moment::StartLine, "during its one start line"},
                      Leaving{7, Moment::TrophyTapStep, "at the trophy's tap step"},
                      Leaving{7, Moment::TrophyMove, "while the trophy moves"},
                      Leaving{8, Moment::FadeIntoDressUp, "during the fade into the dress-up"},
                      Leaving{8, Moment::StoryLine, "during a story line"}),
    [](const auto& info) {
        std::string name = "Chapter" + std::to_string(info.param.chapter);
        bool capital = true;
        for (const char* p = info.param.name; *p; ++p) {
            const auto ch = static_cast<unsigned char>(*p);
            if (std::isalnum(ch)) name += static_cast<char>(capital ? std::toupper(ch) : ch);
            capital = ch == ' ';
        }
        return name;
    });

} // namespace
} // namespace storytest
