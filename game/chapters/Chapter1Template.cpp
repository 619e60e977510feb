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
    ChapterBase* chapter = BuildChapterRootWithIntro(root, 1);

    auto* start = StartScene<StartChapter1>(*chapter, "Flat in the morning");
    start->characterController = chapter->characterController;
    start->chatPos = {{-134, 700, 0}, {250, 760, 0}};

    auto* story = StoryScene<Story1>(*chapter, "Studio office");
    story->mainCharacterController = chapter->characterController;
    // Flipped lines are the character's, on the left.
    story->chatPos = {{-250, 700, 0}, {250, 700, 0}};
    story->charPos = {-2.6f, 2, 0};
    story->manager = Person("Manager", story->GetTransform(), {8, 2, 0});
    story->managerPos = {2.6f, 2, 0};
}

} // namespace game::chapters
