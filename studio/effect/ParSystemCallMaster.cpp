/*
 * Lends out pooled particle objects and takes them back when their systems stop. PlayParticle
 * finds or makes the template's pool and shows an object at once, but a routine at the end of the
 * frame starts its system and sets the stop callback that leads to ReturnToPool. The able flag
 * marks an object as out of its pool and guards the way back. Leaving a scene drops the pools that
 * were not asked to be kept.
 */
#include "studio/effect/ParSystemCallMaster.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "studio/common/DDOL.h"
#include "studio/common/DelayCallMaster.h"
#include "studio/loadscene/LoadSceneManager.h"

namespace Kelu::Effect {

ParSystemCallMaster& ParSystemCallMaster::Instance() {
    if (!instance) {
        engine::Engine::AddResetHook("Kelu.Effect.ParSystemCallMaster", [] { instance.reset(); });
        // The persistent root keeps this object, and with it the kept pools, alive across scene
        // changes.
        auto* trans = engine::GameObject::Create("Particle trans", Common::DDOL::Instance().GetTransform());
        instance = trans->AddComponent<ParSystemCallMaster>();
        Common::LoadSceneManager::BeforeExitScene.Add(
            engine::Delegate<void()>::Bind<&ParSystemCallMaster::OnBeforeExitScene>(instance.get()));
    }
    return *instance;
}

// Templates are matched by pointer, so two separately loaded copies of one template would get a
// pool each.
ParSystemCallMaster::ParticleHolder*
ParSystemCallMaster::FindHolder(const std::shared_ptr<engine::Template>& sample) const {
    for (const auto& holder : parHolders)
        if (holder->sample == sample) return holder.get();
    return nullptr;
}

ParticleObj* ParSystemCallMaster::PlayParticle(engine::Transform* parent, engine::Vector3 vector3,
                                               const std::shared_ptr<engine::Template>& tmpl,
                                               bool keepHolderOnLoadScene) {
    // Holders sit behind unique_ptr, so this pointer stays good when a later play makes the vector
    // grow.
    ParticleHolder* holder = FindHolder(tmpl);
    if (!holder)
        holder =
            parHolders
                .emplace_back(std::make_unique<ParticleHolder>(tmpl, GetTransform(), keepHolderOnLoadScene))
                .get();
    engine::GameObject* obj = holder->pool.GetObjInPool();
    auto* parObj = obj->GetComponent<ParticleObj>();
    // A reused object already has its ParticleObj, whose Sample is the key that ReturnToPool needs
    // to find the pool again.
    if (!parObj) {
        parObj = obj->AddComponent<ParticleObj>();
        parObj->Sample = holder->sample;
    }
    parObj->SetAble(true);
    obj->SetActive(true);
    obj->GetTransform()->SetParent(parent, true);
    obj->GetTransform()->SetLocalPosition(vector3);

    engine::Ref<ParticleObj> played(parObj);
    engine::Ref<ParSystemCallMaster> self(this);
    Common::DDOL::Instance().StartRoutine(Common::DelayCallMaster::WaitForEndOfFrame([played, self] {
        // The effect's new parent may have been destroyed within the frame.
        ParticleObj* po = played.get();
        if (!po || po->IsDestroyRequested() || po->GetGameObject()->IsDestroyRequested()) return;
        po->Par()->Play();
        po->OnStop = [played, self] {
            if (self && played) self->ReturnToPool(played.get());
        };
    }));
    return parObj;
}

void ParSystemCallMaster::ReturnToPool(ParticleObj* parObj) {
    // A second stop report for the same play ends here, so an object cannot enter its pool twice.
    if (!parObj->Able()) return;
    parObj->SetAble(false);
    parObj->GetGameObject()->SetActive(false);
    if (ParticleHolder* holder = FindHolder(parObj->Sample)) holder->pool.RemoveObj(parObj->GetGameObject());
}

// Only asks the system to stop; the return to the pool follows later through OnStop. A null or
// already returned effect, or one whose pool is gone, is ignored.
void ParSystemCallMaster::StopParticle(ParticleObj* parObj) {
    engine::Ref<ParticleObj> alive(parObj);
    if (!alive || !FindHolder(alive->Sample)) return;
    if (alive->Able()) alive->Par()->Stop();
}

void ParSystemCallMaster::OnBeforeExitScene() {
    // The idle objects go first, because once a holder is erased nothing here can reach its pool.
    for (const auto& holder : parHolders)
        if (!holder->KeepOnLoadScene()) holder->pool.DestroyListAvailable();
    std::erase_if(parHolders, [](const auto& holder) { return !holder->KeepOnLoadScene(); });
}

} // namespace Kelu::Effect
