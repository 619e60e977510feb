#pragma once
// Plays a particle effect of the catalogue by id, on a transform or where the player just touched.
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "game/core/singleton/Singleton.h"
#include "game/so/ParticleSO.h"

#include <memory>

class ParticleController : public Singleton<ParticleController> {
public:
    // At the origin of `tran`, returning to its pool when it stops. An unknown id is a warning.
    void PlayParticle(engine::Transform* tran, int id);
    // Under `trans`, at the world point the pointer is over, 20 units in front of the main camera.
    void PlayParticleByPos(engine::Transform* trans, int id);

    std::string TypeName() const override { return "ParticleController"; }

    // Set by the scene.
    std::shared_ptr<ParticleSO> particleSO;

private:
    std::shared_ptr<engine::Template> GetParticleById(int id) const;
};
