// Chapter 7: an invitation to the fashion awards, and the trophy she is called up to take.
#include "engine/core/GameObject.h"
#include "game/chapters/ChapterPieces.h"
#include "game/chapters/ChapterTemplates.h"
#include "game/chapters/chapter7/StartChapter7.h"
#include "game/chapters/chapter7/Story7.h"
#include "game/controllers/MainCharacterController.h"
#include "game/story/ChapterBase.h"

namespace game::chapters {

namespace {

void BuildStartScene(ChapterBase& chapter) {
    auto* start = StartScene<StartChapter7>(chapter, "Flat in the evening");
    auto* stage = start->GetTransform();
    Figure("Invitation", stage, {2.2f, -0.6f, 0}, {2.2f, 1.5f}, 40);
    start->mainCharacterController = chapter.characterController;
    start->chatPos = {190, 565, 0};
}

void BuildStoryScene(ChapterBase& chapter) {
    auto* story = StoryScene<Story7>(chapter, "Awards stage");
    auto* stage = story->GetTransform();
    Figure("Curtain", stage, {0, 6.4f, 1}, {10.8f, 5}, -10);
    // The presenter on the right, the trophy on its stand between them.
    Person("Presenter", stage, {2.8f, 0.4f, 0});
    Figure("Trophy stand", stage, {0.4f, -3.2f, 0}, {1.8f, 2.4f}, 6);
    // In front of her once she holds it.
    story->trophy = Figure("Trophy", stage, {0.4f, -1.3f, 0}, {1.2f, 1.6f}, 20)->GetTransform();
    story->mainCharacterController = chapter.characterController;
    story->charPos = {-2.6f, 0.4f, 0};
    // Into her hands.
    story->trophyEndPos = {-1.7f, -0.3f, 0};
    // Above each speaker's head on the side the bubble's tail points from (flipped: to the right),
    // as far as the screen allows.
    story->chatPos = {{260, 390, 0}, {-260, 413, 0}};
}

} // namespace

void BuildChapter7(engine::GameObject& root) {
    ChapterBase* chapter = BuildChapterRootWithIntro(root, 7);
    BuildStartScene(*chapter);
    BuildStoryScene(*chapter);
}

} // namespace game::chapters
