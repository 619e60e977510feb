#pragma once
// Plays one-shot particle effects from templates without making and destroying objects each time:
// one pool per template, an object taken out per play and put back when its system has stopped.
// It makes itself on first use on the object "Particle trans" under the persistent root.
#include "engine/core/Component.h"
#include "engine/core/Template.h"
#include "engine/math/Vector3.h"
#include "studio/common/ObjectPool.h"
#include "studio/effect/ParticleObj.h"

#include <memory>
#include <vector>

namespace Kelu::Effect {

class ParSystemCallMaster : public engine::Behaviour {
public:
    class ParticleHolder {
    public:
        ParticleHolder(std::shared_ptr<engine::Template> sample_, engine::Transform* spawner, bool keep)
            : sample(std::move(sample_)), pool(sample, spawner), keepOnLoadScene(keep) {}

        std::shared_ptr<engine::Template> sample;
        Common::ObjectPool pool;
        bool KeepOnLoadScene() const { return keepOnLoadScene; }

    private:
        bool keepOnLoadScene;
    };

    static ParSystemCallMaster& Instance();

    // Puts a pooled copy of `tmpl` under `parent` at the local position `vector3`; its system starts at
    // the end of this frame. The first play of a template fixes whether its pool outlives a scene change.
    ParticleObj* PlayParticle(engine::Transform* parent, engine::Vector3 vector3,
                              const std::shared_ptr<engine::Template>& tmpl,
                              bool keepHolderOnLoadScene = false);
    // Ends the effect's emission; it goes back to its pool once its particles have died.
    void StopParticle(ParticleObj* parObj);

    // The loading-screen manager's scene-exit notification: pools not kept across scenes lose their
    // idle objects and are forgotten.
    void OnBeforeExitScene();

    const std::vector<std::unique_ptr<ParticleHolder>>& ParHolders() const { return parHolders; }

    std::string TypeName() const override { return "ParSystemCallMaster"; }

private:
    ParticleHolder* FindHolder(const std::shared_ptr<engine::Template>& sample) const;
    void ReturnToPool(ParticleObj* parObj);

    static inline engine::Ref<ParSystemCallMaster> instance;
    std::vector<std::unique_ptr<ParticleHolder>> parHolders;
};

} // namespace Kelu::Effect
