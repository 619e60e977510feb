#pragma once
// Base of the platform service components: one instance per type, found among the loaded scene
// objects (switched-off ones included) or made on first use, and normally kept across scene loads.
// A second instance removes its own scene object as soon as it is created.
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TypeName.h"

namespace platform {

template <typename T> class SGTMB : public engine::Behaviour {
public:
    // Keep the instance's scene object across scene loads; scene data may switch it off.
    bool dontDestroyOnLoad = true;

    static T* Instance();
    static bool IsInstanceExisting() { return instanceExisting; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static void ForgetOnReset();

    static inline engine::Ref<T> instance;
    // Set when an instance is created and cleared when any instance, a duplicate included, is destroyed.
    static inline bool instanceExisting = false;
};

template <typename T> T* SGTMB<T>::Instance() {
    ForgetOnReset();
    if (!instance.alive()) {
        T* found = engine::FindObjectOfType<T>(true);
        if (!found) {
            const std::string& name = engine::TypeDisplayName<T>::Value();
            found = engine::GameObject::Create(name)->AddComponent<T>();
            engine::Debug::LogWarning("Create new instance of " + name);
        }
        instance = found;
        if (found->dontDestroyOnLoad) engine::SceneManager::DontDestroyOnLoad(found->GetGameObject());
    }
    return instance.get();
}

template <typename T> void SGTMB<T>::Awake() {
    ForgetOnReset();
    instanceExisting = true;
    if (instance.alive()) {
        if (instance.get() != this) engine::Object::Destroy(GetGameObject());
        return;
    }
    instance = static_cast<T*>(this);
    if (dontDestroyOnLoad) engine::SceneManager::DontDestroyOnLoad(GetGameObject());
}

template <typename T> void SGTMB<T>::OnDestroy() {
    instanceExisting = false;
}

template <typename T> void SGTMB<T>::ForgetOnReset() {
    static bool hooked = false;
    if (hooked) return;
    hooked = true;
    engine::Engine::AddResetHook("platform.SGTMB<" + std::string(typeid(T).name()) + ">", [] {
        instance.reset();
        instanceExisting = false;
    });
}

} // namespace platform
