#pragma once
// The one registry style of the engine's modules: the enabled behaviours of a kind, held by weak
// handles. A member joins in its OnEnable and is dropped at the next look once it is disabled,
// switched off or gone, so no destructor touches the list and it is safe however the program ends.
#include "engine/core/Component.h"

#include <algorithm>
#include <vector>

namespace engine {

template <typename T> class EnabledRegistry {
public:
    void Join(T* member) {
        Prune();
        if (std::find(members.begin(), members.end(), member) == members.end()) members.emplace_back(member);
    }

    // The live members, in the order they joined: a snapshot, so the caller may enable, disable,
    // make or destroy members while it walks it.
    std::vector<Ref<T>> Live() {
        Prune();
        return members;
    }

    void Clear() { members.clear(); }

private:
    void Prune() {
        std::erase_if(members, [](const Ref<T>& ref) { return !ref || !ref->IsActiveAndEnabled(); });
    }

    std::vector<Ref<T>> members;
};

} // namespace engine
