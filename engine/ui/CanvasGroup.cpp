#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace engine {

namespace {

// Calls visit for every enabled group from the object up, stopping after a group that ignores
// its parents; visit returns false to stop early.
template <typename F> void ForEachGroup(const GameObject* object, F visit) {
    for (const GameObject* go = object; go; go = go->Parent()) {
        bool stop = false;
        for (CanvasGroup* g : go->GetComponents<CanvasGroup>()) {
            if (!g->Enabled()) continue;
            if (!visit(*g)) return;
            stop = stop || g->IgnoreParentGroups();
        }
        if (stop) return;
    }
}

} // namespace

// What decides taps is kept by the hit test until the tree is marked changed.
void CanvasGroup::SetBlocksRaycasts(bool value) {
    if (blocksRaycasts == value) return;
    blocksRaycasts = value;
    if (Transform* t = GetTransform()) t->NoteChanged();
}

void CanvasGroup::SetIgnoreParentGroups(bool value) {
    if (ignoreParentGroups == value) return;
    ignoreParentGroups = value;
    if (Transform* t = GetTransform()) t->NoteChanged();
}

float CanvasGroup::GroupAlpha(const GameObject* object) {
    float alpha = 1;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        alpha *= g.Alpha();
        return true;
    });
    return alpha;
}

bool CanvasGroup::GroupsAllowInteraction(const GameObject* object) {
    bool allow = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { return allow = g.Interactable(); });
    return allow;
}

bool CanvasGroup::GroupsBlockRaycasts(const GameObject* object) {
    bool blocks = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { return blocks = g.BlocksRaycasts(); });
    return blocks;
}

} // namespace engine
