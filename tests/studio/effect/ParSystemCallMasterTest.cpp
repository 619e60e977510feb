/*
 * Tests a player of particle effects that keeps one object pool per template, and that pool on its
 * own. An effect is handed out active under the caller's parent, begins to play at the end of the
 * frame, and returns to the master's transform and the idle list once its particles are gone. The
 * tests therefore advance frames between a play and the checks on it. The master is reached
 * through a static instance, while the stage and the spark template are made anew for each test.
 */
#include "studio/loadscene/LoadSceneManager.h"
#include "studio/effect/ParSystemCallMaster.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/particles/ParticleSystem.h"
#include "studio/common/ObjectPool.h"
#include "support/EngineFixture.h"

#include <memory>

using namespace engine;
using Kelu::Common::ObjectPool;
using Kelu::Effect::ParSystemCallMaster;
using Kelu::Effect::ParticleObj;

namespace {

std::shared_ptr<Template> Effect(const char* name, float duration, bool loop, float lifetime) {
    return std::make_shared<Template>(name, [=](GameObject& root) {
        auto* ps = root.AddComponent<ParticleSystem>();
        ps->SetDuration(duration);
        ps->SetLoop(loop);
        ps->SetStartLifetime(lifetime);
    });
}

class ParSystemCallMasterTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        stage = GameObject::Create("Stage")->GetTransform();
    }
    static ParSystemCallMaster& Master() { return ParSystemCallMaster::Instance(); }
    static ObjectPool& PoolOf(const std::shared_ptr<Template>& t) {
        // Holders are matched by template pointer, not by name, so pass the very object that was
        // played. A template with no holder, such as one dropped at a scene change, ends in the
        // exception.
        for (const auto& h : Master().ParHolders())
            if (h->sample == t) return h->pool;
        throw std::logic_error("no holder");
    }

    std::shared_ptr<Template> spark = Effect("Spark", 0.5f, false, 0.5f);
    Transform* stage = nullptr;
};

} // namespace

TEST_F(ParSystemCallMasterTest, EffectStartsAtTheEndOfTheFrameUnderItsParent) {
    // A stage away from the origin tells local from world placement: local (1, 2, 0) is x = 11 in
    // the world.
    stage->SetPosition({10, 0, 0});
    ParticleObj* fx = Master().PlayParticle(stage, {1, 2, 0}, spark);
    EXPECT_EQ(Master().GetGameObject()->Name(), "Particle trans");
    EXPECT_EQ(fx->GetTransform()->Parent(), stage);
    EXPECT_EQ(fx->GetTransform()->LocalPosition(), (Vector3{1, 2, 0}));
    EXPECT_TRUE(fx->Able());
    EXPECT_FALSE(fx->Par()->IsPlaying());
    Frames(1);
    EXPECT_TRUE(fx->Par()->IsPlaying());
}

TEST_F(ParSystemCallMasterTest, StoppedEffectGoesBackAndIsReusedFirst) {
    ParticleObj* first = Master().PlayParticle(stage, {}, spark);
    Frames(1, 0.25f);
    // Played while the first is still out, so the pool has to supply another object. Starting a
    // frame later, it also returns a frame later, which is why one more frame runs before both are
    // counted as idle.
    ParticleObj* second = Master().PlayParticle(stage, {}, spark);
    EXPECT_NE(first, second);
    Frames(4, 0.25f);
    EXPECT_FALSE(first->Able());
    EXPECT_FALSE(first->GetGameObject()->ActiveSelf());
    EXPECT_EQ(first->GetTransform()->Parent(), Master().GetTransform());
    Frames(1, 0.25f);
    EXPECT_EQ(PoolOf(spark).ListAvailable().size(), 2u);
    EXPECT_EQ(PoolOf(spark).ListAvailable()[0].get(), first->GetGameObject());
    EXPECT_EQ(Master().PlayParticle(stage, {}, spark), first);
}

