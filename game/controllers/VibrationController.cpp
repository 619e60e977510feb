/*
 * OnVibration asks the player's setting on each call, while CancelVibration does not, so a running
 * vibration can still be stopped after the setting goes off.
 */
#include "game/controllers/VibrationController.h"

#include "engine/platform/Vibration.h"
#include "game/core/data/DataManager.h"

void VibrationController::OnVibration(int milisecond, int amplitude, bool calcel) {
    if (!Kelu::BinaryData::DataManager::Instance().LocalData().SettingData().IsVibrate) return;
    engine::Vibration::Vibrate(milisecond, amplitude, calcel);
}

void VibrationController::CancelVibration() {
    engine::Vibration::Cancel();
}
