#include "game/story/StoryContent.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/Slider.h"
#include "game/animations/AnimationFade.h"
#include "game/animations/AnimationScale.h"
#include "game/animations/TextAnim.h"
#include "game/chapters/ChapterTemplates.h"
#include "game/controllers/ChatController.h"
#include "game/controllers/ScreenShotController.h"
#include "game/core/items/PlaceholderSprite.h"
#include "game/scene/GamePlayScene.h"
#include "game/scene/SceneBuild.h"
#include "game/story/GiftController.h"

namespace game {

using engine::GameObject;
using engine::Transform;

ChatController* BuildChatBubble(Transform* parent) {
    auto* root = build::Stretched("Dialogue", parent);
    // Positions of lines are in the canvas's units, from its centre.
    auto* face = build::Element("Bubble", root, {}, {560, 260});
    // The picture under the text, so that mirroring it towards the speaker leaves the text readable.
    auto* picture = build::Stretched("Picture", face)->GetGameObject()->AddComponent<engine::Image>();
    picture->SetSprite(build::Art("chat-bubble"));
    picture->SetRaycastTarget(false);
    auto* bubbleObject = face->GetGameObject();
    auto* bubble = bubbleObject->AddComponent<AnimationScale>();
    bubble->_showOnAwake = false;
    // The typewriter lives on the bubble, which its show animation switches on for every line.
    auto* typewriter = bubbleObject->AddComponent<TextAnim>();
    typewriter->_showOnAwake = false;
    typewriter->_hideOnAwake = false;
    typewriter->isPlaySound = false;
    // The text keeps clear of the rounded edge and sits in the body, above the tail.
    auto* textArea = build::Stretched("Text area", face);
    textArea->SetOffsetMin({36, 54});
    textArea->SetOffsetMax({-36, -12});
    typewriter->tmp_Text = build::Label("Text", textArea, "", 36);

    auto* chat = root->GetGameObject()->AddComponent<ChatController>();
    chat->TextAnim = typewriter;
    chat->chatScale = bubble;
    auto* skip = build::ButtonAt("Skip", root, {400, -860}, {200, 100}, "button-skip");
    build::Label("Label", skip->GetTransform(), "Skip", 40);
    skip->GetGameObject()->SetActive(false);
    chat->skipText = skip;
    return chat;
}

ScreenShotController* BuildPhoto(Transform* parent, const engine::Camera* camera) {
    auto* root = GameObject::Create("Photo", parent);
    auto* cameraObject = GameObject::Create("Photo camera", root->GetTransform());
    // Square, framing the story scene around the dressed character.
    const engine::Vector3 eye = camera ? camera->GetTransform()->Position() : engine::Vector3{0, 0, -10};
    cameraObject->GetTransform()->SetPosition({eye.x, eye.y + 2, eye.z});
    auto* photoCamera = cameraObject->AddComponent<engine::Camera>();
    photoCamera->SetOrthographicSize(5);
    cameraObject->SetActive(false);

    auto* frame = GameObject::Create("Photo frame", root->GetTransform());
    frame->AddComponent<engine::SpriteMask>();
    auto* picture = GameObject::Create("Picture", frame->GetTransform())->AddComponent<engine::SpriteRenderer>();
    picture->SetSortingOrder(7);
    // A photo is 10.24 units wide at 100 pixels a unit: about three quarters of the screen in the
    // reset frame, a third once the frame has shrunk.
    picture->GetTransform()->SetLocalScale({0.37f, 0.37f, 1});
    frame->SetActive(false);

    auto* photo = root->AddComponent<ScreenShotController>();
    photo->captureCamera = photoCamera;
    photo->sp = picture;
    photo->maskSp = frame->GetTransform();
    return photo;
}

GiftController* BuildGiftPanel(Transform* mainScreen) {
    auto* root = build::Stretched("Gifts", mainScreen);
    // Under the lobby's Daily button, which it would cover when it stays on after a dress-up.
    auto* icon = build::Picture("Gift box", root, {380, 400}, {160, 160}, "gift-box");
    icon->GetGameObject()->SetActive(false);

    auto* panel = build::Stretched("Gift panel", root);
    panel->GetGameObject()->AddComponent<engine::CanvasGroup>();
    panel->GetGameObject()->AddComponent<AnimationFade>()->_showOnAwake = false;
    build::Picture("Shade", panel, {}, {1080, 1920}, "shade", {0, 0, 0, 0.7f});
    auto* glow = build::Picture("Glow", panel, {0, 200}, {600, 600}, "gift-glow");
    auto* item = build::Picture("Item", panel, {0, 200}, {320, 320}, "gift-item");
    auto* caption = build::Element("Caption", panel, {0, 580}, {900, 140});
    auto* text = build::Label("Text", caption, "", 48, {1, 1, 1, 1});

    auto* bar = build::Element("Progress", panel, {0, -200}, {700, 60});
    auto* slider = bar->GetGameObject()->AddComponent<engine::Slider>();
    auto* fill = build::Picture("Fill", bar, {}, {700, 60}, "gift-item");

    auto* next = build::ButtonAt("Next", panel, {0, -520}, {420, 150}, "button-next");
    next->GetGameObject()->AddComponent<AnimationScale>()->_showOnAwake = false;
    next->GetGameObject()->SetActive(false);

    auto* gifts = root->GetGameObject()->AddComponent<GiftController>();
    gifts->glow = glow->GetTransform();
    gifts->slider = slider;
    gifts->next = next;
    gifts->text = text;
    gifts->item = item;
    gifts->fill = fill;
    gifts->child = panel->GetGameObject();
    gifts->giftIcon = icon->GetGameObject();
    return gifts;
}

void RegisterStoryContent() {
    RegisterChapterContent();
    RegisterGamePlayPart("Story", [](GamePlayParts& parts) {
        // The bubble after the gift box, which stays on through a story scene, so no line is
        // hidden behind it.
        BuildGiftPanel(parts.mainScreen);
        BuildChatBubble(parts.mainScreen);
        BuildPhoto(nullptr, parts.camera);
    });
}

} // namespace game
