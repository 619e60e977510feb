// Chapter 4: Ken's call about the trip to the city, and a banana on the station platform.
#include "engine/core/GameObject.h"
#include "game/chapters/ChapterPieces.h"
#include "game/chapters/ChapterTemplates.h"
#include "game/chapters/chapter4/StartChapter4.h"
#include "game/chapters/chapter4/Story4.h"
#include "game/controllers/MainCharacterController.h"
#include "game/story/ChapterBase.h"

namespace game::chapters {

using engine::GameObject;

namespace {

void BuildStartScene(ChapterBase& chapter) {
    auto* start = StartScene<StartChapter4>(chapter);
    start->mainCharacterController = chapter.characterController;

    // Her bedroom, where the phone slides in from the right and rings.
    auto* bedroom = GameObject::Create("Bedroom", start->GetTransform());
    Backdrop("Bedroom in the morning", bedroom->GetTransform());
    auto* phone = GameObject::Create("Phone", bedroom->GetTransform());
    phone->GetTransform()->SetLocalPosition({8, -1, 0});
    Figure("Picture", phone->GetTransform(), {0, 0, 0}, {3.2f, 6}, 44, "phone-ringing");
    Figure("Caller", phone->GetTransform(), {0, 1.2f, 0}, {1.6f, 1.6f}, 45, "caller-ken");
    start->phone = phone->GetTransform();
    start->call = Figure("Answer", phone->GetTransform(), {0, -1.8f, 0}, {1.4f, 1.4f}, 46, "button-answer")
                      ->GetTransform();
    start->step1 = bedroom->GetTransform();

    // The call on a split screen: she on the left, clipped to her half, Ken on the right.
    auto* callScreen = StateObject("Call", start->GetTransform());
    Backdrop("Call screen", callScreen->GetTransform());
    MaskWindow("Her half", callScreen->GetTransform(), {-2.7f, -0.8f, 0}, {5.2f, 10});
    Figure("Ken's half", callScreen->GetTransform(), {2.7f, -0.8f, 0}, {5.2f, 10}, -10, "call-window");
    Person("Ken", callScreen->GetTransform(), {1.6f, -1.6f, 0});
    start->step2 = callScreen->GetTransform();
    // A bubble's tail points down to its left, and down to its right when flipped, so each bubble
    // stands above its speaker on that side: element 0 is hers (unflipped lines), element 1 Ken's
    // (flipped).
    start->chatPos = {{-120, 460, 0}, {-124, 460, 0}};
}

void BuildStoryScene(ChapterBase& chapter) {
    auto* story = StoryScene<Story4>(chapter, "Station platform");
    // The dressed character walks in from the left with her suitcase; Ken waits on the platform.
    story->sofia = chapter.characterController->GetTransform();
    // Behind every part of her (the rig sorts hers from -1 up), as they fall together.
    story->ken = Person("Ken", story->GetTransform(), {0.97f, 0, 0}, -5);
    auto* suitcase = Figure("Her suitcase", story->sofia.get(), {2.6f, -2.6f, 0}, {3, 2.2f}, 40, "suitcase-sofia");
    suitcase->SetActive(false);
    story->valiSofia = suitcase->GetTransform();
    story->banana = Figure("Banana", story->GetTransform(), {-0.9f, -1.8f, 0}, {1, 0.6f}, 41)->GetTransform();
    // Above the speaker on the side the tail points from (down to the left, to the right when
    // flipped): hers walking in, hers lying on the platform, Ken's, hers standing again.
    story->chatPos = {{-260, 450, 0}, {-214, 140, 0}, {260, 530, 0}, {-260, 450, 0}};
}

} // namespace

void BuildChapter4(GameObject& root) {
    ChapterBase* chapter = BuildChapterRootWithIntro(root, 4);
    // In her bedroom on the right, as the phone comes in on the left.
    PlaceCharacter(*chapter, {2, -1.4f, 0}, 0.5f);
    BuildStartScene(*chapter);
    BuildStoryScene(*chapter);
}

} // namespace game::chapters
