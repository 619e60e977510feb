// Chapter 3: packing for the studio's summer shoot by the sea, and the arrival at the hotel.
#include "engine/core/GameObject.h"
#include "game/chapters/ChapterPieces.h"
#include "game/chapters/ChapterTemplates.h"
#include "game/chapters/chapter3/StartChapter3.h"
#include "game/chapters/chapter3/Story3.h"
#include "game/controllers/MainCharacterController.h"
#include "game/story/ChapterBase.h"

namespace game::chapters {

using engine::GameObject;

namespace {

// Her flatmate Mia on the left, she in the middle, her suitcase on the right. A bubble's tail points
// down to its left, flipped or not, so each line's bubble stands up and to the right of its speaker:
// element 0 is Mia's (unflipped lines), element 1 hers (flipped).
void BuildStartScene(ChapterBase& chapter) {
    auto* start = StartScene<StartChapter3>(chapter, "Flat at night");
    // Mia stands on the character's floor: both have their feet 2 units below their middle at this scale.
    Person("Mia", start->GetTransform(), {-3.4f, -1.2f, 0});
    start->mainCharacterController = chapter.characterController;
    start->vali =
        Figure("Packed suitcase", start->GetTransform(), {2.4f, -2.1f, 0}, {2.6f, 2}, 40, "suitcase-packed")
            ->GetTransform();
    start->chatPos = {{-150, 420, 0}, {-244, 420, 0}};
}

void BuildStoryScene(ChapterBase& chapter) {
    auto* story = StoryScene<Story3>(chapter);
    story->mainCharacterController = chapter.characterController;
    // Her outfit is clipped to the scene's frame from the story's start.
    MaskWindow("Scene frame", story->GetTransform(), {0, 0, 0}, {10.8f, 19.2f});

    auto* front = GameObject::Create("Hotel front", story->GetTransform());
    Backdrop("Hotel by the sea", front->GetTransform());
    auto* flashes = StateObject("Camera flashes", front->GetTransform());
    // Round her, below the backdrop's name and the gift box.
    const engine::Vector3 spots[] = {{-3.8f, 4, 0}, {-1.4f, 3.4f, 0}, {1.6f, 4.2f, 0}, {3.9f, 2.4f, 0}, {-4, 1.4f, 0}};
    for (const auto& spot : spots)
        Figure("Flash", flashes->GetTransform(), spot, {1.6f, 1.6f}, 45, "camera-flash");
    story->step1 = front;
    story->effect = flashes;

    auto* room = StateObject("Hotel room", story->GetTransform());
    Backdrop("Hotel room", room->GetTransform());
    // Mia came along; she stands to the character's left, her lines unflipped.
    Person("Mia", room->GetTransform(), {-4, -0.5f, 0});
    // The pants wait inside the suitcase, drawn behind it, until it is tapped.
    auto* suitcase = Figure("Suitcase", room->GetTransform(), {0.9f, -1.5f, 0}, {2.6f, 2}, 40, "suitcase-packed");
    suitcase->SetActive(false);
    story->vali = suitcase->GetTransform();
    story->pants = Figure("Lucky pants", room->GetTransform(), {0.9f, -1.6f, 0}, {1.4f, 1.8f}, 39, "lucky-pants")
                       ->GetTransform();
    story->step2 = room;
    story->chatPos = {{-210, 480, 0}, {-260, 480, 0}};
}

} // namespace

void BuildChapter3(GameObject& root) {
    ChapterBase* chapter = BuildChapterRootWithIntro(root, 3);
    // Where she stands in the start scene, beside her suitcase.
    PlaceCharacter(*chapter, {-0.5f, -1.2f, 0}, 0.5f);
    BuildStartScene(*chapter);
    BuildStoryScene(*chapter);
}

} // namespace game::chapters
