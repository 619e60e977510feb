#pragma once
// Tests and searches on scene objects. Each fails with engine::ArgumentException naming
// "sceneObject" when the object is missing.
#include "engine/core/GameObject.h"

class SceneObjectExtensions {
public:
    // A stored template rather than an object of a loaded scene.
    static bool IsTemplate(const engine::GameObject* sceneObject);

    // The first T on the object or its ancestors, nearest first.
    template <typename T>
    static bool TryGetComponentAllParent(const engine::GameObject* sceneObject, T*& component) {
        Require(sceneObject);
        for (const engine::GameObject* go = sceneObject; go; go = go->Parent())
            if ((component = go->GetComponent<T>())) return true;
        component = nullptr;
        return false;
    }

    // Steps down through the last child at each level that is active in the hierarchy, until a
    // transform without children; stops early where a level offers no active child.
    static engine::Transform* GetLowestChild(const engine::GameObject* sceneObject);

private:
    static void Require(const engine::GameObject* sceneObject);
};
