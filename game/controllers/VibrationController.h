#pragma once
// Vibrates the phone, but only while the player's vibration setting is on.
#include "game/core/singleton/Singleton.h"

class VibrationController : public Singleton<VibrationController> {
public:
    // `calcel` cuts off a vibration that is still running.
    static void OnVibration(int milisecond = 1000, int amplitude = -1, bool calcel = true);
    static void CancelVibration();

    std::string TypeName() const override { return "VibrationController"; }
};
