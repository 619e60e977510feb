// A table of lines is spoken exactly as the same lines awaited one by one, and a table that names a
// bubble position the template did not set fails before its first line.
#include "../story/StoryTestSupport.h"

#include "engine/core/Time.h"
#include "game/animations/AnimationScale.h"
#include "game/chapters/ChapterLines.h"
#include "game/controllers/ChatController.h"
#include "game/story/StoryHelpers.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace {

using game::chapters::Line;
using game::story::At;

const std::vector<Line> Lines = {{0, true, 2}, {1, false, 3}, {1, false, 4}, {0, true, 5}};

struct Speaker : engine::Behaviour {
    std::vector<engine::Vector3> chatPos;
    int doneFrame = -1;

    engine::Routine OneByOne() {
        for (const Line& line : Lines)
            co_await game::story::Say(At(chatPos, line.pos, "chatPos"), line.flip, line.id);
        doneFrame = engine::Time::FrameCount();
    }
    // The lines of `Lines`, as a table.
    engine::Routine AsTable() {
        co_await game::chapters::SayLines(chatPos,
                                          {{0, true, 2}, {1, false, 3}, {1, false, 4}, {0, true, 5}});
        doneFrame = engine::Time::FrameCount();
    }
};

// What the bubble shows in one frame: where it stands, how far it has popped up, which line it speaks.
using Shown = std::tuple<float, float, float, int>;

class ChapterLinesTest : public storytest::StoryTest {
protected:
    Speaker* NewSpeaker() {
        auto* speaker = engine::GameObject::Create("Speaker")->AddComponent<Speaker>();
        speaker->chatPos = {{-250, 700, 0}, {250, 700, 0}};
        return speaker;
    }
    // The bubble frame by frame from the start until a few frames after the speaker went on; the
    // last element is the frame, counted from the start, in which it went on.
    std::vector<Shown> Record(Speaker& speaker, int start) {
        std::vector<Shown> frames;
        auto chat = ChatController::Instance();
        for (int i = 0;
             i < 3000 && (speaker.doneFrame < 0 || engine::Time::FrameCount() < speaker.doneFrame + 5); ++i) {
            auto* bubble = chat->chatScale->GetTransform();
            frames.emplace_back(bubble->LocalPosition().x, bubble->LocalPosition().y, bubble->LocalScale().x,
                                chat->tempId);
            Frames(1, storytest::Dt);
        }
        frames.emplace_back(0.0f, 0.0f, 0.0f, speaker.doneFrame - start);
        return frames;
    }
};

TEST_F(ChapterLinesTest, ATableSpeaksFrameForFrameAsItsLinesAwaitedOneByOne) {
    storytest::User().CurrentChapter = 1;
    // Once through first, so that both runs find the chapter's tables loaded.
    auto* warmUp = NewSpeaker();
    warmUp->StartRoutine(warmUp->OneByOne());
    Record(*warmUp, engine::Time::FrameCount());

    auto* oneByOne = NewSpeaker();
    int start = engine::Time::FrameCount();
    oneByOne->StartRoutine(oneByOne->OneByOne());
    const auto expected = Record(*oneByOne, start);

    auto* table = NewSpeaker();
    start = engine::Time::FrameCount();
    table->StartRoutine(table->AsTable());
    const auto actual = Record(*table, start);

    ASSERT_GT(std::get<3>(expected.back()), 60) << "the lines took some time";
    EXPECT_EQ(actual, expected);
    ExpectNoErrors();
}

TEST_F(ChapterLinesTest, APositionTheTemplateDidNotSetFailsBeforeTheFirstLine) {
    storytest::User().CurrentChapter = 1;
    auto* speaker = NewSpeaker();
    speaker->chatPos.resize(1);
    ChatController::Instance()->tempId = -1;
    speaker->StartRoutine(speaker->AsTable());
    Frames(120, storytest::Dt);
    EXPECT_EQ(ChatController::Instance()->tempId, -1) << "no line was spoken";
    EXPECT_EQ(speaker->doneFrame, -1) << "the script stopped";
    bool named = false;
    for (const auto& entry : engine::Debug::Entries())
        named |= entry.level == engine::LogLevel::Error &&
                 entry.text.find("chatPos[1] is not set in the template (it holds 1)") != std::string::npos;
    EXPECT_TRUE(named);
}

} // namespace
