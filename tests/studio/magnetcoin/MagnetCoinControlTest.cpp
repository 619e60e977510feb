/*
 * Tests an effect that spawns coins at a steady rate, throws each a short way in a random
 * direction and then flies it to a target, where it is switched off and pooled. Played from a
 * start object, it reports the end of each burst; played without one, it reports each arrival.
 * Completion follows the same split: the last burst in one case, the last arrival in the other.
 * Coins are children of the effect object whether flying or pooled, so the tests find them there
 * and tell them apart by their active flag. Overlapping plays draw on one shared pool.
 */
#include "studio/magnetcoin/MagnetCoinControl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Random.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "studio/magnetcoin/ManagerDemo.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::Time;
using engine::Vector3;

// A power of two, so that phase lengths add up without rounding.
constexpr float Frame = 1.0f / 64.0f;

// Equal values at both ends make the curve flat, so speeds in these tests do not change over time.
engine::AnimationCurve Constant(float value) {
    return engine::AnimationCurve::Linear(0, value, 1, value);
}

class MagnetCoinControlTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto* effectGo = GameObject::Create("Coin fly");
        // Effect and target lie at different depths, so the tests can tell which of them a coin's
        // z comes from.
        effectGo->GetTransform()->SetPosition({0, 0, -2});
        target = GameObject::Create("Counter")->GetTransform();
        target->SetPosition({10, 0, 5});
        effect = effectGo->AddComponent<MagnetCoinControl>();
        effect->unitTemplate = std::make_shared<engine::Template>("Coin", [](GameObject&) {});
        effect->magnetTrans = target;
        effect->totalEmission = 5;
        // Ten a second puts 0.1 s between coins, so five coins spawn over 0.4 s.
        effect->emissionsPerSecond = 10;
        // The values are time, speed, delay and curve. Speed is multiplied by 500, so the 0.02 of
        // the flight below means 10 units a second.
        effect->explodeSession = {0.25f, 0.001f, 0, Constant(1)};
        effect->magnetSession = {1, 0.02f, 0, Constant(1)};
    }

    std::vector<GameObject*> Coins() const {
        std::vector<GameObject*> out;
        // Includes pooled coins, which stay children while inactive, so the size of the result is
        // the number of coins ever made.
        for (const auto& child : effect->GetGameObject()->Children())
            out.push_back(child.get());
        return out;
    }
    int Flying() const {
        int n = 0;
        for (GameObject* coin : Coins())
            n += coin->ActiveSelf() ? 1 : 0;
        return n;
    }
    // Frames until `done` holds, at most `seconds` of them.
    static void RunUntil(const std::function<bool()>& done, double seconds = 10, float dt = Frame) {
        // The limit runs in game time and passes without an error, so callers have to check their
        // condition afterwards.
        const double end = Time::GameSeconds() + seconds;
        while (!done() && Time::GameSeconds() < end)
            Frames(1, dt);
    }

    MagnetCoinControl* effect = nullptr;
    engine::Transform* target = nullptr;
};

} // namespace

