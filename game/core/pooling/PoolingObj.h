#pragma once
// A keyed pool of scene components: objects given back are switched off and queued per key, and
// handed out again, earliest first, instead of making new copies.
#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <algorithm>
#include <deque>
#include <map>
#include <string>

template <typename T> class PoolingObj {
public:
    // A reused object keeps the parent, position and scale it was given back with; a new copy of
    // the template is made under parent.
    T* GetObject(const std::string& key, const engine::TemplateRef<T>& prefab, engine::Transform* parent) {
        if (T* reused = TakeLive(key)) {
            reused->GetGameObject()->SetActive(true);
            return reused;
        }
        return prefab.Instantiate(parent);
    }

    // As above, but a reused object takes pos and rotation as its local placement, and a new copy
    // is made at them.
    T* GetObject(const std::string& key, const engine::TemplateRef<T>& prefab, engine::Vector3 pos,
                 engine::Quaternion rotation, engine::Transform* parent) {
        if (T* reused = TakeLive(key)) {
            reused->GetTransform()->SetLocalPosition(pos);
            reused->GetTransform()->SetLocalRotation(rotation);
            reused->GetGameObject()->SetActive(true);
            return reused;
        }
        return prefab.Instantiate(pos, rotation, parent);
    }

    // The object stays under its current parent. An object already in the pool is not queued
    // again, so that it can never be handed out twice.
    void ReturnObject(const std::string& key, T* obj, engine::Transform* /*waitingParent*/) {
        if (!obj) throw engine::NullReferenceException();
        auto& queue = pools[key];
        if (IsPooled(obj)) return;
        obj->GetGameObject()->SetActive(false);
        queue.emplace_back(obj);
    }

private:
    // Objects destroyed while pooled are dropped on the way.
    T* TakeLive(const std::string& key) {
        auto it = pools.find(key);
        if (it == pools.end()) return nullptr;
        auto& queue = it->second;
        while (!queue.empty()) {
            T* obj = queue.front().get();
            queue.pop_front();
            if (obj) return obj;
        }
        return nullptr;
    }
    bool IsPooled(const T* obj) const {
        for (const auto& [key, queue] : pools)
            if (std::any_of(queue.begin(), queue.end(), [obj](const engine::Ref<T>& r) { return r == obj; }))
                return true;
        return false;
    }

    std::map<std::string, std::deque<engine::Ref<T>>> pools;
};
