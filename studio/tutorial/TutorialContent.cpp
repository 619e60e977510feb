/*
 * Builds the tutorial overlay in code and registers it, with its settings, under the names its
 * users look up. BuildTutorialCanvas creates the canvas and a TutorialManager, then passes that
 * manager to three builders, each of which adds one part and stores its handles in the manager's
 * fields. Tap handling is decided here as well: pictures let taps through unless a builder turns
 * their raycast target back on.
 */
#include "studio/tutorial/TutorialContent.h"

#include "engine/anim/ClipAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "studio/animation/SkeletalAnimController.h"
#include "studio/tutorial/FocusController.h"
#include "studio/tutorial/PointerAnimName.h"
#include "studio/tutorial/TutorialManager.h"
#include "studio/tutorial/TutorialSettings.h"

#include <memory>
#include <string>

namespace Kelu::Tutorial {

using namespace engine;

namespace {

// The overlay draws above the screens and below the full-screen fade.
constexpr int OverlayOrderInLayer = 900;
constexpr const char* HandArt = "ui-hand";

RectTransform* Element(const std::string& name, Transform* parent, Vector2 size) {
    return RectTransform::CreateElement(name, parent, {}, size);
}

// Nothing of the overlay but the focus overlay's blocker may catch a tap meant for the screen below.
Image* Picture(const std::string& name, Transform* parent, Vector2 size, Color color) {
    auto* image = Element(name, parent, size)->GetGameObject()->AddComponent<Image>();
    image->SetColor(color);
    image->SetRaycastTarget(false);
    return image;
}

RectTransform* Stretched(const std::string& name, Transform* parent) {
    // With the anchors on the parent's corners, a size of zero means exactly the parent's size,
    // and the element follows when the parent is resized.
    auto* rect = Element(name, parent, {0, 0});
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    return rect;
}

void BuildHand(TutorialManager& manager, Transform* root) {
    // An empty parent for hand and sparkle: moving it moves both together.
    auto* pointer = Element("Pointer", root, {0, 0});
    manager.pointerTrans = pointer;
    auto* hand = Element("Hand", pointer, {160, 160});
    auto skeleton = std::make_shared<SkeletonData>();
    // The names repeat the defaults in PointerAnimName, which is added to the same object below; a
    // name missing here could not be played.
    skeleton->AddAnimation("idle", 1.0f).AddAnimation("hold", 1.0f).AddAnimation("click", 0.6f);
    auto* graphic = hand->GetGameObject()->AddComponent<SkeletonGraphic>();
    graphic->SetSkeletonData(skeleton);
    graphic->SetRaycastTarget(false);
    manager.pointerAnim = hand->GetGameObject()->AddComponent<Animation::SkeletalAnimController>();
    manager.animName = hand->GetGameObject()->AddComponent<PointerAnimName>();
    // The skeleton only times the gestures; the hand a player sees is this picture.
    Image* picture = Picture("Picture", hand, {160, 160}, Color::white());
    picture->SetSprite(SpriteLibrary::Load(HandArt));
    // The fingertip sits at the pointer's position, the hand below and to the right of it.
    hand->SetAnchoredPosition({60, -70});

    // A child of the pointer and not of the hand, so the hand's offset leaves the sparkle at the
    // fingertip.
    auto* sparkle = Element("Particles", pointer, {0, 0});
    manager.parTrans = sparkle;
    auto* system = sparkle->GetGameObject()->AddComponent<ParticleSystem>();
    system->SetLoop(true);
    system->SetDuration(1);
    system->SetStartLifetime(0.5f);
    sparkle->GetGameObject()->AddComponent<ParticleSystemRenderer>();
}

void BuildSpinArrow(TutorialManager& manager, Transform* root) {
    auto* arrow = Element("SpinArrow", root, {300, 300});
    manager.spinArrowTrans = arrow;
    auto* clips = arrow->GetGameObject()->AddComponent<ClipAnimation>();
    // Both clips belong to the one arrow object, so a single picture serves the upright and the
    // flat spin.
    clips->AddClip({"SpinArrow", 1.0f, true});
    clips->AddClip({"SpinArrowFlat", 1.0f, true});
    manager.spinAnimation = clips;
    manager.arrowImage.emplace_back(Picture("Arrow", arrow, {300, 300}, Color::white()));
}

void BuildFocus(TutorialManager& manager, Transform* root) {
    auto* overlay = Stretched("Focus", root);
    auto* focus = overlay->GetGameObject()->AddComponent<FocusController>();
    focus->canvasGroup = overlay->GetGameObject()->AddComponent<CanvasGroup>();
    // Invisible until the controller fades it in.
    focus->canvasGroup->SetAlpha(0);
    // The cast is unchecked, so the root must have a RectTransform. The controller measures the
    // free space around the window against it.
    focus->parentCanvas = static_cast<RectTransform*>(root);
    // Fully opaque, because the group's alpha alone sets how dark the overlay looks.
    const Color shade{0, 0, 0, 1};
    // The window keeps its raycast target off, so a tap inside it reaches the element below.
    focus->center = Picture("Center", overlay, {100, 100}, shade)->GetGameObject()->GetComponent<RectTransform>();
    // The list holds the addresses of the controller's handles, so the loop creates each panel and
    // stores it in its field. Panels begin with no size; UpdateOutSize gives them one.
    for (auto* panel : {&focus->bottomLeft, &focus->bottomRight, &focus->topRight, &focus->topLeft, &focus->left,
                        &focus->right, &focus->top, &focus->bottom}) {
        Image* image = Picture("Panel", overlay, {0, 0}, shade);
        // The dark frame takes the taps that miss the window.
        image->SetRaycastTarget(true);
        *panel = image->GetGameObject()->GetComponent<RectTransform>();
    }
    // Created last, so it lies over the window and the panels and gets taps before them. It is
    // transparent yet still a raycast target, and it stretches over the whole overlay.
    Image* block = Picture("Block", overlay, {0, 0}, Color::clear());
    block->SetRaycastTarget(true);
    block->GetGameObject()->GetComponent<RectTransform>()->SetAnchorMin({0, 0});
    block->GetGameObject()->GetComponent<RectTransform>()->SetAnchorMax({1, 1});
    focus->blockPanel = block->GetGameObject();
    // Off at first, or it would swallow every tap before any focus begins; the controller switches
    // it on only while it animates.
    focus->blockPanel->SetActive(false);
    manager.focusController = focus;
}

void BuildTutorialCanvas(GameObject& root) {
    auto* canvas = root.AddComponent<Canvas>();
    canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
    auto* scaler = root.AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(ScaleMode::ScaleWithScreenSize);
    // Added before the parts, since each builder writes into it.
    auto* manager = root.AddComponent<TutorialManager>();
    // Later siblings draw over earlier ones, so this order keeps the arrow and the hand above the
    // dark panels.
    BuildFocus(*manager, root.GetTransform());
    BuildSpinArrow(*manager, root.GetTransform());
    BuildHand(*manager, root.GetTransform());
}

} // namespace

void RegisterTutorialContent() {
    // The settings place the overlay in the default sorting layer at the order defined above.
    Resources::Register(TutorialSettings::AssetName, [] {
        auto settings = std::make_shared<TutorialSettings>();
        settings->sortingLayer = SortingLayers::DefaultLayer;
        settings->orderInLayer = OverlayOrderInLayer;
        return settings;
    });
    Resources::RegisterUITemplate(TutorialManager::TemplateName, BuildTutorialCanvas);
}

} // namespace Kelu::Tutorial
