#pragma once
// The persistent root object: one scene object named "DDOL" that outlives scene loads, hands the app's
// pause, quit and frame notifications to its subscribers and parents the library's own presenters.
#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Object.h"

namespace Kelu::Common {

class DDOL : public engine::Behaviour {
public:
    // The root, made first when there is none yet or the last one was destroyed.
    static DDOL& Instance();

    void Preload() {}

    engine::Event<bool> OnApplicationPauseE;
    engine::Event<> OnApplicationQuitE;
    engine::Event<> OnUpdateE;

protected:
    void Update() override;
    void OnApplicationPause(bool pause) override;
    void OnApplicationQuit() override;

private:
    static inline engine::Ref<DDOL> _instance;
    // A root made after an earlier one died starts without that one's subscribers; worth a warning.
    static inline bool everMade = false;
};

} // namespace Kelu::Common
