#pragma once
// Base of scene components the game wants exactly one of, reached through T::Instance(): the one
// found active in the loaded scenes, or else one made on a new object kept across scene loads.
// Once any T has been destroyed, Instance() gives none for the rest of the run.
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TypeName.h"

#include <atomic>
#include <string>
#include <typeinfo>
#include <mutex>

template <typename T> class Singleton : public engine::Behaviour {
public:
    static engine::Ref<T> Instance() {
        HookReset();
        if (applicationIsQuitting) {
            engine::Debug::LogWarning(engine::Debug::Format(
                "[Singleton] Instance '{0}' already destroyed on application quit. Won't create again.",
                Name()));
            return nullptr;
        }
        // Re-entrant, so that a T made here may read Instance() from its own Awake.
        std::lock_guard guard(lock);
        if (!instance) {
            instance = engine::FindObjectOfType<T>();
            if (engine::FindObjectsOfType<T>().size() > 1) {
                engine::Debug::LogError(engine::Debug::Format(
                    "[Singleton] Something went really wrong! More than 1 singleton of type {0} exists.",
                    Name()));
            } else if (!instance) {
                auto* go = engine::GameObject::Create("");
                T* made = go->AddComponent<T>();
                instance = made;
                go->SetName("(singleton) " + Name());
                engine::SceneManager::DontDestroyOnLoad(go);
            }
        }
        return instance;
    }

protected:
    void OnDestroy() override {
        HookReset();
        applicationIsQuitting = true;
    }

private:
    static const std::string& Name() { return engine::TypeDisplayName<T>::Value(); }
    static void HookReset() {
        static const bool hooked = [] {
            // Keyed by the type itself: two types of one display name (a test's stand-in and the
            // game's own) would otherwise share one hook, and one of them would never be reset.
            engine::Engine::AddResetHook(std::string("Singleton<") + typeid(T).name() + ">", [] {
                instance.reset();
                applicationIsQuitting = false;
            });
            return true;
        }();
        (void)hooked;
    }

    static inline engine::Ref<T> instance;
    static inline std::recursive_mutex lock;
    // Read before the lock is taken.
    static inline std::atomic<bool> applicationIsQuitting = false;
};
