#include "studio/common/SceneObjectExtensions.h"

#include "engine/core/Exceptions.h"
#include "engine/core/Scene.h"

void SceneObjectExtensions::Require(const engine::GameObject* sceneObject) {
    if (!sceneObject) throw engine::ArgumentException("Value cannot be null. (Parameter 'sceneObject')");
}

bool SceneObjectExtensions::IsTemplate(const engine::GameObject* sceneObject) {
    Require(sceneObject);
    const engine::Scene* scene = sceneObject->GetScene();
    const bool inLoadedScene = scene && scene->IsLoaded();
    return !inLoadedScene && sceneObject->GetInstanceID() >= 0 &&
           sceneObject->GetHideFlags() != engine::HideFlags::HideInHierarchy;
}

engine::Transform* SceneObjectExtensions::GetLowestChild(const engine::GameObject* sceneObject) {
    Require(sceneObject);
    engine::Transform* current = sceneObject->GetTransform();
    while (current->ChildCount() > 0) {
        engine::Transform* next = nullptr;
        for (int i = current->ChildCount() - 1; i >= 0 && !next; --i)
            if (current->GetChild(i)->GetGameObject()->ActiveInHierarchy()) next = current->GetChild(i);
        if (!next) break;
        current = next;
    }
    return current;
}
