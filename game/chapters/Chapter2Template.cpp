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
    {"Hat", {-3.6f, -6.5f, 0}, {3, 6, 0}},     {"Shoe", {-1.2f, -7.5f, 0}, {3, 3, 0}},
    {"Scarf", {1.2f, -6.5f, 0}, {-3, 6, 0}},   {"Bag", {3.6f, -7.5f, 0}, {-3, 3, 0}},
    {"Book", {-2.4f, -3.5f, 0}, {3, 0, 0}},    {"Lamp", {2.4f, -3.5f, 0}, {-3, 0, 0}},
};

GameObject* BuildMiniGame(Transform* parent) {
    auto* step2 = StateObject("Tidy-up", parent);
    Backdrop("Messy studio", step2->GetTransform());
    auto* game = step2->AddComponent<MiniGame2>();
    game->startTutPos = Props[0].home;
    game->endTutPos = Props[0].place;
    for (const Prop& prop : Props) {
        // A place shows a faint picture of the prop that belongs there.
        auto* place = Figure(std::string(prop.name) + " place", step2->GetTransform(), prop.place, {2, 2}, 2,
                             ArtKey(prop.name));
        place->GetComponent<engine::SpriteRenderer>()->SetColor({1, 1, 1, 0.35f});
        // Props keep the scale of their picture: the tidy-up sets it back to 1 when one goes home.
        auto* item = Figure(prop.name, step2->GetTransform(), prop.home, {2, 2}, 10);
        item->AddComponent<engine::PolygonCollider2D>();
        item->AddComponent<engine::EventTrigger>();
        item->AddComponent<ItemMiniGame2>()->parent = place->GetTransform();
    }
    return step2;
}

void BuildStartScene(ChapterBase& chapter) {
    auto* start = StartScene<StartChapter2>(chapter);
    start->mainCharacterController = chapter.characterController;
    start->chatPos = {250, 760, 0};
    auto* talk = GameObject::Create("Studio door", start->GetTransform());
    Backdrop("Studio entrance", talk->GetTransform());
    start->step1 = talk;
    start->step2 = BuildMiniGame(start->GetTransform());
}

void BuildStoryScene(ChapterBase& chapter) {
    auto* story = StoryScene<Story2>(chapter, "Tidy studio");
    // Sofia is the dressed character; Ken walks in beside her. Their luggage lands at their feet.
    auto* stage = story->GetTransform();
    story->ken = Person("Ken", stage, {8, 2, 0});
    story->sofia = chapter.characterController->GetTransform();
    story->valiKen = Figure("Ken's suitcase", story->ken.get(), {1.6f, -3.6f, 0}, {2, 1.4f}, 9, "suitcase-ken")
                         ->GetTransform();
    auto* sofiaCase = Figure("Sofia's suitcase", story->sofia.get(), {2.6f, -2.4f, 0}, {2, 1.4f}, 40, "suitcase-sofia");
    sofiaCase->SetActive(false);
    story->valiSofia = sofiaCase->GetTransform();
    story->glasses = Figure("Glasses", stage, {3, 8, 0}, {1.2f, 0.5f}, 12)->GetTransform();
    story->chatPos = {{-250, 700, 0}, {-134, 700, 0}};
    story->charPos = {-2.6f, 2, 0};
    story->charPos1 = {-3, 2, 0};
    story->kenPos = {2.6f, 2, 0};
}

} // namespace

void BuildChapter2(GameObject& root) {
    ChapterBase* chapter = BuildChapterRootWithIntro(root, 2);
    BuildStartScene(*chapter);
    BuildStoryScene(*chapter);
}

} // namespace game::chapters
