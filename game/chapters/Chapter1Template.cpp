// Chapter 1: the first morning at the studio, and the manager's verdict on the outfit.
#include "engine/core/GameObject.h"
#include "game/chapters/ChapterPieces.h"
#include "game/controllers/MainCharacterController.h"
#include "game/chapters/ChapterTemplates.h"
#include "game/chapters/chapter1/StartChapter1.h"
#include "game/chapters/chapter1/Story1.h"
#include "game/story/ChapterBase.h"

namespace game::chapters {

void BuildChapter1(engine::GameObject& root) {
    ChapterBase* chapter = BuildChapterRoot(root, 1);
    BuildIntroPage(*chapter, 1);

    auto* startScene = StateObject("Start scene", root.GetTransform());
    auto* start = startScene->AddComponent<StartChapter1>();
    Backdrop("Flat in the morning", startScene->GetTransform());
    start->characterController = chapter->characterController;
    start->chatPos = {{-134, 700, 0}, {250, 760, 0}};
    chapter->startChapterStateController = start;

    auto* storyScene = StateObject("Story scene", root.GetTransform());
    auto* story = storyScene->AddComponent<Story1>();
    Backdrop("Studio office", storyScene->GetTransform());
    story->mainCharacterController = chapter->characterController;
    // Flipped lines are the character's, on the left.
    story->chatPos = {{-250, 700, 0}, {250, 700, 0}};
    story->charPos = {-2.6f, 2, 0};
    story->manager = Person("Manager", storyScene->GetTransform(), {8, 2, 0});
    story->managerPos = {2.6f, 2, 0};
    chapter->storyStateController = story;
}

} // namespace game::chapters
