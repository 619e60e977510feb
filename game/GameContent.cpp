/*
 * Gathers the registration of the game's content into one call, which runs each module's own
 * register function and then adds a small demo scene. The demo's builder sets up a stage object
 * whose behaviour logs its start and then counts seconds in a routine. The name of the opening
 * scene is given separately and has to match a scene registered by then.
 */
#include "game/GameContent.h"

#include "engine/async/Routine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/CatalogueContent.h"
#include "game/CoinContent.h"
#include "game/story/StoryContent.h"
#include "game/core/data/PlayerStateContent.h"
#include "game/core/items/ItemContent.h"
#include "game/core/const/SceneConst.h"
#include "game/init/StartupContent.h"
#include "game/pvp/DuelContent.h"
#include "game/scene/GamePlayScene.h"
#include "platform/PlatformContent.h"
#include "studio/demo/DemoContent.h"
#include "studio/loadscene/TransitionContent.h"
#include "studio/tutorial/TutorialContent.h"

namespace game {

namespace {

// A small stage for driver tests of the engine's clocks, log and scene tree (`load Demo`).
class DemoClock : public engine::Behaviour {
protected:
    // Only starts the routine; the counting goes on across later frames.
    void Start() override {
        engine::Debug::Log("Demo scene started");
        StartRoutine(CountSeconds());
    }

private:
    // Has no end of its own. The wait comes before the log, so "Demo clock: 1 s" appears a second
    // after the start, not at once.
    engine::Routine CountSeconds() {
        for (int seconds = 1;; ++seconds) {
            co_await engine::WaitForSeconds{1.0f};
            engine::Debug::Log(engine::Debug::Format("Demo clock: {0} s", seconds));
        }
    }
};

void BuildDemo(engine::Scene&) {
    auto* stage = engine::GameObject::Create("Stage");
    stage->AddComponent<DemoClock>();
    engine::GameObject::Create("Model", stage->GetTransform());
    // Switched off from the beginning, so that the tree holds an inactive child beside an active
    // one.
    engine::GameObject::Create("Curtain", stage->GetTransform())->SetActive(false);
}

} // namespace

void RegisterGameContent() {
    RegisterPlayerStateContent();
    RegisterCatalogueContent();
    RegisterItemContent();
    RegisterCoinContent();
    RegisterStoryContent();
    platform::RegisterPlatformContent();
    Kelu::Common::RegisterTransitionContent();
    Kelu::Tutorial::RegisterTutorialContent();
    RegisterGamePlayContent();
    RegisterDuelContent();
    Kelu::RegisterDemoContent();
    RegisterStartupContent();
    engine::SceneManager::RegisterScene("Demo", BuildDemo);
}

std::string FirstSceneName() {
    return SceneConst::InitScene;
}

} // namespace game
