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
    Figure("Flat in the morning", startScene->GetTransform(), {0, 0, 2}, 12, -10);
    start->characterController = chapter->characterController;
    start->chatPos = {{0.9f, 2.6f, 0}, {-0.9f, 2.6f, 0}};
    chapter->startChapterStateController = start;

    auto* storyScene = StateObject("Story scene", root.GetTransform());
    auto* story = storyScene->AddComponent<Story1>();
    Figure("Studio office", storyScene->GetTransform(), {0, 0, 2}, 12, -10);
    story->mainCharacterController = chapter->characterController;
    story->chatPos = {{-0.9f, 2.4f, 0}, {0.9f, 2.4f, 0}};
    story->charPos = {-1.2f, 4.2f, 0};
    story->manager = Figure("Manager", storyScene->GetTransform(), {4.5f, -0.4f, 0}, 2.4f, 8)->GetTransform();
    story->managerPos = {1.2f, -0.4f, 0};
    chapter->storyStateController = story;
}

} // namespace game::chapters
