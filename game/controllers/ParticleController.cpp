/*
 * Looks up an effect by its index in a configured list and hands it to the particle player, either
 * with no offset from the given transform or at the pointer. An id without an effect is logged and
 * plays nothing.
 */
#include "game/controllers/ParticleController.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "studio/effect/ParSystemCallMaster.h"

using Kelu::Effect::ParSystemCallMaster;

std::shared_ptr<engine::Template> ParticleController::GetParticleById(int id) const {
    int count = particleSO ? static_cast<int>(particleSO->particleObjs.size()) : 0;
    // A missing list counts as length 0, so every id is refused before the list is read; with
    // three effects, ids 0 to 2 pass unless their entry is null.
    if (id < 0 || id >= count || !particleSO->particleObjs[id]) {
        engine::Debug::LogWarning(
            engine::Debug::Format("[ParticleController] There is no particle with id {0}.", id));
        return nullptr;
    }
    return particleSO->particleObjs[id];
}

void ParticleController::PlayParticle(engine::Transform* tran, int id) {
    if (auto tmpl = GetParticleById(id))
        ParSystemCallMaster::Instance().PlayParticle(tran, {0, 0, 0}, tmpl, false);
}

void ParticleController::PlayParticleByPos(engine::Transform* trans, int id) {
    auto tmpl = GetParticleById(id);
    if (!tmpl) return;
    engine::Camera* camera = engine::Camera::Main();
    // Tested after the template, so an unknown id returns without throwing even when there is no
    // camera.
    if (!camera) throw engine::NullReferenceException("[ParticleController] There is no main camera.");
    engine::Vector2 screen = engine::Input::PrimaryPointerPosition();
    engine::Vector3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 20});
    // The effect is placed in the parent's space, so the world point has to be taken into it.
    engine::Vector3 local = trans ? trans->InverseTransformPoint(world) : world;
    ParSystemCallMaster::Instance().PlayParticle(trans, local, tmpl, false);
}
