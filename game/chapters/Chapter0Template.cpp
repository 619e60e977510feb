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

    auto* listRect = Element("Characters", panel->GetTransform(), {0, 150}, {1080, 900});
    listRect->GetGameObject()->GetComponent<engine::Image>()->SetColor({1, 1, 1, 0.1f});
    auto* list = listRect->GetGameObject()->AddComponent<engine::CircularList>();
    list->boxSpacing = 420;
    // The boxes' ids name the pictures they show; the choice maps them to characters.
    for (int box = 0; box < 3; ++box) {
        auto* rect = Element("Box " + std::to_string(box), listRect, {box == 2 ? -420.0f : box * 420.0f, 0}, {360, 760});
        list->AddBox(rect->GetGameObject()->AddComponent<engine::ListBox>(box));
    }
    select->circularScrollingList = list;

    auto* button = Element("Select", panel->GetTransform(), {0, -600}, {420, 150});
    select->select = button->GetGameObject()->AddComponent<engine::Button>();
    auto* label = GameObject::Create("Label", button);
    engine::RectTransform::Ensure(*label)->SetSizeDelta({420, 150});
    auto* text = label->AddComponent<engine::Text>();
    text->SetText("Select");
    text->SetFontSize(60);
    text->SetRaycastTarget(false);
    return select;
}

CreateChar* BuildCreation(Transform* parent, MainCharacterController* character) {
    auto* panel = StateObject("Create a character", parent);
    panel->AddComponent<engine::CanvasGroup>();
    panel->AddComponent<AnimationFade>();
    auto* create = panel->AddComponent<CreateChar>();

    // The paper figure stands over the character, who shows once it has fallen away.
    auto* paper = Figure("Paper figure", panel->GetTransform(), {0, 0, 0}, 5, 45);
    for (int id = 0; id < 3; ++id)
        create->paperChar.push_back(PlaceholderSprite::Make("paper-character-" + std::to_string(id)));
    create->paperSp = paper->GetComponent<engine::SpriteRenderer>();
    create->startTutPos = {0, 0, 0};

    auto* cutObject = GameObject::Create("Paper cut", panel->GetTransform());
    auto* cut = cutObject->AddComponent<AnimCut>();
    cut->character = character;
    cut->contCharacter = create->paperSp;
    cut->contEndPos = {0, -12, 0};
    cut->chatPos = {-0.6f, 3.2f, 0};

    auto* path = GameObject::Create("Cut path", cutObject->GetTransform());
    const Vector3 points[] = {{-1.6f, 2.6f, 0}, {1.6f, 2.6f, 0}, {1.6f, -2.6f, 0}, {-1.6f, -2.6f, 0}, {-1.6f, 2.6f, 0}};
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
        auto* bladeObject = Figure("Scissor blade " + std::to_string(blade), turn->GetTransform(), {0, 0, 0}, 0.6f, 47);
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
    auto* scene = StateObject("Start scene", chapter.GetTransform());
    auto* start = scene->AddComponent<StartChapterState0>();
    Figure("Bedroom", scene->GetTransform(), {0, 0, 2}, 12, -10);
    start->selectChar = BuildChoice(scene->GetTransform());
    start->createChar = BuildCreation(scene->GetTransform(), chapter.characterController.get());
    chapter.startChapterStateController = start;
}

void BuildStoryScene(ChapterBase& chapter) {
    auto* scene = StateObject("Story scene", chapter.GetTransform());
    auto* story = scene->AddComponent<StoryState0>();
    Figure("Studio hall", scene->GetTransform(), {0, 0, 2}, 12, -10);
    story->mainCharacterController = chapter.characterController;
    story->chatPos = {{-0.9f, 2.4f, 0}, {0.9f, 2.4f, 0}, {0.6f, 1.4f, 0}};
    story->charPos = {-1.2f, 4.2f, 0};
    story->charPos2 = {-1.6f, -0.6f, 0};
    story->manager = Figure("Manager", scene->GetTransform(), {4.5f, -0.4f, 0}, 2.4f, 8)->GetTransform();
    story->managerPos = {1.2f, -0.4f, 0};
    const char* boys[] = {"Boy 1", "Boy 2", "Boy 3"};
    const Vector3 targets[] = {{0.2f, -2.6f, 0}, {1.2f, -2.8f, 0}, {2.2f, -2.6f, 0}};
    for (int i = 0; i < 3; ++i) {
        auto* boy = Figure(boys[i], scene->GetTransform(), {-4.5f - i, -2.6f, 0}, 1.8f, 9 + i)->GetTransform();
        (i == 0 ? story->boy1 : i == 1 ? story->boy2 : story->boy3) = boy;
    }
    story->boy1Pos = targets[0];
    story->boy2Pos = targets[1];
    story->boy3Pos = targets[2];
    chapter.storyStateController = story;
}

} // namespace

void BuildChapter0(GameObject& root) {
    ChapterBase* chapter = BuildChapterRoot(root, 0);
    BuildStartScene(*chapter);
    BuildStoryScene(*chapter);
}

} // namespace game::chapters
