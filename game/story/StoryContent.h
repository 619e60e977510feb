#pragma once
// What the story adds to the game scene: the dialogue bubble, the chapter-end photo and the gift
// panel, and the chapter templates of the catalogue.
namespace engine {
class Camera;
class Transform;
} // namespace engine

class ChatController;

namespace game {

class GiftController;
class ScreenShotController;

// Registers the chapter templates and the story's part of "GamePlay".
void RegisterStoryContent();

// The pieces, each under `parent` (a world root for the bubble and the photo, the main screen's canvas
// for the gift panel). The photo camera looks at the world from `camera`'s place.
ChatController* BuildChatBubble(engine::Transform* parent);
ScreenShotController* BuildPhoto(engine::Transform* parent, const engine::Camera* camera);
GiftController* BuildGiftPanel(engine::Transform* mainScreen);

} // namespace game
