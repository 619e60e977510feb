/*
 * Checks that the persistent root object stays one and the same through scene loads, passes pause,
 * resume, quit and frame updates on to its subscribers, and is replaced after being destroyed.
 * Subscriptions belong to the instance, so a replacement starts with none and code that subscribed
 * to the old one hears nothing more.
 */
#include "studio/common/DDOL.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "support/EngineFixture.h"

#include <vector>

using Kelu::Common::DDOL;
using namespace engine;

namespace {

class DDOLTest : public testsupport::EngineTest {};

TEST_F(DDOLTest, IsOneRootThatOutlivesSceneLoads) {
    SceneManager::RegisterScene("Other", [](Scene&) { GameObject::Create("Thing"); });
    DDOL& first = DDOL::Instance();
    EXPECT_EQ(&DDOL::Instance(), &first);
    EXPECT_EQ(first.GetGameObject()->Name(), "DDOL");

    testsupport::LoadSceneNow("Other");
    Frames(2);
    EXPECT_EQ(&DDOL::Instance(), &first);
    EXPECT_EQ(first.GetGameObject()->GetScene(), SceneManager::PersistentScene());
    EXPECT_EQ(Debug::Count(LogLevel::Warning, "DDOL"), 0);
}

TEST_F(DDOLTest, HandsPauseResumeQuitAndFramesToItsSubscribers) {
    DDOL& root = DDOL::Instance();
    // Nobody listening yet: the notifications pass without effect.
    Engine::SimulatePause(true);
    Engine::SimulatePause(false);

    std::vector<bool> pauses;
    int quits = 0, frames = 0;
    root.OnApplicationPauseE += [&pauses](bool pause) { pauses.push_back(pause); };
    root.OnApplicationQuitE += [&quits] { ++quits; };
    root.OnUpdateE += [&frames] { ++frames; };

    Frames(3);
    Engine::SimulatePause(true);
    Engine::SimulatePause(false);
    Engine::SimulateQuit();
    EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
    EXPECT_EQ(quits, 1);
    // The pause and quit notifications add no update of their own, so the count stays at the three
    // frames played.
    EXPECT_EQ(frames, 3);
}

TEST_F(DDOLTest, ADestroyedRootIsMadeAgainWithoutItsSubscribersAndAWarning) {
    DDOL& old = DDOL::Instance();
    // Copied before the destruction, since `old` must not be used afterwards. Comparing ids rather
    // than addresses also avoids a false match if the new object lands in the same memory.
    const int oldId = old.GetInstanceID();
    int heardByOld = 0;
    old.OnApplicationQuitE += [&heardByOld] { ++heardByOld; };
    Object::Destroy(old.GetGameObject());
    Frames(1);

    DDOL& fresh = DDOL::Instance();
    EXPECT_NE(fresh.GetInstanceID(), oldId);
    EXPECT_TRUE(fresh.OnApplicationQuitE.Empty());
    EXPECT_EQ(Debug::Count(LogLevel::Warning, "DDOL was destroyed"), 1);
    Engine::SimulateQuit();
    EXPECT_EQ(heardByOld, 0);
}

} // namespace
