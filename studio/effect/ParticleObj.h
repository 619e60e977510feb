#pragma once
// Marks a pooled particle object: which template it came from, whether it is out of its pool, and
// what to do when its particle system reports that it has stopped.
#include "engine/core/Component.h"
#include "engine/core/Template.h"
#include "engine/particles/ParticleSystem.h"

#include <functional>
#include <memory>

namespace Kelu::Effect {

class ParticleObj : public engine::Behaviour, public engine::ParticleSystemStoppedHandler {
public:
    std::function<void()> OnStop;
    std::shared_ptr<engine::Template> Sample;

    bool Able() const { return able; }
    void SetAble(bool value) { able = value; }
    // The object's particle system, switched on first read to report its stop here.
    engine::Ref<engine::ParticleSystem> Par();

    std::string TypeName() const override { return "ParticleObj"; }

private:
    void OnParticleSystemStopped() override;

    bool able = false;
    engine::Ref<engine::ParticleSystem> par;
};

} // namespace Kelu::Effect
