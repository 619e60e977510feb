// The templates of chapters 6 to 8 hold what their scripts read, and their tables every line they speak.
#include "ChapterTemplateSupport.h"
#include "Chapters6to8Lines.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/render/SpriteMask.h"
#include "game/GameContent.h"
#include "game/chapters/chapter6/StartChapter6.h"
#include "game/chapters/chapter6/Story6.h"
#include "game/chapters/chapter7/StartChapter7.h"
#include "game/chapters/chapter7/Story7.h"
#include "game/chapters/chapter8/StartChapter8.h"
#include "game/chapters/chapter8/Story8.h"
#include "game/controllers/MainCharacterController.h"
#include "game/core/so/AudioSO.h"
#include "game/core/so/LocaleSO.h"
#include "game/core/wrappers/AssetProvider.h"
#include "game/story/ChapterBase.h"
#include "game/story/FinishChapterStateController.h"
#include "game/story/NewChapterStateController.h"

#include <gtest/gtest.h>

namespace {

using namespace game;
using chapters678::Line;
using chapters678::Script;

// Runs once for each Script in the table: the chapter is built from its template and its wired
// fields are compared with the table, without playing a frame. A Script for a chapter other than 6
// or 7 takes the last branch of the test, which expects chapter 8's scripts.
class Chapters6to8TemplateTest : public chaptertest::TemplateTest, public ::testing::WithParamInterface<Script> {
protected:
    ChapterBase* Make(int chapter) { return chaptertest::MakeFromTemplate(*holder, chapter); }
};

// Climbs the parent chain starting at t itself, so the scene's own transform counts as under it; a
// null t gives false.
bool Under(const engine::Transform* t, const engine::Component* scene) {
    for (; t; t = t->Parent())
        if (t == scene->GetTransform()) return true;
    return false;
}

// Every line's bubble position is an element the script's chatPos holds.
void ExpectPositions(const std::vector<Line>& lines, const std::vector<engine::Vector3>& chatPos, const char* scene) {
    // The cast keeps the comparison signed: element -1 passes for any size, whereas against an
    // unsigned size it would turn into a huge number and fail. Element 1 needs at least two
    // positions.
    for (const Line& line : lines)
        EXPECT_LT(line.element, static_cast<int>(chatPos.size())) << scene << " line " << line.id;
}

// Borrowed pointers into the built chapter, filled by the branch for its number so that the checks
// after the branches can be shared.
struct Scenes {
    MainCharacterController* start = nullptr; // the start script's character
    // Stays null for chapter 7, whose start script has a single chatPos instead of a list; the
    // start positions are then not checked.
    const std::vector<engine::Vector3>* startChat = nullptr;
    const std::vector<engine::Vector3>* storyChat = nullptr;
};

TEST_P(Chapters6to8TemplateTest, TheScriptsFindEveryFieldAndLineTheyRead) {
    const Script& script = GetParam();
    ChapterBase* root = Make(script.chapter);
    // A fatal failure inside the helper only returns from the helper, so this wrapper is what ends
    // the test before root's fields are used.
    ASSERT_NO_FATAL_FAILURE(chaptertest::ExpectRootPieces(root, true));

    MainCharacterController* character = root->characterController.get();
    auto* startScene = root->startChapterStateController.get();
    auto* storyScene = root->storyStateController.get();
    Scenes s;
    if (script.chapter == 6) {
        auto* start = dynamic_cast<StartChapter6*>(startScene);
        auto* story = dynamic_cast<Story6*>(storyScene);
        // A script of another type makes its cast null, and the test stops here before either
        // pointer is dereferenced.
        ASSERT_TRUE(start && story);
        s = {start->mainCharacterController.get(), &start->chatPos, &story->chatPos};
        // She is masked while she talks: the mirror's glass is what shows her.
        EXPECT_FALSE(start->GetGameObject()->GetComponentsInChildren<engine::SpriteMask>(true).empty());
        EXPECT_EQ(story->sofia.get(), character->GetTransform()) << "the dressed character poses";
    } else if (script.chapter == 7) {
        auto* start = dynamic_cast<StartChapter7*>(startScene);
        auto* story = dynamic_cast<Story7*>(storyScene);
        ASSERT_TRUE(start && story);
        s = {start->mainCharacterController.get(), nullptr, &story->chatPos};
        EXPECT_EQ(story->mainCharacterController.get(), character);
        ASSERT_TRUE(story->trophy);
        EXPECT_TRUE(Under(story->trophy.get(), story)) << "the trophy belongs to the story scene";
        // Both points are in the trophy's local space; a template that already places it at
        // trophyEndPos gives a distance of 0 and fails.
        EXPECT_GT((story->trophy->LocalPosition() - story->trophyEndPos).magnitude(), 0.5f) << "the trophy moves";
    } else {
        auto* start = dynamic_cast<StartChapter8*>(startScene);
        auto* story = dynamic_cast<Story8*>(storyScene);
        ASSERT_TRUE(start && story);
        s = {start->mainCharacterController.get(), &start->chatPos, &story->chatPos};
        EXPECT_EQ(story->sofia.get(), character->GetTransform());
    }
    // Compares identity: the start script must hold the very character the chapter root holds, not
    // a second one.
    EXPECT_EQ(s.start, character);
    if (s.startChat) ExpectPositions(script.start, *s.startChat, "start");
    ExpectPositions(script.story, *s.storyChat, "story");

    // Start lines come first, then story lines; for chapter 7 that is 0 followed by 1 to 9.
    std::vector<int> spoken;
    for (const auto* lines : {&script.start, &script.story})
        for (const Line& line : *lines)
            spoken.push_back(line.id);
    chaptertest::ExpectLinesInBothTables(script.chapter, spoken);
}

// The chapter number forms the test name, as in "Chapter6", and GoogleTest needs unique names, so
// the table can hold only one Script per chapter.
INSTANTIATE_TEST_SUITE_P(Chapters, Chapters6to8TemplateTest, ::testing::ValuesIn(chapters678::Scripts()),
                         [](const auto& info) { return "Chapter" + std::to_string(info.param.chapter); });

} // namespace
