// Chapter 6: news of a magazine cover, heard in the dressing-room mirror, and the cover shoot.
#include "engine/core/GameObject.h"
#include "game/chapters/ChapterPieces.h"
#include "game/chapters/ChapterTemplates.h"
#include "game/chapters/chapter6/StartChapter6.h"
#include "game/chapters/chapter6/Story6.h"
#include "game/controllers/MainCharacterController.h"
#include "game/story/ChapterBase.h"

namespace game::chapters {

namespace {

void BuildStartScene(ChapterBase& chapter) {
    auto* start = StartScene<StartChapter6>(chapter, "Dressing room");
    auto* stage = start->GetTransform();
    // The character stands behind the mirror, right of the middle: only its glass shows her (she is
    // masked while she talks). The manager stands in front, on the left.
    chapter.characterController->GetTransform()->SetLocalPosition({1.6f, 0, 0});
    Figure("Mirror frame", stage, {1.6f, 0.4f, 0}, {7.4f, 13.4f}, -5);
    MaskWindow("Mirror glass", stage, {1.6f, 0.4f, 0}, {6.6f, 12.6f});
    auto* manager = Person("Manager", stage, {-3.4f, -4.2f, 0}, 40);
    manager->SetLocalScale({0.8f, 0.8f, 0.8f});
    start->mainCharacterController = chapter.characterController;
    // The bubble's tail points down and to the left (to the right when flipped): each bubble stands
    // above its speaker's head on that side as far as the screen allows, clear of heads and of the
    // Back button.
    start->chatPos = {{-190, 60, 0}, {-124, 565, 0}};
}

void BuildStoryScene(ChapterBase& chapter) {
    auto* story = StoryScene<Story6>(chapter, "Photo studio");
    auto* stage = story->GetTransform();
    Figure("Paper backdrop", stage, {-2.2f, 0.6f, 1}, {5, 9}, -10);
    Figure("Studio light", stage, {-4.3f, 1.4f, 0}, {1.4f, 5}, -5);
    // Ken, behind his camera, faces the character from the right.
    auto* ken = Person("Ken", stage, {2.6f, -0.86f, 0});
    Figure("Camera", ken, {-2.4f, 0.8f, 0}, {2.4f, 1.6f}, 9);
    // The dressed character poses on the paper backdrop.
    story->sofia = chapter.characterController->GetTransform();
    // Above each speaker's head on the side its tail points from, as far as the screen allows.
    story->chatPos = {{260, 294, 0}, {-260, 320, 0}};
}

} // namespace

void BuildChapter6(engine::GameObject& root) {
    ChapterBase* chapter = BuildChapterRootWithIntro(root, 6);
    BuildStartScene(*chapter);
    BuildStoryScene(*chapter);
}

} // namespace game::chapters
