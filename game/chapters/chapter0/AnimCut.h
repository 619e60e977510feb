#pragma once
// The paper cut of chapter 0: scissors snip along a path of waypoints, the paper falls away, the
// character stands there and says two lines, then the dress-up begins.
#include "engine/async/Routine.h"
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

#include <vector>

namespace engine {
class ParticleSystem;
class SpriteRenderer;
class Transform;
} // namespace engine

namespace game {

class MainCharacterController;

class AnimCut : public engine::Behaviour {
public:
    static constexpr int CutSoundId = 11;
    // Seconds the scissors take from one waypoint to the next.
    static constexpr float StepTime = 0.2f;

    void Init();
    void CutAnim();
    void StartChat();

    // Set in the template; the blades start switched off.
    engine::Ref<engine::SpriteRenderer> cut0, cut1;
    engine::Ref<engine::SpriteRenderer> contCharacter;
    std::vector<engine::Ref<engine::Transform>> transformsMove;
    engine::Ref<engine::Transform> cut;
    engine::Ref<engine::Transform> cutRotate;
    engine::Ref<MainCharacterController> character;
    engine::Ref<engine::ParticleSystem> _particleSystem;
    engine::Vector3 contEndPos;
    engine::Vector3 chatPos;

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    void MoveCut();
    void EndAnim();
    void StopCutSound();
    void CleanUp();
    engine::Routine ChatHandler();

    bool cutSoundPlaying = false;
};

} // namespace game
