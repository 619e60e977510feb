#include "game/scene/GamePlayScene.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "game/GameContent.h"
#include "game/GameManager.h"
#include "game/story/ChapterController.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

namespace {

class GamePlaySceneTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        game::RegisterGameContent();
    }
};

TEST_F(GamePlaySceneTest, PartBuildersRunAfterTheSceneAndFindItsRoots) {
    int ran = 0;
    game::RegisterGamePlayPart("test part", [&](game::GamePlayParts& parts) {
        ++ran;
        ASSERT_NE(parts.chapters, nullptr);
        ASSERT_NE(parts.duel, nullptr);
        EXPECT_TRUE(parts.duel->ActiveSelf()); // the duel hears the work button from the start
        engine::GameObject::Create("Added", parts.duel->GetTransform());
    });
    engine::SceneManager::LoadScene("GamePlay");
    Frames(2);
    game::RegisterGamePlayPart("test part", nullptr);

    EXPECT_EQ(ran, 1);
    auto* manager = engine::FindObjectOfType<GameManager>();
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(manager->chapterController.alive());
    EXPECT_TRUE(manager->pvpMode.alive());
    EXPECT_NE(engine::GameObject::Find("GamePlay/Duel/Added"), nullptr);
}

} // namespace