TEST_F(ParSystemCallMasterTest, LoopingEffectReturnsOnlyAfterStopOnceItsParticlesDied) {
    auto aura = Effect("Aura", 1, true, 1);
    ParticleObj* fx = Master().PlayParticle(stage, {}, aura);
    Frames(10, 0.5f);
    EXPECT_TRUE(fx->Able());
    // Stopping ends emission, but live particles run out their one-second lifetime: after 0.5 s
    // the effect is still out, after 1 s it is back.
    Master().StopParticle(fx);
    Frames(1, 0.5f);
    EXPECT_TRUE(fx->Able());
    Frames(1, 0.5f);
    EXPECT_FALSE(fx->Able());
    EXPECT_TRUE(PoolOf(aura).ListCurrent().empty());
    // Already back: a second stop does nothing.
    Master().StopParticle(fx);
    EXPECT_FALSE(fx->Par()->IsPlaying());
}

TEST_F(ParSystemCallMasterTest, FirstPlayFixesWhetherThePoolOutlivesASceneChange) {
    auto kept = Effect("Kept", 0.1f, false, 0.1f);
    Master().PlayParticle(stage, {}, spark, false);
    // The true comes too late here: the play above already made spark's pool with false, so the
    // scene change still drops it.
    Master().PlayParticle(stage, {}, spark, true);
    Master().PlayParticle(stage, {}, kept, true);
    Frames(12, 0.1f);
    ASSERT_EQ(PoolOf(spark).ListAvailable().size(), 2u);
    Ref<GameObject> idleSpark = PoolOf(spark).ListAvailable()[0];
    Master();
    Kelu::Common::LoadSceneManager::BeforeExitScene.Invoke();
    ASSERT_EQ(Master().ParHolders().size(), 1u);
    EXPECT_EQ(Master().ParHolders()[0]->sample, kept);
    Frames(1);
    EXPECT_FALSE(idleSpark.alive());
    EXPECT_EQ(PoolOf(kept).ListAvailable().size(), 1u);
}

TEST_F(ParSystemCallMasterTest, EffectDestroyedWithItsParentIsForgottenAndNeverPlayed) {
    Transform* chapter = GameObject::Create("Chapter")->GetTransform();
    Master().PlayParticle(chapter, {}, spark);
    // Destroyed in the frame of the play, before the start due at the end of that frame. The
    // pending start must cope with an effect that is gone, without logging anything.
    Object::Destroy(chapter->GetGameObject());
    Frames(1);
    EXPECT_TRUE(PoolOf(spark).ListCurrent().empty());
    EXPECT_TRUE(Debug::Entries().empty());

    ParticleObj* later = Master().PlayParticle(stage, {}, spark);
    Frames(1);
    EXPECT_TRUE(later->Par()->IsPlaying());
    EXPECT_EQ(PoolOf(spark).ListCurrent().size(), 1u);
}

TEST_F(ParSystemCallMasterTest, PoolIgnoresAnObjectItDidNotHandOut) {
    ObjectPool pool(spark, stage);
    int removed = 0;
    pool.OnObjRemoved = [&](GameObject*) { ++removed; };
    GameObject* out = pool.GetObjInPool();
    // Adds an idle object beside the one handed out, so that both refusals can be tried: an object
    // foreign to the pool and one that is already idle.
    pool.InitantiateObj();
    GameObject* stranger = GameObject::Create("Stranger");
    pool.RemoveObj(stranger);
    pool.RemoveObj(pool.ListAvailable()[0].get());
    EXPECT_EQ(pool.ListCurrent().size(), 1u);
    EXPECT_EQ(pool.ListAvailable().size(), 1u);
    EXPECT_EQ(removed, 0);
    pool.RemoveAllCurrentObj();
    EXPECT_EQ(removed, 1);
    EXPECT_EQ(pool.ListAvailable()[1].get(), out);
    pool.DestroyListAvailable();
    EXPECT_TRUE(pool.ListAvailable().empty());
}
