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

struct RebuildState {
    // Whether any group was marked since the last pass.
    bool pending = false;
    // The group laying out now: what it changes under itself marks nothing.
    LayoutGroup* layingOut = nullptr;
};

RebuildState& State() {
    static RebuildState state;
    static const bool registered = [] {
        Engine::AddResetHook("layout rebuilds", [] { state = {}; });
        return true;
    }();
    (void)registered;
    return state;
}

int Depth(const GameObject* go) {
    int depth = 0;
    for (const GameObject* p = go->Parent(); p; p = p->Parent())
        ++depth;
    return depth;
}

LayoutGroup* ParentGroupOf(const Transform* element) {
    Transform* parent = element ? element->Parent() : nullptr;
    return parent && parent->IsRect() ? static_cast<RectTransform*>(parent)->DrivingGroup() : nullptr;
}

} // namespace

// Lays one group out; what it does to its own children marks nothing. The frame's pass logs an
// exception and goes on; a rebuild asked for by hand lets it through to the caller.
void LayoutRebuilder::LayOut(LayoutGroup& group, bool guarded) {
    auto& state = State();
    LayoutGroup* outer = state.layingOut;
    state.layingOut = &group;
    struct Restore {
        RebuildState& state;
        LayoutGroup* outer;
        LayoutGroup& group;
        ~Restore() {
            state.layingOut = outer;
            group.dirty = false;
        }
    } restore{state, outer, group};
    if (guarded)
        Engine::Guard("layout of " + Engine::Describe(&group), [&group] { group.SetLayout(); });
    else
        group.SetLayout();
}

void LayoutRebuilder::MarkLayoutDirty(LayoutGroup* group) {
    auto& state = State();
    for (LayoutGroup* g = group; g && g != state.layingOut; g = ParentGroupOf(g->GetTransform())) {
        g->dirty = true;
        state.pending = true;
    }
}

void LayoutRebuilder::MarkParentLayoutDirty(const Transform* element) {
    if (LayoutGroup* g = ParentGroupOf(element)) MarkLayoutDirty(g);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rect) {
    if (!rect) return;
    rect->GetGameObject()->Visit([](GameObject& go) {
        if (!go.ActiveInHierarchy()) return false;
        for (LayoutGroup* g : go.GetComponents<LayoutGroup>())
            if (g->Enabled()) LayOut(*g, false);
        return true;
    });
}

void LayoutRebuilder::RebuildAll() {
    auto& state = State();
    if (!state.pending) return;
    state.pending = false;
    std::vector<std::pair<int, Ref<LayoutGroup>>> groups;
    for (const auto& ref : detail::EnabledGroups())
        if (LayoutGroup* g = ref.get(); g && g->IsActiveAndEnabled())
            groups.emplace_back(Depth(g->GetGameObject()), ref);
    std::stable_sort(groups.begin(), groups.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [depth, ref] : groups)
        if (LayoutGroup* g = ref.get(); g && g->dirty && g->IsActiveAndEnabled()) LayOut(*g, true);
    // A group marked after its turn (by a layout of a group inside it) waits for the next pass.
    state.pending = std::any_of(groups.begin(), groups.end(), [](const auto& entry) {
        LayoutGroup* g = entry.second.get();
        return g && g->dirty && g->IsActiveAndEnabled();
    });
}

} // namespace engine