TEST_F(MagnetCoinControlTest, FromAStartTheLastBurstCompletesWhileCoinsStillFly) {
    // Frames that fit the spawn interval, as a wait resumes in the first frame at or past its end.
    constexpr float Step = 1.0f / 40.0f;
    auto* start = GameObject::Create("Glow")->GetTransform();
    // The depth of 9 must not show up: coins take x and y from the start object and z from the
    // effect, giving (3, 4, -2).
    start->SetPosition({3, 4, 9});
    std::vector<double> spawnedAt;
    std::vector<Vector3> spawnedFrom;
    std::vector<double> unitFinishedAt, completedAt;
    int pooledAtCompletion = -1;
    effect->Play(
        start,
        [&](GameObject* coin) {
            spawnedAt.push_back(Time::GameSeconds());
            spawnedFrom.push_back(coin->GetTransform()->Position());
        },
        [&] { unitFinishedAt.push_back(Time::GameSeconds()); },
        [&] {
            completedAt.push_back(Time::GameSeconds());
            // Read inside the callback, because coins go on landing afterwards. The last burst
            // ends near 0.68 s, while the first coin has over 8 units to fly at 10 a second after
            // its own burst, so none has landed yet.
            pooledAtCompletion = static_cast<int>(effect->particlePool.size());
        });
    RunUntil([&] { return !completedAt.empty(); }, 10, Step);

    const std::vector<double> expectedSpawns = {0, 0.1, 0.2, 0.3, 0.4};
    ASSERT_EQ(spawnedAt.size(), expectedSpawns.size());
    for (size_t i = 0; i < expectedSpawns.size(); ++i) {
        EXPECT_NEAR(spawnedAt[i], expectedSpawns[i], 1e-6) << "coin " << i;
        EXPECT_EQ(spawnedFrom[i], (Vector3{3, 4, -2})) << "coin " << i;
    }
    // Each burst lasts 0.25 s after a delay of nothing (the next frame).
    ASSERT_EQ(unitFinishedAt.size(), 4u);
    // Accepts an end between 0.25 s and two frames later, since both the delay and the wait end on
    // a frame boundary. The last coin is left out: its burst calls the completion instead.
    for (size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(unitFinishedAt[i], spawnedAt[i] + 0.25 + Step, Step + 1e-6) << "coin " << i;
    ASSERT_EQ(completedAt.size(), 1u);
    EXPECT_NEAR(completedAt[0], spawnedAt[4] + 0.25 + Step, Step + 1e-6);
    EXPECT_EQ(pooledAtCompletion, 0);
    EXPECT_EQ(Flying(), 5);

    // Completion does not stop the flights, so the coins still have to land and enter the pool.
    RunUntil([&] { return effect->particlePool.size() == 5; }, 10, Step);
    ASSERT_EQ(effect->particlePool.size(), 5u);
    for (GameObject* coin : Coins()) {
        EXPECT_FALSE(coin->ActiveSelf());
        EXPECT_EQ(coin->GetTransform()->Position(), target->Position());
    }
    // With a start object, landings are silent: neither count has grown since the completion.
    EXPECT_EQ(unitFinishedAt.size(), 4u);
    EXPECT_EQ(completedAt.size(), 1u);
}

TEST_F(MagnetCoinControlTest, WithoutAStartEachArrivalIsReportedThenTheCompletion) {
    std::vector<std::string> calls;
    std::set<GameObject*> arrived;
    effect->Play(
        MagnetCoinControl::UnitCallback([&](GameObject* coin) {
            calls.push_back("spawn");
            // Without a start object a coin appears at the effect's own origin.
            EXPECT_EQ(coin->GetTransform()->LocalPosition(), Vector3{});
        }),
        [&](GameObject* coin) {
            calls.push_back("arrived");
            arrived.insert(coin);
            // By the time an arrival is reported, the coin is already switched off and placed on
            // the target.
            EXPECT_FALSE(coin->ActiveSelf());
            EXPECT_EQ(coin->GetTransform()->Position(), target->Position());
        },
        [&] {
            calls.push_back("complete");
            EXPECT_EQ(Flying(), 0);
        });
    // Five spawns, five arrivals and one completion make eleven calls.
    RunUntil([&] { return calls.size() == 11; });

    ASSERT_EQ(calls.size(), 11u);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "spawn"), 5);
    EXPECT_EQ(arrived.size(), 5u);
    EXPECT_EQ(calls.back(), "complete");
    EXPECT_EQ(calls[calls.size() - 2], "arrived");
    // Further frames would bring out a repeated arrival or completion.
    Frames(30, Frame);
    EXPECT_EQ(calls.size(), 11u);
}

