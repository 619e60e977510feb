// Chapter 2: tidying the studio before the guests come, and Ken and Sofia arriving with their luggage.
#include "engine/core/GameObject.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/EventTrigger.h"
#include "game/chapters/ChapterPieces.h"
#include "game/controllers/MainCharacterController.h"
#include "game/chapters/ChapterTemplates.h"
#include "game/chapters/chapter2/ItemMiniGame2.h"
#include "game/chapters/chapter2/MiniGame2.h"
#include "game/chapters/chapter2/StartChapter2.h"
#include "game/chapters/chapter2/Story2.h"
#include "game/story/ChapterBase.h"

#include <string>

namespace game::chapters {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

namespace {

struct Prop {
    const char* name;
    Vector3 home;
    Vector3 place;
};

// Each prop lies where it was dropped; its place is a shelf or hook on the other side of the room.
const Prop Props[] = {
    {"Hat", {-1.8f, -3.2f, 0}, {1.6f, 3.0f, 0}},      {"Shoe", {-0.6f, -3.6f, 0}, {1.6f, 1.8f, 0}},
    {"Scarf", {0.6f, -3.2f, 0}, {-1.6f, 3.0f, 0}},    {"Bag", {1.8f, -3.6f, 0}, {-1.6f, 1.8f, 0}},
    {"Book", {-1.2f, -1.8f, 0}, {1.6f, 0.6f, 0}},     {"Lamp", {1.2f, -1.8f, 0}, {-1.6f, 0.6f, 0}},
};

GameObject* BuildMiniGame(Transform* parent) {
    auto* step2 = StateObject("Tidy-up", parent);
    Figure("Messy studio", step2->GetTransform(), {0, 0, 2}, 12, -10);
    auto* game = step2->AddComponent<MiniGame2>();
    game->startTutPos = Props[0].home;
    game->endTutPos = Props[0].place;
    for (const Prop& prop : Props) {
        auto* place = Figure(std::string(prop.name) + " place", step2->GetTransform(), prop.place, 1.1f, 2);
        auto* item = Figure(prop.name, step2->GetTransform(), prop.home, 0.9f, 10);
        item->AddComponent<engine::PolygonCollider2D>();
        item->AddComponent<engine::EventTrigger>();
        item->AddComponent<ItemMiniGame2>()->parent = place->GetTransform();
    }
    return step2;
}

void BuildStartScene(ChapterBase& chapter) {
    auto* scene = StateObject("Start scene", chapter.GetTransform());
    auto* start = scene->AddComponent<StartChapter2>();
    start->mainCharacterController = chapter.characterController;
    start->chatPos = {0.9f, 2.6f, 0};
    auto* talk = GameObject::Create("Studio door", scene->GetTransform());
    Figure("Studio entrance", talk->GetTransform(), {0, 0, 2}, 12, -10);
    start->step1 = talk;
    start->step2 = BuildMiniGame(scene->GetTransform());
    chapter.startChapterStateController = start;
}

void BuildStoryScene(ChapterBase& chapter) {
    auto* scene = StateObject("Story scene", chapter.GetTransform());
    auto* story = scene->AddComponent<Story2>();
    Figure("Tidy studio", scene->GetTransform(), {0, 0, 2}, 12, -10);
    // Sofia is the dressed character; Ken walks in beside her.
    auto* stage = scene->GetTransform();
    story->ken = Figure("Ken", stage, {4.5f, -0.4f, 0}, 2.4f, 8)->GetTransform();
    story->sofia = chapter.characterController->GetTransform();
    story->valiKen = Figure("Ken's suitcase", story->ken.get(), {0.8f, -0.6f, 0}, 0.5f, 9)->GetTransform();
    auto* sofiaCase = Figure("Sofia's suitcase", story->sofia.get(), {1.4f, -2.0f, 0}, 1.2f, 40);
    sofiaCase->SetActive(false);
    story->valiSofia = sofiaCase->GetTransform();
    story->glasses = Figure("Glasses", stage, {3.5f, 2.5f, 0}, 0.6f, 12)->GetTransform();
    story->chatPos = {{-0.9f, 2.4f, 0}, {0.9f, 2.4f, 0}};
    story->charPos = {-1.2f, -1.17f, 0};
    story->charPos1 = {-1.4f, -1.17f, 0};
    story->kenPos = {1.2f, -0.4f, 0};
    chapter.storyStateController = story;
}

} // namespace

void BuildChapter2(GameObject& root) {
    ChapterBase* chapter = BuildChapterRoot(root, 2);
    BuildIntroPage(*chapter, 2);
    BuildStartScene(*chapter);
    BuildStoryScene(*chapter);
}

} // namespace game::chapters
