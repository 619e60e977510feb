#include "game/scene/GamePlayScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "game/GameManager.h"
#include "game/core/const/SceneConst.h"
#include "game/scene/SceneBuild.h"
#include "game/story/ChapterController.h"

#include <utility>
#include <vector>

namespace game {

namespace {

struct NamedPart {
    std::string name;
    GamePlayPart builder;
};

std::vector<NamedPart>& Parts() {
    static std::vector<NamedPart> parts;
    return parts;
}

engine::Camera* MainCamera() {
    auto* go = engine::GameObject::Create("Main Camera");
    go->GetTransform()->SetPosition({0, 0, -10});
    auto* camera = go->AddComponent<engine::Camera>();
    camera->SetOrthographicSize(9.6f);
    camera->SetIsMain(true);
    return camera;
}

engine::Transform* MainScreen(engine::Camera* camera) {
    auto* go = engine::GameObject::CreateUI("Main Screen");
    auto* canvas = go->AddComponent<engine::Canvas>();
    canvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(camera);
    canvas->SetPlaneDistance(10);
    auto* scaler = go->AddComponent<engine::CanvasScaler>();
    scaler->SetUiScaleMode(engine::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1080, 1920});
    scaler->SetMatchWidthOrHeight(0.5f);
    return go->GetTransform();
}

} // namespace

void RegisterGamePlayPart(const std::string& name, GamePlayPart builder) {
    for (auto& part : Parts())
        if (part.name == name) {
            part.builder = std::move(builder);
            return;
        }
    Parts().push_back({name, std::move(builder)});
}

void BuildGamePlay(engine::Scene&) {
    GamePlayParts parts;
    parts.camera = MainCamera();

    auto* managerObject = engine::GameObject::Create("GameManager");
    parts.gameManager = managerObject->AddComponent<GameManager>();

    parts.world = engine::GameObject::Create("Lobby World")->GetTransform();
    parts.chapters = engine::GameObject::Create("Chapters")->AddComponent<ChapterController>();
    parts.duel = engine::GameObject::Create("Duel");
    parts.duel->SetActive(false);
    parts.gameManager->chapterController = parts.chapters;
    parts.gameManager->pvpMode = parts.duel;

    parts.mainScreen = MainScreen(parts.camera);
    build::Stretched("Lobby", parts.mainScreen);

    for (const auto& part : Parts())
        if (part.builder) part.builder(parts);
}

void RegisterGamePlayContent() {
    engine::SceneManager::RegisterScene(SceneConst::GamePlayScene, BuildGamePlay);
}

} // namespace game
