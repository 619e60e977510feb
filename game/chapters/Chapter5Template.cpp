// Chapter 5: cooking live on TV, a steak with vegetables and a fried egg, and the host's verdict.
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/chapters/ChapterPieces.h"
#include "game/chapters/ChapterTemplates.h"
#include "game/chapters/chapter5/StartChapter5.h"
#include "game/chapters/chapter5/Story5.h"
#include "game/controllers/MainCharacterController.h"
#include "game/story/ChapterBase.h"

namespace game::chapters {

using engine::GameObject;
using engine::Transform;

namespace {

void Clear(GameObject* figure) {
    figure->GetComponent<engine::SpriteRenderer>()->SetColor({1, 1, 1, 0});
}

void BuildStartScene(ChapterBase& chapter) {
    auto* start = StartScene<StartChapter5>(chapter, "TV kitchen");
    start->mainCharacterController = chapter.characterController;
    start->chatPos = {200, 600, 0};
}

// The counter seen from above the pan: the meat on its plate at the top, the shakers and the oil on
// the left, the vegetables and the egg on the right. What the script animates by child index comes
// first under its ingredient, the ingredient's own picture last.
Transform* BuildCooking(Story5& story, Transform* parent) {
    auto* cooking = GameObject::Create("Cooking", parent)->GetTransform();
    Backdrop("Kitchen counter", cooking);
    Figure("Frying pan", cooking, {0, -3.2f, 0}, {5.4f, 2.6f}, 2);
    Figure("Plate", cooking, {0, 2.4f, 0}, {3.4f, 1.2f}, 2);

    story.salt = Figure("Salt", cooking, {-3.9f, 3.2f, 0}, {0.8f, 1.6f}, 8)->GetTransform();
    story.pepper = Figure("Pepper", cooking, {-2.9f, 3.2f, 0}, {0.8f, 1.6f}, 8)->GetTransform();
    // Each shaker leans over the meat from its side and shakes up and down.
    story.saltPos = {{-1.3f, 4.3f, 0}, {-3.9f, 3.2f, 0}, {-1.1f, 4.8f, 0}};
    story.pepperPos = {{1.3f, 4.3f, 0}, {-2.9f, 3.2f, 0}, {1.1f, 4.8f, 0}};

    auto* meat = GameObject::Create("Meat", cooking)->GetTransform();
    meat->SetLocalPosition({0, 2.5f, 0});
    Clear(Figure("Seasoning", meat, {0, 0.05f, 0}, {1.9f, 1.0f}, 9));
    Figure("Steak", meat, {0, 0, 0}, {2.2f, 1.3f}, 8);
    story.meat = meat;
    story.meatPos = {{-0.4f, -3.0f, 0}};

    // Tipped over the pan, the poured oil runs down from the bottle's neck into it.
    auto* oil = GameObject::Create("Oil", cooking)->GetTransform();
    oil->SetLocalPosition({-3.7f, 0.6f, 0});
    Figure("Oil inside", oil, {0, -0.3f, 0}, {0.6f, 1.1f}, 8);
    ScaledProp("Oil poured", oil, {0, 1.0f, 0}, {0.35f, 0.35f}, 9);
    Figure("Oil bottle", oil, {0, 0, 0}, {0.9f, 2.2f}, 7);
    story.oil = oil;
    story.oilPos = {{-1.2f, -1.4f, 0}, {-3.7f, 0.6f, 0}};

    story.garlic = Figure("Garlic", cooking, {2.4f, 3.3f, 0}, {0.8f, 0.8f}, 8)->GetTransform();
    story.vegetable = Figure("Tomato", cooking, {3.5f, 3.3f, 0}, {1.0f, 1.0f}, 8)->GetTransform();
    story.vegetable1 = Figure("Carrot", cooking, {4.4f, 1.9f, 0}, {0.6f, 1.4f}, 8)->GetTransform();
    story.potato = Figure("Potato", cooking, {3.1f, 1.9f, 0}, {1.0f, 0.8f}, 8)->GetTransform();
    story.vegetablePos = {{-1.7f, -2.8f, 0}, {-0.9f, -3.7f, 0}, {1.6f, -3.6f, 0}, {2.0f, -2.7f, 0}};

    // Turned on its side, the egg drops its yolk 2.86 units straight down into the pan.
    auto* egg = GameObject::Create("Egg", cooking)->GetTransform();
    egg->SetLocalPosition({3.6f, -0.2f, 0});
    Figure("Shell top", egg, {0, 0.3f, 0}, {0.9f, 0.6f}, 11);
    Figure("Shell bottom", egg, {0, -0.3f, 0}, {0.9f, 0.6f}, 11);
    ScaledProp("Yolk", egg, {0, 0, 0}, {0.8f, 0.8f}, 10);
    story.egg = egg;
    story.eggPos = {{0.6f, -0.4f, 0}};
    return cooking;
}

void BuildStoryScene(ChapterBase& chapter) {
    auto* story = StoryScene<Story5>(chapter);
    story->character = chapter.characterController->GetTransform();
    story->step0 = BuildCooking(*story, story->GetTransform());

    // The host tastes the dish; the character stands on the left, where the script puts her.
    auto* talk = StateObject("Dinner table", story->GetTransform());
    Backdrop("TV studio set", talk->GetTransform());
    Person("Host", talk->GetTransform(), {1.8f, -0.17f, 0});
    Figure("Finished dish", talk->GetTransform(), {0, -3.6f, 0}, {3, 1.2f}, 12);
    story->step1 = talk->GetTransform();
    // Each bubble above its speaker on the side its tail points from: the host's up and to her
    // right, then the character's (flipped, its tail to the right) up and to her left.
    story->chatPos = {{260, 440, 0}, {-260, 440, 0}};
}

} // namespace

void BuildChapter5(GameObject& root) {
    ChapterBase* chapter = BuildChapterRootWithIntro(root, 5);
    BuildStartScene(*chapter);
    BuildStoryScene(*chapter);
}

} // namespace game::chapters
