#pragma once
// The game scene "GamePlay": the game controller, the chapter root, the duel's root, the lobby world
// with the character, and the main screen with its buttons, wardrobe, wallet and reward bar.
//
// Other parts of the game add their own objects to it through a part builder, registered by name
// from their content registration; part builders run in registration order, after the scene's own
// objects exist and before any creation hook of the scene runs, so an Awake can find everything.
#include <functional>
#include <string>

namespace engine {
class Camera;
class GameObject;
class Scene;
class Transform;
} // namespace engine

class ChapterController;
class UiController;
class GameManager;

namespace game {

// What a part builder may hang its objects under or wire to.
struct GamePlayParts {
    engine::Camera* camera = nullptr;
    GameManager* gameManager = nullptr;
    // The world root of the lobby character (world units; the camera shows 10.8 x 19.2 of them).
    engine::Transform* world = nullptr;
    ChapterController* chapters = nullptr;
    // The duel's root object, made switched off (the duel's own builder decides).
    engine::GameObject* duel = nullptr;
    // The main screen's canvas (1080 x 1920 reference, portrait) and its controller.
    engine::Transform* mainScreen = nullptr;
    UiController* ui = nullptr;
};

using GamePlayPart = std::function<void(GamePlayParts&)>;

// A name registered twice keeps its latest builder, in its first place.
void RegisterGamePlayPart(const std::string& name, GamePlayPart builder);

// Registers "GamePlay" and its popup scenes.
void RegisterGamePlayContent();

void BuildGamePlay(engine::Scene& scene);

} // namespace game
