// A program may end without Engine::Reset (an exception, an exit from anywhere): the static tables
// then die in whatever order, and nothing may reach one that is gone.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/particles/ParticleSystem.h"
#include "support/EngineFixture.h"

#include <cstdlib>

using namespace engine;

namespace {

// The particle systems and audio sources kept raw pointers in statics that died before the scene
// table, whose objects then unregistered themselves from freed memory.
void PlayASceneAndExitWithoutReset() {
    SceneManager::RegisterScene("Effects", [](Scene&) {
        auto* stage = GameObject::Create("Stage");
        stage->AddComponent<ParticleSystem>()->Play();
        auto* source = stage->AddComponent<AudioSource>();
        source->SetClip(AudioClip::Create("Music", 10.0f));
        source->SetLoop(true);
        source->Play();
    });
    SceneManager::LoadScene("Effects");
    Engine::StepFrames(3);
    std::exit(0);
}

class ExitTest : public testsupport::EngineTest {};

TEST_F(ExitTest, EndingWithoutResetWithLiveEffectsAndSoundsIsClean) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(PlayASceneAndExitWithoutReset(), testing::ExitedWithCode(0), "");
}

} // namespace
