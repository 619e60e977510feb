// Chapter 8: Ken asks for help with his sister's wedding, and the wedding in the garden.
#include "engine/core/GameObject.h"
#include "game/chapters/ChapterPieces.h"
#include "game/chapters/ChapterTemplates.h"
#include "game/chapters/chapter8/StartChapter8.h"
#include "game/chapters/chapter8/Story8.h"
#include "game/controllers/MainCharacterController.h"
#include "game/story/ChapterBase.h"

namespace game::chapters {

namespace {

void BuildStartScene(ChapterBase& chapter) {
    auto* start = StartScene<StartChapter8>(chapter, "Studio in the morning");
    auto* stage = start->GetTransform();
    // Ken at the door on the left, the character on the right.
    chapter.characterController->GetTransform()->SetLocalPosition({2.4f, 0, 0});
    auto* ken = Person("Ken", stage, {-3.2f, -1, 0}, 40);
    ken->SetLocalScale({0.7f, 0.7f, 0.7f});
    start->mainCharacterController = chapter.characterController;
    // The bubble's tail points down and to the left (to the right when flipped): each bubble stands
    // above its speaker's head on that side as far as the screen allows, clear of heads and of the
    // Back button.
    start->chatPos = {{-110, 341, 0}, {-124, 565, 0}};
}

void BuildStoryScene(ChapterBase& chapter) {
    auto* story = StoryScene<Story8>(chapter, "Wedding garden");
    auto* stage = story->GetTransform();
    Figure("Flower arch", stage, {0.6f, 2.4f, 1}, {7, 8}, -10);
    // Ken and his sister, the bride, on the right, on her floor.
    Person("Ken", stage, {1.6f, 0.7f, 0}, 8);
    Person("Bride", stage, {3.8f, 0.7f, 0}, 7);
    story->sofia = chapter.characterController->GetTransform();
    // Above each speaker's head on the side its tail points from, as far as the screen allows.
    story->chatPos = {{260, 440, 0}, {-260, 413, 0}};
}

} // namespace

void BuildChapter8(engine::GameObject& root) {
    ChapterBase* chapter = BuildChapterRootWithIntro(root, 8);
    BuildStartScene(*chapter);
    BuildStoryScene(*chapter);
}

} // namespace game::chapters
