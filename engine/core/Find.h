#pragma once
// Components of a type across the loaded scenes, the scene that keeps objects across loads included.
// Without includeInactive only components on objects that are active in the hierarchy count; the
// component's own enabled flag does not matter.
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

#include <vector>

namespace engine {

// Scenes in load order, the persistent scene last; depth-first within a scene.
template <typename T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> found;
    for (Scene* scene : SceneManager::AllLoadedScenes(true))
        for (GameObject* root : scene->GetRootGameObjects())
            for (T* component : root->GetComponentsInChildren<T>(includeInactive))
                found.push_back(component);
    return found;
}

// The first of FindObjectsOfType, or null.
template <typename T> T* FindObjectOfType(bool includeInactive = false) {
    for (Scene* scene : SceneManager::AllLoadedScenes(true))
        for (GameObject* root : scene->GetRootGameObjects())
            if (T* component = root->GetComponentInChildren<T>(includeInactive)) return component;
    return nullptr;
}

} // namespace engine
