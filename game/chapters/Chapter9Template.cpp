// Chapter 9: a muddy cat at the door, a bath with the banana out of the way, and a walk together.
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/animations/AnimationScale.h"
#include "game/chapters/ChapterPieces.h"
#include "game/chapters/ChapterTemplates.h"
#include "game/chapters/chapter9/StartChapter9.h"
#include "game/chapters/chapter9/Story9.h"
#include "game/controllers/MainCharacterController.h"
#include "game/story/ChapterBase.h"

namespace game::chapters {

using engine::GameObject;
using engine::Transform;

namespace {

// The cat with its mud, the foam of the bath (clear until the wash) and its call above its head.
Transform* BuildCat(StartChapter9& start, Transform* parent) {
    Transform* cat = ScaledProp("Cat", parent, {3.4f, -3.43f, 0}, {2.4f, 2.0f}, 14);
    cat->GetGameObject()->SetActive(false);
    start.dirty = Figure("Mud", cat, {0.4f, -0.55f, 0}, {1.3f, 0.7f}, 15)->GetTransform();
    auto* foam = Figure("Foam", cat, {0, 0.1f, 0}, {2.8f, 2.4f}, 16);
    foam->GetComponent<engine::SpriteRenderer>()->SetColor({1, 1, 1, 0});
    start.bubble = foam->GetTransform();

    Transform* call = ScaledProp("Cat's call", cat, {1.0f, 1.5f, 0}, {0.9f, 0.9f}, 17, "cat-call");
    call->SetLocalScale({0, 0, 0});
    auto* pop = call->GetGameObject()->AddComponent<AnimationScale>();
    // Popped in and out by the script alone.
    pop->_hideOnAwake = false;
    pop->_showOnAwake = false;
    start.catText = pop;
    return cat;
}

StartChapter9* BuildStartScene(ChapterBase& chapter) {
    auto* start = StartScene<StartChapter9>(chapter);
    start->mainCharacterController = chapter.characterController;
    // She waits on the left of the living room; the cat comes in by the door on the right.
    PlaceCharacter(chapter, {-2.3f, -0.42f, 0}, 0.6f);

    auto* door = GameObject::Create("At the door", start->GetTransform())->GetTransform();
    Backdrop("Living room", door);
    Figure("Door", door, {3.6f, -0.6f, 0}, {2.8f, 5.8f}, -10, "front-door");
    start->step1 = door;

    // The tub on the left with the soap on its rim, the banana on the floor in the cat's way.
    auto* bath = StateObject("Bathroom", start->GetTransform())->GetTransform();
    Backdrop("Bathroom wall", bath);
    Figure("Bathtub", bath, {-2.6f, -1.0f, 0}, {4.2f, 2.4f}, 2);
    start->catMask = Figure("Bath foam", bath, {-2.6f, -1.3f, 0}, {4.2f, 1.4f}, 20)->GetTransform();
    start->soap = ScaledProp("Soap", bath, {-0.2f, 0.5f, 0}, {1.0f, 0.6f}, 12);
    start->banana = Figure("Banana", bath, {-1.6f, -3.9f, 0}, {1.4f, 0.7f}, 12)->GetTransform();
    start->step2 = bath;

    auto* street = StateObject("Street", start->GetTransform())->GetTransform();
    Backdrop("Sunny street", street);
    start->step3 = street;

    start->cat = BuildCat(*start, start->GetTransform());
    // Every line of the start scene is hers, each bubble above her on the side its tail points from
    // (flipped: to the right): at the door, then outside.
    start->chatPos = {{0, 480, 0}, {-260, 470, 0}, {-260, 470, 0}, {-10, 480, 0}};
    return start;
}

void BuildStoryScene(ChapterBase& chapter, StartChapter9& start) {
    auto* story = StoryScene<Story9>(chapter);
    // The street and the clean cat of the start scene stay on; the dressed character joins them.
    story->sofia = chapter.characterController->GetTransform();
    story->step3 = start.step3;
    story->cat = start.cat;
    // Hers, then the cat's.
    story->chatPos = {{-50, 470, 0}, {-194, -80, 0}};
}

} // namespace

void BuildChapter9(GameObject& root) {
    ChapterBase* chapter = BuildChapterRootWithIntro(root, 9);
    StartChapter9* start = BuildStartScene(*chapter);
    BuildStoryScene(*chapter, *start);
}

} // namespace game::chapters
