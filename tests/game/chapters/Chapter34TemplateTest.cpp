// Chapters 3 and 4 as their templates hold them: every field their scripts read, the bubble
// positions they use, their lines in both tables and the sounds they play.
#include "ChapterTemplateSupport.h"

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/render/SpriteMask.h"
#include "game/GameContent.h"
#include "game/chapters/chapter3/StartChapter3.h"
#include "game/chapters/chapter3/Story3.h"
#include "game/chapters/chapter4/StartChapter4.h"
#include "game/chapters/chapter4/Story4.h"
#include "game/controllers/MainCharacterController.h"
#include "game/core/so/AudioSO.h"
#include "game/core/so/LocaleSO.h"
#include "game/core/wrappers/AssetProvider.h"
#include "game/so/ChaptersSO.h"
#include "game/story/ChapterBase.h"
#include "game/story/FinishChapterStateController.h"
#include "game/story/NewChapterStateController.h"

#include <gtest/gtest.h>

namespace {

using Kelu::Common::AssetManagement::AssetProvider;
using namespace game;

using chaptertest::Await;

// Builds chapter 3 or 4 through Make and inspects the result without playing a scene. The
// parameterised test covers what the two chapters share, namely their root pieces and table lines,
// while one test per chapter casts the root's start and story controllers to their concrete types
// and follows the fields from there. Pointers are asserted before they are dereferenced, so a
// missing field ends that test instead of crashing the run. The last test needs no chapter, just
// the shared sound list.
class Chapter34TemplateTest : public chaptertest::TemplateTest {};

// A null object counts as having no mask. Passing true includes inactive children, which matters
// because the objects asked about can be switched off, as chapter 4's step2 is.
bool HasMask(const engine::GameObject* go) {
    return go && !go->GetComponentsInChildren<engine::SpriteMask>(true).empty();
}

struct Tables {
    int chapter;
    std::vector<int> lines; // every line its scripts speak
};

class Chapter34TablesTest : public Chapter34TemplateTest, public ::testing::WithParamInterface<Tables> {};

TEST_P(Chapter34TablesTest, StatesStartOffAndEveryLineIsInBothTables) {
    const Tables t = GetParam();
    // The comparison is strict: chapter 4 needs a catalogue of at least 5.
    ASSERT_GT(ChaptersSO::Instance().GetNumberOfChapter(), t.chapter);
    // A fatal failure inside a helper returns from that helper alone; the wrapper makes it end
    // this test too, before the lines are looked up.
    ASSERT_NO_FATAL_FAILURE(chaptertest::ExpectRootPieces(Make(t.chapter), true));
    chaptertest::ExpectLinesInBothTables(t.chapter, t.lines);
}

// The generator names the cases Chapter3 and Chapter4, so a chapter listed twice would clash.
INSTANTIATE_TEST_SUITE_P(Chapters, Chapter34TablesTest,
                         ::testing::Values(Tables{3, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
                                           // Chapter 4 speaks no line 0.
                                           Tables{4, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}}),
                         [](const auto& info) { return "Chapter" + std::to_string(info.param.chapter); });

TEST_F(Chapter34TemplateTest, Chapter3HoldsEveryFieldItsScriptsRead) {
    ChapterBase* root = Make(3);
    // The cast gives null when the template carries another controller type, which the assertion
    // below catches.
    auto* start = dynamic_cast<StartChapter3*>(root->startChapterStateController.get());
    auto* story = dynamic_cast<Story3*>(root->storyStateController.get());
    ASSERT_TRUE(start && story);
    EXPECT_EQ(start->mainCharacterController.get(), root->characterController.get());
    ASSERT_TRUE(start->vali);
    EXPECT_TRUE(start->vali->GetGameObject()->ActiveSelf()) << "the suitcase stands in the start scene";
    // Two entries make indexes 0 and 1 valid; extra positions are allowed.
    EXPECT_GE(start->chatPos.size(), 2u);

    EXPECT_EQ(story->mainCharacterController.get(), root->characterController.get());
    ASSERT_TRUE(story->step1 && story->step2 && story->effect && story->vali && story->pants);
    EXPECT_TRUE(story->step1->ActiveSelf());
    EXPECT_FALSE(story->step2->ActiveSelf());
    EXPECT_FALSE(story->effect->ActiveSelf());
    // ActiveSelf reads the object's own flag, so this holds apart from step2 being off: switching
    // step2 on would not by itself reveal the suitcase.
    EXPECT_FALSE(story->vali->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(story->pants->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(story->vali->IsChildOf(story->step2->GetTransform())) << "the suitcase is in the room";
    EXPECT_GE(story->chatPos.size(), 2u);
    // Her outfit is clipped to the scene's mask from the story's start.
    EXPECT_TRUE(HasMask(story->GetGameObject()));
}

TEST_F(Chapter34TemplateTest, Chapter4HoldsEveryFieldItsScriptsRead) {
    ChapterBase* root = Make(4);
    auto* start = dynamic_cast<StartChapter4*>(root->startChapterStateController.get());
    auto* story = dynamic_cast<Story4*>(root->storyStateController.get());
    ASSERT_TRUE(start && story);
    EXPECT_EQ(start->mainCharacterController.get(), root->characterController.get());
    ASSERT_TRUE(start->phone && start->call && start->step1 && start->step2);
    EXPECT_TRUE(start->call->IsChildOf(start->phone.get())) << "the answer button rides with the phone";
    // Chapter34Test.cpp expects the slide to have brought this x to -2 when the tap is asked for.
    EXPECT_GT(start->phone->LocalPosition().x, 5.4f) << "the phone starts off screen";
    EXPECT_TRUE(start->step1->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(start->step2->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(HasMask(start->step2->GetGameObject())) << "the call clips her outfit";
    EXPECT_GE(start->chatPos.size(), 2u);

    ASSERT_TRUE(story->sofia && story->ken && story->banana && story->valiSofia);
    // Both names reach one transform, so moving sofia moves the character and, through the
    // parenting checked below, the suitcase.
    EXPECT_EQ(story->sofia.get(), root->characterController->GetTransform()) << "the dressed character walks in";
    EXPECT_FALSE(story->valiSofia->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(story->valiSofia->IsChildOf(story->sofia.get())) << "her suitcase comes in with her";
    EXPECT_GE(story->chatPos.size(), 4u);
}

TEST_F(Chapter34TemplateTest, TheSoundListHoldsTheirSounds) {
    auto others = Await(AssetProvider::LoadAudioByChapterAsync("Others"));
    ASSERT_TRUE(others);
    // Chapter34Test.cpp hears sound 2 at chapter 3's flash and sound 5 when chapter 4's phone
    // rings.
    for (int sound : {2, 5}) EXPECT_TRUE(others->GetAudioClipById(sound)) << "sound " << sound;
}

} // namespace
