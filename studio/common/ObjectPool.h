#pragma once
// A pool of copies of one template: objects are handed out and given back instead of being made and
// destroyed. A handed-out object destroyed with its new parent simply drops out of the pool.
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"

#include <functional>
#include <memory>
#include <vector>

namespace Kelu::Common {

class ObjectPool {
public:
    ObjectPool(std::shared_ptr<engine::Template> template_, engine::Transform* spawnerTrans);

    // Called after an object has been given back.
    std::function<void(engine::GameObject*)> OnObjRemoved;

    // The first idle object, made first when there is none; it is not switched on.
    engine::GameObject* GetObjInPool();
    // One more idle object under the spawn parent.
    void InitantiateObj();
    // Gives back an object that was handed out, to sit under the spawn parent where it is in the
    // world; anything else is ignored. It is not switched off.
    void RemoveObj(engine::GameObject* obj);
    void RemoveAllCurrentObj();
    void DestroyListAvailable();

    const std::vector<engine::Ref<engine::GameObject>>& ListCurrent();
    const std::vector<engine::Ref<engine::GameObject>>& ListAvailable();

private:
    void Prune();

    std::shared_ptr<engine::Template> template_;
    engine::Ref<engine::Transform> spawnerTrans;
    std::vector<engine::Ref<engine::GameObject>> listCurrent;
    std::vector<engine::Ref<engine::GameObject>> listAvailable;
};

} // namespace Kelu::Common
