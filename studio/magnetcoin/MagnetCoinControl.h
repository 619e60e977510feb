#pragma once
// The coin-fly reward effect: coins burst out from a point in random directions, then fly one after
// another to a target as if pulled by a magnet, and vanish there. Coins are pooled and reused.
#include "engine/async/Routine.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/math/Vector3.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/ui/Canvas.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>

class MagnetCoinControl : public engine::Behaviour {
public:
    // One phase of a coin's way: the speed curve is read over `time` seconds, after `delaytime`.
    struct MoveSession {
        float time = 1;
        float speed = 1;
        float delaytime = 0;
        engine::AnimationCurve valueGraph = engine::AnimationCurve::Linear(0, 1, 1, 1);

        float Time() const { return time; }
        float Speed() const { return speed; }
        float Delaytime() const { return delaytime; }
        const engine::AnimationCurve& ValueGraph() const { return valueGraph; }
    };

    using UnitCallback = std::function<void(engine::GameObject*)>;

    // Coins burst from x and y of `startTrans` (z of this component). onUnitFinish runs as each coin
    // but the last ends its burst; onComplete runs instead for the last one, while coins still fly.
    // The start is a handle because it is read again at every spawn, and it may go meanwhile.
    void Play(const engine::Ref<engine::Transform>& startTrans, UnitCallback onSpawnUnit = nullptr,
              std::function<void()> onUnitFinish = nullptr, std::function<void()> onComplete = nullptr);
    // Coins burst from this component's origin. onUnitFinish runs as each coin reaches the target,
    // and onComplete right after the last one's.
    void Play(UnitCallback onSpawnUnit = nullptr, UnitCallback onUnitFinish = nullptr,
              std::function<void()> onComplete = nullptr);

    const MoveSession& ExplodeSession() const { return explodeSession; }
    const MoveSession& MagnetSession() const { return magnetSession; }
    engine::Transform* MagnetTrans() const { return magnetTrans.get(); }
    void SetMagnetTrans(engine::Transform* value) { magnetTrans = value; }
    engine::Canvas* ParentCanvas() const { return parentCanvas.get(); }
    void SetParentCanvas(engine::Canvas* value) { parentCanvas = value; }

    std::string TypeName() const override { return "MagnetCoinControl"; }

    // Set by the scene.
    MoveSession explodeSession;
    MoveSession magnetSession;
    int totalEmission = 10;
    float emissionsPerSecond = 10;
    std::shared_ptr<engine::Template> unitTemplate;
    engine::Ref<engine::Transform> magnetTrans;
    bool isRotate = false;
    std::array<float, 2> rangeX{-1, 1};
    std::array<float, 2> rangeY{-1, 1};
    engine::Ref<engine::Canvas> parentCanvas;

    // Idle coins, inactive: taken from the front, returned at the back.
    std::vector<engine::Ref<engine::GameObject>> particlePool;

    static constexpr int deltaTimeCoeff = 500;

private:
    void StartEmission(UnitCallback spawn);
    engine::GameObject* GetParticleObj();
    engine::Routine ParticleFlyExplode(engine::Ref<engine::GameObject> coin, std::function<void()> onDone);
    engine::Routine ParticleFlyMagnet(engine::Ref<engine::GameObject> coin, std::function<void()> onDone);
    void ReturnToPool(engine::GameObject* coin);
    // What one frame's step is worth in world units, before the curve's factor.
    float StepScale(const MoveSession& session) const;
    void TurnTowards(engine::Transform* coin, engine::Vector3 step) const;
};
