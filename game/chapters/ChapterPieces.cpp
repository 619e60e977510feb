#include "game/chapters/ChapterPieces.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/controllers/MainCharacterController.h"
#include "game/core/items/EquipSlot.h"
#include "game/core/items/PlaceholderSprite.h"
#include "game/items/EquipSlotBase.h"
#include "game/story/ChapterBase.h"
#include "game/story/FinishChapterStateController.h"
#include "game/story/NewChapterStateController.h"
#include "game/story/StateControllers.h"

#include <vector>

namespace game::chapters {

using engine::GameObject;
using engine::SpriteRenderer;
using engine::Transform;
using engine::Vector3;

GameObject* Figure(const std::string& name, Transform* parent, Vector3 localPos, float size, int order) {
    auto* go = GameObject::Create(name, parent);
    go->GetTransform()->SetLocalPosition(localPos);
    auto* sprite = go->AddComponent<SpriteRenderer>();
    sprite->SetSprite(PlaceholderSprite::Make(name));
    sprite->SetSortingOrder(order);
    // Placeholder sprites are two units a side.
    go->GetTransform()->SetLocalScale({size / 2, size / 2, 1});
    return go;
}

GameObject* StateObject(const std::string& name, Transform* parent) {
    auto* go = GameObject::Create(name, parent);
    go->SetActive(false);
    return go;
}

namespace {

struct SlotLayout {
    EquipSlot slot;
    int order;
    bool hasBehind;
};

// Back to front; the skin renderer comes first, as the outfit controller expects.
const std::vector<SlotLayout> Slots = {
    {EquipSlot::Skin, 10, false},     {EquipSlot::BackGr, 0, false},    {EquipSlot::Socks, 12, false},
    {EquipSlot::Shoes, 13, false},    {EquipSlot::Pants, 14, false},    {EquipSlot::Shirt, 16, true},
    {EquipSlot::JumpSuit, 17, true},  {EquipSlot::Jacket, 18, true},    {EquipSlot::Gloves, 19, false},
    {EquipSlot::Scarf, 20, false},    {EquipSlot::Necklace, 21, false}, {EquipSlot::Bag, 22, false},
    {EquipSlot::Lens, 23, false},     {EquipSlot::Mouth, 24, false},    {EquipSlot::FacePaint, 25, false},
    {EquipSlot::EyeShadow, 26, false}, {EquipSlot::Earrings, 27, false}, {EquipSlot::Glasses, 28, false},
    {EquipSlot::Hair, 29, true},      {EquipSlot::HairClip, 30, false}, {EquipSlot::Hat, 31, false},
};

MainCharacterController::SpriteList Looks(const std::string& part) {
    MainCharacterController::SpriteList looks;
    for (int character = 0; character < 3; ++character)
        looks.push_back(PlaceholderSprite::Make("character-" + std::to_string(character) + "-" + part));
    return looks;
}

} // namespace

MainCharacterController* BuildCharacter(Transform* parent) {
    auto* go = StateObject("Character", parent);
    auto* character = go->AddComponent<MainCharacterController>();
    character->BgDefault = PlaceholderSprite::Make("character-backdrop");
    character->skinDefault = Looks("body");
    character->topDefault = Looks("top");
    character->bottomDefault = Looks("bottom");
    character->hairDefault = Looks("hair");
    character->lensDefault = Looks("eyes");
    character->mouthDefault = Looks("mouth");
    character->hairBehaidDefault = Looks("hair-back");
    character->topDefaultPos = {0, 0.6f, 0};
    character->bottomDefaultPos = {0, -1.2f, 0};
    character->lensDefaultPos = {0, 2.6f, 0};
    character->mouthDefaultPos = {0, 2.2f, 0};
    character->hairDefaultPos = {{0, 2.9f, 0}, {0, 2.9f, 0}, {0, 2.9f, 0}};
    character->hairBehairDefaultPos = {{0, 2.5f, 0}, {0, 2.5f, 0}, {0, 2.5f, 0}};
    for (const SlotLayout& layout : Slots) {
        auto* slotObject = GameObject::Create("Slot " + std::to_string(static_cast<int>(layout.slot)), go->GetTransform());
        auto* front = slotObject->AddComponent<SpriteRenderer>();
        front->SetSortingOrder(layout.order);
        auto* renderer = slotObject->AddComponent<EquipSlotBase>();
        renderer->slot = layout.slot;
        renderer->frontDefautLayer = layout.order;
        if (layout.hasBehind)
            renderer->behaid = GameObject::Create("Behind", slotObject->GetTransform())->AddComponent<SpriteRenderer>();
        character->items.push_back(renderer);
    }
    auto* backHair = GameObject::Create("Back hair", go->GetTransform())->AddComponent<SpriteRenderer>();
    backHair->SetSortingOrder(9);
    character->hairBehaid = backHair;
    return character;
}

namespace {

// The diary of the finished chapter on one page, the next chapter's first lines on the other.
void BuildFinishPage(ChapterBase& chapter, int number) {
    auto* page = StateObject("Finish page", chapter.GetTransform());
    auto* finish = page->AddComponent<FinishChapterStateController>();

    auto* current = GameObject::Create("Diary page " + std::to_string(number), page->GetTransform());
    Figure("Diary paper", current->GetTransform(), {0, 0, 0}, 5, 4);
    for (int line = 0; line < 3; ++line)
        finish->currentChapterItems.push_back(StateObject("Diary line " + std::to_string(line + 1),
                                                          current->GetTransform()));
    for (int line = 0; line < 3; ++line) {
        auto* text = finish->currentChapterItems[line].get();
        Figure("Ink", text->GetTransform(), {0, 1.2f - line * 1.2f, 0}, 0.4f, 6);
    }
    finish->currentChapter = current->GetTransform();

    auto* next = StateObject("Diary page " + std::to_string(number + 1), page->GetTransform());
    Figure("Next diary paper", next->GetTransform(), {0, 0, 0.1f}, 5, 3);
    for (int line = 0; line < 2; ++line) {
        auto* text = StateObject("Diary line " + std::to_string(line + 1), next->GetTransform());
        Figure("Ink", text->GetTransform(), {0, 1.2f - line * 1.2f, 0}, 0.4f, 5);
        finish->newChapterItems.push_back(text);
    }
    finish->newChapter = next->GetTransform();
    chapter.finishChapterStateController = finish;
}

} // namespace

ChapterBase* BuildChapterRoot(GameObject& root, int number) {
    auto* chapter = root.AddComponent<ChapterBase>();
    // The dress-up pose is the character's local (0, 4.67, 0): the stage puts it in the middle of the screen.
    auto* stage = GameObject::Create("Stage", root.GetTransform());
    stage->GetTransform()->SetLocalPosition({0, -4.67f, 0});
    chapter->characterController = BuildCharacter(stage->GetTransform());
    auto* chat = StateObject("Chat box", root.GetTransform());
    Figure("Chat box", chat->GetTransform(), {0, 4.2f, 0}, 1.2f, 40);
    chapter->chatBox = chat;
    StateObject("Dress-up", root.GetTransform())->AddComponent<DressUpStateController>();
    BuildFinishPage(*chapter, number);
    return chapter;
}

void BuildIntroPage(ChapterBase& chapter, int number) {
    auto* page = StateObject("Intro page", chapter.GetTransform());
    chapter.newChapterStateController = page->AddComponent<NewChapterStateController>();
    Figure("Chapter " + std::to_string(number) + " title", page->GetTransform(), {0, 1, 0}, 4, 50);
}

} // namespace game::chapters

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game::chapters {

engine::RectTransform* Element(const std::string& name, Transform* parent, engine::Vector2 position,
                               engine::Vector2 size) {
    auto* go = GameObject::Create(name, parent);
    auto* rect = engine::RectTransform::Ensure(*go);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    go->AddComponent<engine::Image>()->SetSprite(PlaceholderSprite::Make(name));
    return rect;
}

GameObject* PanelCanvas(const std::string& name, Transform* parent) {
    auto* go = StateObject(name, parent);
    engine::RectTransform::Ensure(*go);
    go->AddComponent<engine::Canvas>()->SetSortingOrder(5);
    auto* scaler = go->AddComponent<engine::CanvasScaler>();
    scaler->SetUiScaleMode(engine::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1080, 1920});
    return go;
}

} // namespace game::chapters
