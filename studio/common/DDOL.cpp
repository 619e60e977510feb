/*
 * Creates the persistent root on demand and passes the engine's callbacks on as events. Instance
 * returns the live root if there is one; otherwise it builds the object and marks it to survive
 * scene loads.
 */
#include "studio/common/DDOL.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"

namespace Kelu::Common {

DDOL& DDOL::Instance() {
    if (DDOL* live = _instance.get()) return *live;
    // The hook clears both statics, so the first root after an engine reset does not count as a
    // replacement and logs no warning.
    engine::Engine::AddResetHook("Kelu.Common.DDOL", [] {
        _instance.reset();
        everMade = false;
    });
    if (everMade)
        engine::Debug::LogWarning("DDOL was destroyed and is made again: whoever subscribed to the old one "
                                  "no longer hears pause, quit or frame notifications");
    auto* root = engine::GameObject::Create("DDOL");
    _instance = root->AddComponent<DDOL>();
    engine::SceneManager::DontDestroyOnLoad(root);
    everMade = true;
    return *_instance;
}

void DDOL::Update() {
    OnUpdateE.Invoke();
}

void DDOL::OnApplicationPause(bool pause) {
    OnApplicationPauseE.Invoke(pause);
}

void DDOL::OnApplicationQuit() {
    OnApplicationQuitE.Invoke();
}

} // namespace Kelu::Common
