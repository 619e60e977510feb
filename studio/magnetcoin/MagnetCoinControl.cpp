/*
 * Spawns coins at a steady rate and moves each one with two routines, first the burst and then the
 * pull to the target. Both Play overloads feed StartEmission a function that places a coin and
 * starts its burst; the burst's end starts the magnet flight. They differ in the start point and
 * in which phase counts as finished. Coins come from particlePool and go back to it on arrival or
 * when the target is gone, so the pool grows only when no idle coin is left.
 */
#include "studio/magnetcoin/MagnetCoinControl.h"

#include "engine/async/Routine.h"
#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/platform/Random.h"
#include "engine/ui/Canvas.h"
#include "studio/common/DelayCallMaster.h"

namespace {

// Distances in x and y: within the first a coin counts as arrived, within the second it stops
// leaning and stands upright. Vectors no longer than the third are not normalised.
constexpr float ArrivedDistance = 0.01f;
constexpr float TurnDistance = 0.05f;
constexpr float NoLength = 0.00001f;

// Past the span the result stays 1. The magnet flight can last longer than its session's time and
// then keeps the curve's end value.
float NormalisedTime(float t, float span) {
    // A span of zero reads the curve at its end rather than dividing by it.
    return span > 0 ? engine::Mathf::Clamp01(t / span) : 1.0f;
}

// Depth is left out because coins keep their own z while they fly.
float PlanarDistance(engine::Vector3 a, engine::Vector3 b) {
    return engine::Vector2::Distance({a.x, a.y}, {b.x, b.y});
}

} // namespace

void MagnetCoinControl::Play(const engine::Ref<engine::Transform>& startTrans, UnitCallback onSpawnUnit,
                             std::function<void()> onUnitFinish, std::function<void()> onComplete) {
    // The start object may go away while coins are still being spawned (a popup closing over the
    // reward); the remaining coins then start where it was last seen.
    struct StartPoint {
        engine::Ref<engine::Transform> trans;
        engine::Vector3 lastSeen;
    };
    auto start = std::make_shared<StartPoint>(
        StartPoint{startTrans, startTrans ? startTrans->Position() : GetTransform()->Position()});
    // Each call has its own counter shared by its coins, so overlapping plays do not mix their
    // counts. The total is copied too, so a later change of totalEmission does not move the finish
    // of a running play.
    auto finished = std::make_shared<int>(0);
    const int total = totalEmission;
    StartEmission(
        [this, start, finished, total, onSpawnUnit, onUnitFinish, onComplete](engine::GameObject* coin) {
            // Refreshed at each spawn, so coins follow a moving start for as long as it exists.
            if (start->trans) start->lastSeen = start->trans->Position();
            coin->GetTransform()->SetPosition(
                {start->lastSeen.x, start->lastSeen.y, GetTransform()->Position().z});
            if (onSpawnUnit) onSpawnUnit(coin);
            engine::Ref<engine::GameObject> unit(coin);
            StartRoutine(ParticleFlyExplode(unit, [this, unit, finished, total, onUnitFinish, onComplete] {
                // The flight starts before the count is checked, which is why onComplete runs with
                // coins still in the air. Of 10 coins, the first 9 to finish call onUnitFinish and
                // the tenth calls onComplete.
                StartRoutine(ParticleFlyMagnet(unit, nullptr));
                if (++*finished == total) {
                    if (onComplete) onComplete();
                } else if (onUnitFinish) {
                    onUnitFinish();
                }
            }));
        });
}

void MagnetCoinControl::Play(UnitCallback onSpawnUnit, UnitCallback onUnitFinish,
                             std::function<void()> onComplete) {
    auto finished = std::make_shared<int>(0);
    const int total = totalEmission;
    StartEmission([this, finished, total, onSpawnUnit, onUnitFinish, onComplete](engine::GameObject* coin) {
        if (onSpawnUnit) onSpawnUnit(coin);
        engine::Ref<engine::GameObject> unit(coin);
        StartRoutine(ParticleFlyExplode(unit, [this, unit, finished, total, onUnitFinish, onComplete] {
            // Counting happens on arrival here, so the last coin calls both callbacks, its own
            // first.
            StartRoutine(ParticleFlyMagnet(unit, [unit, finished, total, onUnitFinish, onComplete] {
                if (onUnitFinish) onUnitFinish(unit.get());
                if (++*finished == total && onComplete) onComplete();
            }));
        }));
    });
}

void MagnetCoinControl::StartEmission(UnitCallback spawn) {
    // The interval is the inverse of the rate: 10 per second spaces the coins 0.1 seconds apart.
    // The rate must be above zero.
    StartRoutine(Kelu::Common::DelayCallMaster::RepeatCall(
        1.0f / emissionsPerSecond, totalEmission,
        [this, spawn = std::move(spawn)](int) { spawn(GetParticleObj()); }));
}

