#include "engine/ui/LayoutRebuilder.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {

namespace detail {
std::vector<Ref<LayoutGroup>>& EnabledGroups();
} // namespace detail

namespace {
int Depth(const GameObject* go) {
    int depth = 0;
    for (const GameObject* p = go->Parent(); p; p = p->Parent())
        ++depth;
    return depth;
}
} // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rect) {
    if (!rect) return;
    rect->GetGameObject()->Visit([](GameObject& go) {
        if (!go.ActiveInHierarchy()) return false;
        for (LayoutGroup* g : go.GetComponents<LayoutGroup>())
            if (g->Enabled()) g->SetLayout();
        return true;
    });
}

void LayoutRebuilder::RebuildAll() {
    std::vector<std::pair<int, Ref<LayoutGroup>>> groups;
    for (const auto& ref : detail::EnabledGroups())
        if (LayoutGroup* g = ref.get(); g && g->IsActiveAndEnabled())
            groups.emplace_back(Depth(g->GetGameObject()), ref);
    std::stable_sort(groups.begin(), groups.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [depth, ref] : groups)
        if (LayoutGroup* g = ref.get())
            Engine::Guard("layout of " + Engine::Describe(g), [g] { g->SetLayout(); });
}

} // namespace engine
