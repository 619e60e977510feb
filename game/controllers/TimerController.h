#pragma once
// Counts play time: every second of game time both play-time counters of the player state go up by
// one. The chapter and the duel reset their own counter when they start.
#include "engine/core/Component.h"

class TimerController : public engine::Behaviour {
public:
    static constexpr float UPDATE_INTERVAL = 1.0f;
    static constexpr float FirstTickDelay = 0.2f;

    std::string TypeName() const override { return "TimerController"; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static void SafeUpdateTimers();
};
