#pragma once
// Settings shared by everything under an object: its alpha, whether it can be used, and whether
// it takes taps at all. Each multiplies into (or, for the flags, ands with) the groups above it,
// unless the group ignores its parent groups.
#include "engine/core/GameObject.h"

namespace engine {

class GameObject;

class CanvasGroup : public Behaviour {
public:
    float Alpha() const { return alpha; }
    void SetAlpha(float a) { alpha = a; }
    bool Interactable() const { return interactable; }
    void SetInteractable(bool value) { interactable = value; }
    bool BlocksRaycasts() const { return blocksRaycasts; }
    void SetBlocksRaycasts(bool value);
    bool IgnoreParentGroups() const { return ignoreParentGroups; }
    void SetIgnoreParentGroups(bool value);

    // The combined settings of the enabled groups on an object and above it.
    static float GroupAlpha(const GameObject* object);
    static bool GroupsAllowInteraction(const GameObject* object);
    static bool GroupsBlockRaycasts(const GameObject* object);

private:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

} // namespace engine
