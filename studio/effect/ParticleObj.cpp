/*
 * Looks up the particle system once, keeps it, and passes its stop report on to OnStop when one is
 * set.
 */
#include "studio/effect/ParticleObj.h"

namespace Kelu::Effect {

engine::Ref<engine::ParticleSystem> ParticleObj::Par() {
    if (!par) {
        // Without the Callback stop action the system would not report its stop.
        par = GetComponent<engine::ParticleSystem>();
        if (par) par->SetStopAction(engine::ParticleSystemStopAction::Callback);
    }
    return par;
}

void ParticleObj::OnParticleSystemStopped() {
    if (OnStop) OnStop();
}

} // namespace Kelu::Effect