TEST_F(MagnetCoinControlTest, ABurstTravelsSpeedTimesCanvasScaleTimes500PerSecond) {
    auto* canvasGo = GameObject::CreateUI("Canvas");
    auto* canvas = canvasGo->AddComponent<engine::Canvas>();
    canvas->SetScaleFactor(2);
    // Gives the canvas a frame to carry its scale factor over to its transform; the check below
    // makes sure of it before any distance is measured.
    Frames(1, Frame);
    ASSERT_FLOAT_EQ(canvasGo->GetTransform()->LocalScale().x, 2);
    effect->SetParentCanvas(canvas);
    effect->totalEmission = 1;
    // Holds the coin where its burst ended, so its position can be read before the flight to the
    // target moves it.
    effect->magnetSession.delaytime = 100;

    struct Case {
        const char* label;
        float time;
        // A draw r becomes 2r - 1. On the diagonal, draws of 0.8 and 0.1 give the direction (0.6,
        // -0.8), of length one, and 0.25 along it is (0.15, -0.2). Two draws of 0.5 give no
        // direction, and the coin stays put.
        float randomX, randomY; // draws in [0, 1], scaled into the ranges [-1, 1]
        Vector3 expected;
    };
    // 0.001 x 2 x 500 x 0.25 s = 0.25 along the drawn direction.
    const std::vector<Case> cases = {
        {"to the right", 0.25f, 1, 0.5f, {0.25f, 0, -2}},
        {"down the diagonal", 0.25f, 0.5f + 0.5f * 0.6f, 0.5f - 0.5f * 0.8f, {0.15f, -0.2f, -2}},
        {"no direction", 0.25f, 0.5f, 0.5f, {0, 0, -2}},
        {"no burst time", 0, 1, 0.5f, {0, 0, -2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        effect->explodeSession.time = c.time;
        // Scripted before Play, with x drawn before y.
        engine::Random::ScriptValues({c.randomX, c.randomY});
        bool burstEnded = false;
        effect->Play(effect->GetTransform(), nullptr, nullptr, [&] { burstEnded = true; });
        // There is a single coin throughout: the first case makes it and later cases get it back
        // from the pool.
        GameObject* coin = effect->GetGameObject()->Children().front().get();
        RunUntil([&] { return burstEnded; }, 1);
        ASSERT_TRUE(burstEnded);
        const Vector3 at = coin->GetTransform()->Position();
        EXPECT_NEAR(at.x, c.expected.x, 1e-4);
        EXPECT_NEAR(at.y, c.expected.y, 1e-4);
        EXPECT_FLOAT_EQ(at.z, c.expected.z);
        // Ends the long wait before the flight. The coin never lands and so never pools itself;
        // switching it off and pooling it by hand lets the next case reuse it.
        effect->StopAllRoutines();
        coin->SetActive(false);
        effect->particlePool = {coin};
    }
}

TEST_F(MagnetCoinControlTest, AFlyingCoinLandsOnItsTargetWithoutPassingIt) {
    effect->totalEmission = 1;
    effect->explodeSession.time = 0;
    effect->isRotate = true;
    // At the effect's own depth, so the flight runs along x alone. The steps would reach 0.35, 0.7
    // and 1.05, and the last has to be cut to 1.
    target->SetPosition({1, 0, -2});
    // 0.35 a frame: 0.35, 0.7, and a third step that would pass the target.
    effect->magnetSession = {1, 0.35f / (Frame * 500), 0, Constant(1)};
    bool arrived = false;
    // The empty UnitCallback in first place selects the overload without a start object.
    effect->Play(MagnetCoinControl::UnitCallback{}, [&](GameObject*) { arrived = true; });
    GameObject* coin = effect->GetGameObject()->Children().front().get();

    float furthest = 0;
    std::vector<float> turns;
    int frames = 0;
    while (!arrived && frames++ < 20) {
        Frames(1, Frame);
        // Sampled every frame, so that an overshoot corrected later would still be seen.
        furthest = std::max(furthest, coin->GetTransform()->Position().x);
        // Angles are reported from 0 to 360, so a quarter turn clockwise, which points the coin's
        // top to the right, reads as 270.
        turns.push_back(coin->GetTransform()->LocalEulerAngles().z);
    }
    ASSERT_TRUE(arrived);
    EXPECT_LE(furthest, 1.0f + 1e-5f);
    EXPECT_EQ(coin->GetTransform()->Position(), target->Position());
    // Flying to the right leans the coin's top to the right.
    EXPECT_NEAR(turns[2], 270, 1e-3);

    // With the game's time standing still a coin in flight stays where it is.
    target->SetPosition({5, 0, -2});
    arrived = false;
    effect->Play(MagnetCoinControl::UnitCallback{}, [&](GameObject*) { arrived = true; });
    // Five units at 0.35 a frame take about 15 frames, so after three the coin is still on its
    // way.
    Frames(3, Frame);
    const Vector3 before = coin->GetTransform()->Position();
    Time::SetTimeScale(0);
    Frames(10, Frame);
    EXPECT_EQ(coin->GetTransform()->Position(), before);
    EXPECT_FALSE(arrived);
}

TEST_F(MagnetCoinControlTest, ACoinSpawnedAtTheTargetIsPooledInTheFirstFrameOfItsFlight) {
    effect->totalEmission = 1;
    effect->explodeSession.time = 0;
    auto* start = GameObject::Create("Start")->GetTransform();
    // Only 0.005 from the target across the screen but 7 away in depth, as the coin starts at the
    // effect's z of -2. Landing in one frame means that depth must not hold it back, yet it ends
    // at the target's full position.
    start->SetPosition({10.005f, 0, 0});
    bool burstEnded = false;
    effect->Play(start, nullptr, nullptr, [&] { burstEnded = true; });
    RunUntil([&] { return burstEnded; }, 1);
    ASSERT_TRUE(burstEnded);
    // The end of the burst does not pool the coin, even this close; the first frame of flight
    // does.
    EXPECT_TRUE(effect->particlePool.empty());
    Frames(1, Frame);
    ASSERT_EQ(effect->particlePool.size(), 1u);
    EXPECT_EQ(effect->particlePool[0]->GetTransform()->Position(), target->Position());
}

TEST_F(MagnetCoinControlTest, OverlappingPlaysShareThePoolAndCountTheirOwnCoins) {
    effect->totalEmission = 3;
    int firstCompleted = 0, secondCompleted = 0;
    effect->Play(MagnetCoinControl::UnitCallback{}, nullptr, [&] { ++firstCompleted; });
    // About 0.16 s, so the second play starts while the first still has a coin to spawn.
    Frames(10, Frame);
    effect->Play(MagnetCoinControl::UnitCallback{}, nullptr, [&] { ++secondCompleted; });
    RunUntil([&] { return firstCompleted && secondCompleted; });
    EXPECT_EQ(firstCompleted, 1);
    EXPECT_EQ(secondCompleted, 1);
    const size_t made = Coins().size();
    // Six coins are needed at most, and fewer if a landed coin is reused. In the end every one of
    // them is back in the pool.
    EXPECT_LE(made, 6u);
    EXPECT_EQ(effect->particlePool.size(), made);

    // A start object destroyed while coins are still spawning: the rest start where it was.
    auto* start = GameObject::Create("Glow")->GetTransform();
    start->SetPosition({-3, 2, 0});
    std::vector<Vector3> from;
    int completed = 0;
    effect->Play(
        start,
        [&](GameObject* coin) {
            from.push_back(coin->GetTransform()->Position());
            // Destroyed from within the first spawn callback, with two coins still to come. They
            // must use the remembered position, with the effect's depth as before.
            if (from.size() == 1) GameObject::Destroy(start->GetGameObject());
        },
        nullptr, [&] { ++completed; });
    RunUntil([&] { return completed == 1; });
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(from, (std::vector<Vector3>(3, Vector3{-3, 2, -2})));
    // No new coin was made: the earlier plays left at least three in the pool, enough for this
    // one.
    EXPECT_EQ(Coins().size(), made);
}

TEST_F(MagnetCoinControlTest, TheDemoPlaysOnceForEverySpacePress) {
    auto* demo = effect->GetGameObject()->AddComponent<Tolm::MagnetCoin::ManagerDemo>();
    demo->magnetCoinControl = effect;
    // One coin per play makes the number of coins equal the number of plays.
    effect->totalEmission = 1;
    Frames(1, Frame);
    EXPECT_TRUE(Coins().empty());
    engine::Input::SimulateKeyDown(engine::KeyCode::Space);
    Frames(1, Frame);
    engine::Input::SimulateKeyUp(engine::KeyCode::Space);
    // A frame after the release shows that neither letting go nor the passing of time starts
    // another play.
    Frames(1, Frame);
    EXPECT_EQ(Coins().size(), 1u);
    EXPECT_EQ(Flying(), 1);
}
