/*
 * The object outlives scene changes, so a single repeating call goes on counting until OnDestroy
 * cancels it. With the present constants the ticks fall 0.2, 1.2, 2.2 seconds after Start, and so
 * on.
 */
#include "game/controllers/TimerController.h"

#include "engine/async/Routine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "game/core/data/DataManager.h"
#include "studio/common/LoadSource.h"

void TimerController::Awake() {
    engine::SceneManager::DontDestroyOnLoad(GetGameObject());
}

void TimerController::Start() {
    InvokeRepeating(SafeUpdateTimers, FirstTickDelay, UPDATE_INTERVAL);
}

void TimerController::OnDestroy() {
    CancelInvoke();
}

void TimerController::SafeUpdateTimers() {
    using Kelu::BinaryData::DataManager;
    // Without the player state's asset there is nothing to count into.
    if (!Kelu::Common::LoadSource::LoadObject<DataManager>(DataManager::fileNameSO)) return;
    // Instance() can throw when the asset is missing, so the check above has to come first.
    UserData& user = DataManager::Instance().LocalData().UserData();
    ++user.StoryDuration;
    ++user.WorkDuration;
}
