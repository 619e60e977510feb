// Each chapter played from its first state to the finish page's hand-over, with the real templates,
// string tables and voice clips, by a player who does whatever the game asks.
#include "StoryTestSupport.h"

#include "engine/core/Time.h"
#include "engine/ui/Button.h"

#include "game/audio/AudioSoManager.h"
#include "game/chapters/chapter0/SelectChar.h"
#include "game/chapters/chapter2/ItemMiniGame2.h"
#include "game/chapters/chapter2/MiniGame2.h"
#include "game/core/items/ItemStateManager.h"
#include "game/story/FinishChapterStateController.h"
#include "game/story/NewChapterStateController.h"
#include "game/story/StateControllers.h"

#include <gtest/gtest.h>

namespace storytest {
namespace {

using engine::Debug;
using engine::LogLevel;

// Drops every prop of the tidy-up onto its place, as a finger would.
void PlaceAllProps(game::ChapterBase* chapter) {
    for (auto* prop : chapter->GetGameObject()->GetComponentsInChildren<game::ItemMiniGame2>()) {
        prop->GetTransform()->SetPosition(prop->parent->Position());
        engine::PointerEventData data;
        prop->EventTrigger()->OnPointerUp(data);
    }
}

struct Case {
    int chapter;
    bool fromLobby;
    int lines; // dialogue lines of both scenes
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << "chapter " << c.chapter << (c.fromLobby ? " from the lobby" : " from the previous chapter");
}

class ChapterPlayTest : public StoryTest, public ::testing::WithParamInterface<Case> {};

TEST_P(ChapterPlayTest, PlaysToTheFinishPageAndHandsOver) {
    const Case c = GetParam();
    EventLog events;
    AutoPlayer player;
    float voiceSeconds = 0;
    for (int line = 0; line < c.lines; ++line) {
        auto length = AudioSoManager::Instance().GetAudioLengthAsync(line, std::to_string(c.chapter));
        for (int i = 0; i < 10 && !length.IsDone(); ++i)
            Frames();
        voiceSeconds += length.Result();
    }
    ASSERT_GT(voiceSeconds, c.lines * 0.8f) << "every line has a spoken clip";

    game::ChapterBase* chapter = StartChapter(c.chapter, !c.fromLobby);
    ASSERT_NE(chapter, nullptr);
    const float start = engine::Time::CurrentTime();
    auto handedOver = [&] { return events.Count(GameEvents::UpdateChapter) > 0; };
    if (c.chapter == 0) {
        ASSERT_TRUE(player.PlayUntil([&] { return engine::FindObjectOfType<game::SelectChar>() != nullptr; }, 5));
        Frames(30);
        engine::FindObjectOfType<game::SelectChar>()->select->OnClick().Invoke();
    }
    if (c.chapter == 2) {
        // The tidy-up waits for the player's fingers.
        ASSERT_TRUE(player.PlayUntil([&] { return !chapter->GetGameObject()->GetComponentsInChildren<game::MiniGame2>().empty(); }, 60));
        Frames(2);
        PlaceAllProps(chapter);
    }
    ASSERT_TRUE(player.PlayUntil(handedOver, 200)) << "the chapter never reached its finish page's Next";
    const float played = engine::Time::CurrentTime() - start;
    if (!handedOver()) {
        for (auto e : events.order) std::cerr << GameEventName(e) << " ";
        for (const auto& entry : Debug::Entries()) std::cerr << entry.text << "\n";
    }

    EXPECT_EQ(events.Count(GameEvents::StartChapter), c.fromLobby && c.chapter != 0 ? 1 : 0);
    EXPECT_EQ(events.Count(GameEvents::DressUp), 1);
    EXPECT_EQ(events.Count(GameEvents::ShowDresUpPanel), 1);
    EXPECT_EQ(events.Count(GameEvents::OnReward), 1);
    EXPECT_EQ(events.Count(GameEvents::UpdateFinishTime), 1);
    EXPECT_EQ(events.Count(GameEvents::UpdateChapter), 1);
    // The scripts wait for every line's voice, and the finish page takes 13 s on its own.
    EXPECT_GT(played, voiceSeconds + 13);
    ExpectNoErrors();
}

INSTANTIATE_TEST_SUITE_P(Chapters, ChapterPlayTest,
                         ::testing::Values(Case{0, true, 10}, Case{1, true, 7}, Case{1, false, 7}, Case{2, true, 9}),
                         [](const auto& info) {
                             return "Chapter" + std::to_string(info.param.chapter) +
                                    (info.param.fromLobby ? "FromLobby" : "FromPreviousChapter");
                         });

} // namespace
} // namespace storytest
