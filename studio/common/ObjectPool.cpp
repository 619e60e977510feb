#include "studio/common/ObjectPool.h"

#include <algorithm>

namespace Kelu::Common {

ObjectPool::ObjectPool(std::shared_ptr<engine::Template> tmpl, engine::Transform* spawner)
    : template_(std::move(tmpl)), spawnerTrans(spawner) {}

void ObjectPool::Prune() {
    auto dead = [](const engine::Ref<engine::GameObject>& ref) { return !ref || ref->IsDestroyRequested(); };
    std::erase_if(listCurrent, dead);
    std::erase_if(listAvailable, dead);
}

engine::GameObject* ObjectPool::GetObjInPool() {
    Prune();
    while (listAvailable.empty())
        InitantiateObj();
    engine::GameObject* obj = listAvailable.front().get();
    listAvailable.erase(listAvailable.begin());
    listCurrent.emplace_back(obj);
    return obj;
}

void ObjectPool::InitantiateObj() {
    if (!template_) throw engine::NullReferenceException("ObjectPool has no template.");
    listAvailable.emplace_back(template_->Instantiate(spawnerTrans.get()));
}

void ObjectPool::RemoveObj(engine::GameObject* obj) {
    Prune();
    auto it = std::find(listCurrent.begin(), listCurrent.end(), obj);
    if (!obj || it == listCurrent.end()) return;
    listCurrent.erase(it);
    listAvailable.emplace_back(obj);
    obj->GetTransform()->SetParent(spawnerTrans.get(), true);
    if (OnObjRemoved) OnObjRemoved(obj);
}

void ObjectPool::RemoveAllCurrentObj() {
    Prune();
    while (!listCurrent.empty())
        RemoveObj(listCurrent.front().get());
}

void ObjectPool::DestroyListAvailable() {
    Prune();
    for (auto& obj : listAvailable)
        engine::Object::Destroy(obj);
    listAvailable.clear();
}

const std::vector<engine::Ref<engine::GameObject>>& ObjectPool::ListCurrent() {
    Prune();
    return listCurrent;
}

const std::vector<engine::Ref<engine::GameObject>>& ObjectPool::ListAvailable() {
    Prune();
    return listAvailable;
}

} // namespace Kelu::Common
