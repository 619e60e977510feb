// Chapter 0: the character choice, the paper cut that makes her, and her first day at the studio.
#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/widgets/CircularList.h"
#include "game/animations/AnimationFade.h"
#include "game/chapters/ChapterPieces.h"
#include "game/controllers/MainCharacterController.h"
#include "game/chapters/ChapterTemplates.h"
#include "game/chapters/chapter0/AnimCut.h"
#include "game/chapters/chapter0/CreateChar.h"
#include "game/chapters/chapter0/SelectChar.h"
#include "game/chapters/chapter0/StartChapterState0.h"
#include "game/chapters/chapter0/StoryState0.h"
#include "game/core/items/PlaceholderSprite.h"
#include "game/scene/SceneBuild.h"
#include "game/story/ChapterBase.h"

namespace game::chapters {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

namespace {

SelectChar* BuildChoice(Transform* parent) {
    auto* panel = PanelCanvas("Choose a character", parent);
    panel->AddComponent<engine::CanvasGroup>();
    panel->AddComponent<AnimationFade>();
    auto* select = panel->AddComponent<SelectChar>();
    build::Picture("Backdrop", panel->GetTransform(), {}, {1080, 1920}, "choose-backdrop");
    build::Label("Title", build::Element("Heading", panel->GetTransform(), {0, 700}, {900, 160}),
                 "Who are you?", 72);

    // Swiped sideways; the box in the middle is the one chosen. A box's id is what the choice maps to
    // a character; each box shows the picture of the character it gives, her name on it.
    auto* list =
        build::Picture("Characters", panel->GetTransform(), {0, 40}, {1080, 1000}, "", {1, 1, 1, 0.01f});
    auto* circle = list->GetGameObject()->AddComponent<engine::CircularList>();
    circle->boxSpacing = 420;
    for (int box = 0; box < 3; ++box) {
        auto* picture = build::Picture(
            "Box " + std::to_string(box), list->GetTransform(), {box == 2 ? -420.0f : box * 420.0f, 0},
            {380, 900}, "choice-box-" + std::to_string(game::SelectChar::CharacterForBox(box)));
        picture->SetRaycastTarget(false);
        circle->AddBox(picture->GetGameObject()->AddComponent<engine::ListBox>(box));
    }
    select->circularScrollingList = circle;

    auto* button = build::ButtonAt("Select", panel->GetTransform(), {0, -640}, {460, 160}, "button-select");
    build::Label("Label", button->GetTransform(), "Select", 60);
    select->select = button;
    return select;
}

CreateChar* BuildCreation(Transform* parent, MainCharacterController* character) {
    auto* panel = StateObject("Create a character", parent);
    panel->AddComponent<engine::CanvasGroup>();
    panel->AddComponent<AnimationFade>();
    auto* create = panel->AddComponent<CreateChar>();

    // The paper figure stands over the character, head to feet, who shows once it has fallen away.
    auto* paper = Figure("Paper figure", panel->GetTransform(), {0, 0.1f, 0}, {4.5f, 8.4f}, 45);
    for (int id = 0; id < 3; ++id)
        create->paperChar.push_back(PlaceholderSprite::Make("paper-character-" + std::to_string(id)));
    create->paperSp = paper->GetComponent<engine::SpriteRenderer>();
    create->startTutPos = {0, 0.1f, 0};

    auto* cutObject = GameObject::Create("Paper cut", panel->GetTransform());
    auto* cut = cutObject->AddComponent<AnimCut>();
    cut->character = character;
    cut->contCharacter = create->paperSp;
    cut->contEndPos = {0, -14, 0};
    // Beside her head, clear of the Back button and the coins.
    cut->chatPos = {250, 560, 0};

    auto* path = GameObject::Create("Cut path", cutObject->GetTransform());
    // Round the paper figure, turning a quarter at each corner.
    const Vector3 points[] = {
        {-2.2f, 4.3f, 0}, {2.2f, 4.3f, 0}, {2.2f, -4.1f, 0}, {-2.2f, -4.1f, 0}, {-2.2f, 4.3f, 0}};
    const float angles[] = {0, -90, -180, -270, -360};
    for (int i = 0; i < 5; ++i) {
        auto* waypoint = GameObject::Create("Waypoint " + std::to_string(i), path->GetTransform());
        waypoint->GetTransform()->SetLocalPosition(points[i]);
        waypoint->GetTransform()->SetLocalEulerAngles({0, 0, angles[i]});
        cut->transformsMove.push_back(waypoint->GetTransform());
    }
    auto* scissors = GameObject::Create("Scissors", cutObject->GetTransform());
    scissors->GetTransform()->SetLocalPosition(points[0]);
    auto* turn = GameObject::Create("Scissors turn", scissors->GetTransform());
    cut->cut = scissors->GetTransform();
    cut->cutRotate = turn->GetTransform();
    for (int blade = 0; blade < 2; ++blade) {
        auto* bladeObject = Figure("Scissor blade " + std::to_string(blade), turn->GetTransform(), {0, 0, 0},
                                   {1.4f, 0.4f}, 47, "scissor-blade");
        bladeObject->SetActive(false);
        (blade == 0 ? cut->cut0 : cut->cut1) = bladeObject->GetComponent<engine::SpriteRenderer>();
    }
    auto* sparks = GameObject::Create("Paper dust", scissors->GetTransform())->AddComponent<engine::ParticleSystem>();
    sparks->SetLoop(true);
    cut->_particleSystem = sparks;
    create->animCut = cut;
    return create;
}

void BuildStartScene(ChapterBase& chapter) {
    auto* start = StartScene<StartChapterState0>(chapter, "Bedroom");
    start->selectChar = BuildChoice(start->GetTransform());
    start->createChar = BuildCreation(start->GetTransform(), chapter.characterController.get());
}

void BuildStoryScene(ChapterBase& chapter) {
    auto* story = StoryScene<StoryState0>(chapter, "Studio hall");
    story->mainCharacterController = chapter.characterController;
    // The character on the left, the manager on the right, the boys in front; the character's bubble
    // starts right of the Back button and ends under the coins.
    story->chatPos = {{-100, 650, 0}, {-134, 700, 0}, {-184, -50, 0}};
    story->charPos = {-2.6f, 2, 0};
    story->charPos2 = {-3, 3, 0};
    story->manager = Person("Manager", story->GetTransform(), {8, 2, 0});
    story->managerPos = {2.6f, 2, 0};
    const char* boys[] = {"Boy 1", "Boy 2", "Boy 3"};
    const Vector3 targets[] = {{-0.6f, -4, 0}, {1.6f, -4.4f, 0}, {3.8f, -4, 0}};
    for (int i = 0; i < 3; ++i) {
        auto* boy = Person(boys[i], story->GetTransform(), {-8.0f - 2 * i, -4, 0}, 9 + i);
        (i == 0 ? story->boy1 : i == 1 ? story->boy2 : story->boy3) = boy;
    }
    story->boy1Pos = targets[0];
    story->boy2Pos = targets[1];
    story->boy3Pos = targets[2];
}

} // namespace

void BuildChapter0(GameObject& root) {
    ChapterBase* chapter = BuildChapterRoot(root, 0);
    BuildStartScene(*chapter);
    BuildStoryScene(*chapter);
}

} // namespace game::chapters