engine::GameObject* MagnetCoinControl::GetParticleObj() {
    // Pooled coins may have been destroyed meanwhile; dropping their dead handles first means the
    // front one can be used.
    std::erase_if(particlePool, [](const engine::Ref<engine::GameObject>& coin) { return !coin; });
    while (particlePool.empty()) {
        if (!unitTemplate)
            throw engine::NullReferenceException("[MagnetCoinControl] No coin template is set.");
        particlePool.emplace_back(unitTemplate->Instantiate(GetTransform()));
    }
    engine::GameObject* coin = particlePool.front().get();
    particlePool.erase(particlePool.begin());
    // A reused coin still lies where it last landed. The overload without a start point relies on
    // this reset to burst from the origin.
    coin->GetTransform()->SetLocalPosition({});
    coin->SetActive(true);
    return coin;
}

float MagnetCoinControl::StepScale(const MoveSession& session) const {
    const float canvasScale = parentCanvas ? parentCanvas->GetTransform()->LocalScale().x : 1.0f;
    // Frame time makes the speed independent of the frame rate, and the canvas scale fits it to
    // the size of the interface. Speed 1 without a canvas over a 0.02 second frame gives 1 * 0.02
    // * 500 = 10 units.
    return session.speed * canvasScale * engine::Time::DeltaTime() * deltaTimeCoeff;
}

engine::Routine MagnetCoinControl::ParticleFlyExplode(engine::Ref<engine::GameObject> coin,
                                                      std::function<void()> onDone) {
    // A copy, so edits to the session do not disturb a coin already on its way.
    const MoveSession s = explodeSession;
    co_await engine::WaitForSeconds{s.delaytime};

    engine::Vector2 direction{engine::Random::Range(rangeX[0], rangeX[1]),
                              engine::Random::Range(rangeY[0], rangeY[1])};
    const float length = direction.magnitude();
    // A draw of almost zero length cannot be normalised; such a coin waits out the burst in place.
    direction = length > NoLength ? direction * (1.0f / length) : engine::Vector2::zero();

    float t = 0;
    while (t < s.time) {
        // The coin may be destroyed between frames; the routine then ends without onDone.
        if (!coin) co_return;
        t += engine::Time::DeltaTime();
        const float f = s.valueGraph.Evaluate(NormalisedTime(t, s.time));
        const engine::Vector2 step = direction * (f * StepScale(s));
        engine::Transform* trans = coin->GetTransform();
        const engine::Vector3 p = trans->Position();
        trans->SetPosition({p.x + step.x, p.y + step.y, p.z});
        co_await engine::WaitForNextFrame{};
    }
    if (coin && onDone) onDone();
}

engine::Routine MagnetCoinControl::ParticleFlyMagnet(engine::Ref<engine::GameObject> coin,
                                                     std::function<void()> onDone) {
    const MoveSession s = magnetSession;
    co_await engine::WaitForSeconds{s.delaytime};

    float t = 0;
    // Runs until arrival, however long that takes; the session's time only stretches the curve.
    while (coin) {
        engine::Transform* trans = coin->GetTransform();
        // Read anew each frame, so coins chase a moving target. Without a target the coin goes
        // back to the pool and onDone is not called.
        engine::Transform* target = magnetTrans.get();
        if (!target) {
            ReturnToPool(coin.get());
            co_return;
        }
        const engine::Vector3 position = trans->Position();
        const engine::Vector3 goal = target->Position();
        const float d = PlanarDistance(position, goal);
        // A coin that landed in the last step is collected here one frame later.
        if (d <= ArrivedDistance) {
            trans->SetPosition(goal);
            // Pooled before the callback, so onDone sees an inactive coin and a new play started
            // from it can reuse that coin.
            ReturnToPool(coin.get());
            if (onDone) onDone();
            co_return;
        }

        t += engine::Time::DeltaTime();
        const engine::Vector3 toGoal = goal - position;
        const float length = toGoal.magnitude();
        // Unit length counts depth, but only x and y are applied: a goal 30 across and 40 deep
        // turns a k of 10 into a step of 6.
        const engine::Vector3 direction = length > NoLength ? toGoal / length : engine::Vector3{};
        const float f = s.valueGraph.Evaluate(NormalisedTime(t, s.time));
        const float k = f * StepScale(s);
        const engine::Vector3 step{direction.x * k, direction.y * k, 0};
        // A step that would reach or pass the target lands on it instead, so a coin never overshoots;
        // a step of nothing (paused time, a curve at zero) leaves the coin where it is.
        if (engine::Vector2(step.x, step.y).magnitude() < d)
            trans->SetPosition({position.x + step.x, position.y + step.y, position.z});
        else
            trans->SetPosition(goal);

        if (isRotate && d > TurnDistance)
            TurnTowards(trans, step);
        else
            trans->SetLocalRotation(engine::Quaternion::identity());
        co_await engine::WaitForNextFrame{};
    }
}

void MagnetCoinControl::TurnTowards(engine::Transform* coin, engine::Vector3 step) const {
    const engine::Vector2 flight{step.x, step.y};
    if (flight.magnitude() <= NoLength) return;
    // The coin's top leans into its flight: the angle from up, turned clockwise for a flight to the right.
    const float angle = engine::Vector2::Angle(flight, engine::Vector2::up());
    // The measured angle has no sign, so the side decides it: flying right gives -90 and flying
    // left gives 90.
    coin->SetLocalRotation(engine::Quaternion::Euler(0, 0, flight.x > 0 ? -angle : angle));
}

void MagnetCoinControl::ReturnToPool(engine::GameObject* coin) {
    coin->SetActive(false);
    particlePool.emplace_back(coin);
}
