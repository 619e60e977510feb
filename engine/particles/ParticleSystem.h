#pragma once
// A particle system as the game sees it: play, stop, whether it is playing, and what happens once it
// has stopped. Headless it keeps time and state only. Stop ends emission; the system counts as
// stopped once the last particles emitted have lived out their lifetime. Simulated once a frame after
// LateUpdate; a system on a switched-off object stands still and reports nothing until it is back.
#include "engine/core/Component.h"

namespace engine {

enum class ParticleSystemStopAction { None, Disable, Destroy, Callback };

// Components on a system's object that want the Callback stop action's report implement this.
class ParticleSystemStoppedHandler {
public:
    virtual ~ParticleSystemStoppedHandler() = default;
    virtual void OnParticleSystemStopped() = 0;
};

class ParticleSystem : public Behaviour {
public:
    ParticleSystem();

    // Seconds of emission per cycle.
    float Duration() const { return duration; }
    void SetDuration(float seconds) { duration = seconds > 0 ? seconds : 0; }
    bool Loop() const { return loop; }
    void SetLoop(bool value) { loop = value; }
    // How long each particle lives: the longest any of them may.
    float StartLifetime() const { return startLifetime; }
    void SetStartLifetime(float seconds) { startLifetime = seconds > 0 ? seconds : 0; }
    ParticleSystemStopAction StopAction() const { return stopAction; }
    void SetStopAction(ParticleSystemStopAction action) { stopAction = action; }

    // Starts emitting from the beginning of a cycle; a system still emitting carries on as it is.
    void Play();
    // Ends emission; the particles in flight live on.
    void Stop();
    bool IsPlaying() const { return playing; }
    bool IsEmitting() const { return playing && emitting; }
    // Simulated seconds since the last Play.
    float Time() const { return static_cast<float>(time); }
    // When emission ended, in the same seconds; meaningful once the system no longer emits.
    float EmissionEndTime() const { return static_cast<float>(emissionEnd); }

    std::string TypeName() const override { return "ParticleSystem"; }

    // The frame loop's particle phase.
    static void SimulateAll(float deltaTime);

protected:
    void OnEnable() override;

private:
    void Simulate(float deltaTime);
    void Stopped();

    float duration = 5;
    bool loop = true;
    float startLifetime = 5;
    ParticleSystemStopAction stopAction = ParticleSystemStopAction::None;
    bool playing = false;
    bool emitting = false;
    double time = 0;
    double emissionEnd = 0;
};

} // namespace engine
