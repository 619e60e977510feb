/*
 * Builds the object trees that the chapter templates are put together from: pictures, people,
 * masks, backdrops, hidden state objects and the pages shared by the chapters. Most pieces come
 * down to one step, which loads a picture by key and scales it to a wanted size in its parent's
 * units. The chapter root comes first, because it creates the ChapterBase and the character; later
 * builders read or fill that object's pointers. Pages and states are created switched off, so
 * building a chapter shows none of them until something activates them.
 */
#include "game/chapters/ChapterPieces.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "game/controllers/MainCharacterController.h"
#include "game/scene/SceneBuild.h"
#include "game/story/ChapterBase.h"
#include "game/story/FinishChapterStateController.h"
#include "game/story/NewChapterStateController.h"
#include "game/story/StateControllers.h"

#include <cctype>
#include <vector>

namespace game::chapters {

using engine::GameObject;
using engine::SpriteRenderer;
using engine::Transform;
using engine::Vector3;

// Turns a display name into a picture key: spaces become hyphens, apostrophes vanish and the rest
// is lowercased, so "Ken's half" gives "kens-half". Renaming an object therefore changes the
// picture it asks for, unless the caller passes a key of its own.
std::string ArtKey(const std::string& name) {
    std::string key;
    for (char c : name) {
        if (c == ' ')
            key += '-';
        else if (c != '\'')
            key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return key;
}

// The size is reached through the object's own scale: a picture 2 by 4 units asked to be 1 by 1
// gets the scale (0.5, 0.25). That scale is usually uneven and is passed on to children, so
// anything hung under a figure is stretched with it.
GameObject* Figure(const std::string& name, Transform* parent, Vector3 localPos, engine::Vector2 size,
                   int order, const std::string& art) {
    auto* go = GameObject::Create(name, parent);
    go->GetTransform()->SetLocalPosition(localPos);
    auto* sprite = go->AddComponent<SpriteRenderer>();
    auto picture = build::Art(art.empty() ? ArtKey(name) : art);
    sprite->SetSprite(picture);
    sprite->SetSortingOrder(order);
    const engine::Rect bounds = picture->LocalBounds();
    // A picture without extent would divide by zero here, so its object keeps the scale it was
    // created with.
    if (bounds.width > 0 && bounds.height > 0)
        go->GetTransform()->SetLocalScale({size.x / bounds.width, size.y / bounds.height, 1});
    return go;
}

Transform* Person(const std::string& name, Transform* parent, Vector3 localPos, int order) {
    auto* person = GameObject::Create(name, parent);
    person->GetTransform()->SetLocalPosition(localPos);
    person->GetTransform()->SetLocalScale({0.5f, 0.5f, 0.5f});
    Figure("Picture", person->GetTransform(), {0, 0, 0}, {5.2f, 12}, order, ArtKey(name));
    return person->GetTransform();
}

// Leaves the root's scale untouched and puts the fitted one on the child, so a script can scale
// the root from 0 to 1 and end at exactly the requested size. With a plain Figure, a scale of 1
// would undo the fit.
Transform* ScaledProp(const std::string& name, Transform* parent, Vector3 localPos, engine::Vector2 size,
                      int order, const std::string& art) {
    auto* prop = GameObject::Create(name, parent);
    prop->GetTransform()->SetLocalPosition(localPos);
    Figure("Picture", prop->GetTransform(), {0, 0, 0}, size, order, art.empty() ? ArtKey(name) : art);
    return prop->GetTransform();
}

// Fitted like a Figure, but the picture goes to a SpriteMask, so it has no sorting order and draws
// nothing itself.
GameObject* MaskWindow(const std::string& name, Transform* parent, Vector3 localPos, engine::Vector2 size) {
    auto* go = GameObject::Create(name, parent);
    go->GetTransform()->SetLocalPosition(localPos);
    auto* mask = go->AddComponent<engine::SpriteMask>();
    auto picture = build::Art("mask-window");
    mask->SetSprite(picture);
    const engine::Rect bounds = picture->LocalBounds();
    if (bounds.width > 0 && bounds.height > 0)
        go->GetTransform()->SetLocalScale({size.x / bounds.width, size.y / bounds.height, 1});
    return go;
}

// Order -20 and a depth of 5 keep it behind the templates' figures, whose lowest order is -10.
GameObject* Backdrop(const std::string& name, Transform* parent) {
    return Figure(name, parent, {0, 0, 5}, {10.8f, 19.2f}, -20);
}

// Comes back switched off; parts can still be added under it before it is activated.
GameObject* StateObject(const std::string& name, Transform* parent) {
    auto* go = GameObject::Create(name, parent);
    go->SetActive(false);
    return go;
}

MainCharacterController* BuildCharacter(Transform* parent) {
    // The scenes bring their own backdrops.
    return build::CharacterRig(*StateObject("Character", parent), "");
}

namespace {

// The diary of the finished chapter on one page, the next chapter's first lines on the other.
void BuildFinishPage(ChapterBase& chapter, int number) {
    auto* page = StateObject("Finish page", chapter.GetTransform());
    auto* finish = page->AddComponent<FinishChapterStateController>();
    Backdrop("Diary desk", page->GetTransform());

    // The current page shows as soon as the finish page does, while its lines and the whole next
    // page have switches of their own.
    auto* current = GameObject::Create("Diary page " + std::to_string(number), page->GetTransform());
    // Below the character's sorting orders (0 to 15), as the photo taken over the page shows her in front.
    Figure("Diary paper", current->GetTransform(), {0, 0, 0}, {7, 9}, -6);
    // Each item is an empty, hidden holder with the ink beneath it, so activating the holder
    // reveals one line. The order of the list is the order down the page.
    for (int line = 0; line < 3; ++line)
        finish->currentChapterItems.push_back(
            StateObject("Diary line " + std::to_string(line + 1), current->GetTransform()));
    for (int line = 0; line < 3; ++line) {
        auto* text = finish->currentChapterItems[line].get();
        // Lines run downwards 2 units apart: 2.4, 0.4 and -1.6.
        Figure("Ink", text->GetTransform(), {0, 2.4f - line * 2.0f, 0}, {5, 0.6f}, -4, "diary-line");
    }
    finish->currentChapter = current->GetTransform();

    auto* next = StateObject("Diary page " + std::to_string(number + 1), page->GetTransform());
    // One order lower and slightly further back than the current paper, which covers it while both
    // are shown at the same place.
    Figure("Next diary paper", next->GetTransform(), {0, 0, 0.1f}, {7, 9}, -7);
    for (int line = 0; line < 2; ++line) {
        auto* text = StateObject("Diary line " + std::to_string(line + 1), next->GetTransform());
        Figure("Ink", text->GetTransform(), {0, 2.4f - line * 2.0f, 0}, {5, 0.6f}, -5, "diary-line");
        finish->newChapterItems.push_back(text);
    }
    finish->newChapter = next->GetTransform();
    chapter.finishChapterStateController = finish;
}

} // namespace

// Expects a root without a ChapterBase, since it adds one. The finish page is built last from that
// component, which it needs both as its parent and as the place to store its controller. The
// returned pointer belongs to the root object.
ChapterBase* BuildChapterRoot(GameObject& root, int number) {
    auto* chapter = root.AddComponent<ChapterBase>();
    // The dress-up pose, the character's local (0, 4.67, 0), stands above the wardrobe sheet.
    chapter->characterController = BuildCharacter(root.GetTransform());
    auto* chat = StateObject("Chat box", root.GetTransform());
    Figure("Chat box", chat->GetTransform(), {3.6f, 8.2f, 0}, {2.4f, 1.6f}, 40);
    chapter->chatBox = chat;
    StateObject("Dress-up", root.GetTransform())->AddComponent<DressUpStateController>();
    BuildFinishPage(*chapter, number);
    return chapter;
}

void BuildIntroPage(ChapterBase& chapter, int number) {
    auto* page = StateObject("Intro page", chapter.GetTransform());
    chapter.newChapterStateController = page->AddComponent<NewChapterStateController>();
    Backdrop("Intro backdrop", page->GetTransform());
    // The key is given explicitly because the name would yield another one: "Chapter 3 title"
    // becomes "chapter-3-title", not "chapter-title-3".
    Figure("Chapter " + std::to_string(number) + " title", page->GetTransform(), {0, 2, 0}, {8, 4}, 50,
           "chapter-title-" + std::to_string(number));
}

ChapterBase* BuildChapterRootWithIntro(GameObject& root, int number) {
    ChapterBase* chapter = BuildChapterRoot(root, number);
    BuildIntroPage(*chapter, number);
    return chapter;
}

// Needs the character that BuildChapterRoot creates, so call it afterwards. It replaces position
// and scale outright, so the last call wins.
void PlaceCharacter(ChapterBase& chapter, Vector3 localPos, float scale) {
    Transform* character = chapter.characterController->GetTransform();
    character->SetLocalPosition(localPos);
    character->SetLocalScale({scale, scale, scale});
}

} // namespace game::chapters

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace game::chapters {

namespace {
// Above every figure and prop a scene sorts (the character's slots go up to 15, props above her).
constexpr int PanelOrder = 60;
} // namespace

// Returned inactive, so the caller can fill the panel before showing it.
GameObject* PanelCanvas(const std::string& name, Transform* parent) {
    auto* go = GameObject::CreateUI(name, parent);
    go->SetActive(false);
    // Drawn through the game's camera on the world's layer, above the scene's figures and props: the
    // main screen (its Back button, the bubble) and the fade stay above it, as an overlay would not.
    auto* canvas = go->AddComponent<engine::Canvas>();
    canvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
    // The main camera is looked up once, while the panel is built, so it has to exist by then.
    canvas->SetWorldCamera(engine::Camera::Main());
    canvas->SetPlaneDistance(10);
    canvas->SetSortingOrder(PanelOrder);
    auto* scaler = go->AddComponent<engine::CanvasScaler>();
    scaler->SetUiScaleMode(engine::ScaleMode::ScaleWithScreenSize);
    // Children are laid out in units of a 1080 by 1920 screen, the same 9:16 shape as the 10.8 by
    // 19.2 backdrops.
    scaler->SetReferenceResolution({1080, 1920});
    return go;
}

} // namespace game::chapters
