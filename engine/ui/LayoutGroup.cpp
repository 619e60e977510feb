/*
 * Holds what the concrete groups share: choosing the children, asking them for sizes, and turning
 * an offset from the top-left into a rect transform placement. An enabled group enters a global
 * list and claims its rect transform, then is marked for layout through LayoutRebuilder. Disabling
 * undoes both and marks the parent. Subclasses read RectChildren and ElementSizes, then place
 * through StartOffset and SetChildAlongAxis, one axis per call.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace engine {

namespace detail {

// The list outlives any single group, so a reset hook empties it. The static flag registers that
// hook once, on first use.
std::vector<Ref<LayoutGroup>>& EnabledGroups() {
    static std::vector<Ref<LayoutGroup>> groups;
    static const bool registered = [] {
        Engine::AddResetHook("layout groups", [] { groups.clear(); });
        return true;
    }();
    (void)registered;
    return groups;
}

} // namespace detail

namespace {

float Along(Vector2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}

template <typename T> T* EnabledComponent(const GameObject& go) {
    for (T* t : go.GetComponents<T>())
        if (t->Enabled()) return t;
    return nullptr;
}

} // namespace

void LayoutGroup::Awake() {
    EventSystem::Install();
}

// The rect transform names the group that drives its children, so that a change there finds it.
void LayoutGroup::OnEnable() {
    detail::EnabledGroups().emplace_back(this);
    RectTransform* rt = GetRectTransform();
    // The first enabled group keeps the claim when an object has several; OnDisable passes it on
    // to another active one.
    if (!rt->drivingGroup) rt->drivingGroup = this;
    LayoutRebuilder::MarkLayoutDirty(this);
}

void LayoutGroup::OnDisable() {
    // Entries whose group is already gone are dropped along with this one.
    std::erase_if(detail::EnabledGroups(), [this](const Ref<LayoutGroup>& g) { return !g || g == this; });
    RectTransform* rt = GetRectTransform();
    if (rt->drivingGroup == this) {
        rt->drivingGroup = nullptr;
        for (LayoutGroup* other : GetGameObject()->GetComponents<LayoutGroup>())
            if (other != this && other->IsActiveAndEnabled()) {
                rt->drivingGroup = other;
                break;
            }
    }
    // The group it sits in asks for sizes it no longer gives.
    LayoutRebuilder::MarkParentLayoutDirty(rt);
}

// An inactive group only remembers the change; OnEnable marks it for layout later.
void LayoutGroup::SetDirty() {
    if (IsActiveAndEnabled())
        LayoutRebuilder::MarkLayoutDirty(this);
    else
        dirty = true;
}

RectTransform* LayoutGroup::GetRectTransform() const {
    return static_cast<RectTransform*>(GetTransform());
}

std::vector<RectTransform*> LayoutGroup::RectChildren() const {
    std::vector<RectTransform*> out;
    for (const auto& child : GetGameObject()->Children()) {
        if (!child->ActiveInHierarchy()) continue;
        auto* rt = dynamic_cast<RectTransform*>(child->GetTransform());
        if (!rt) continue;
        // Only an enabled layout element can take its child out of the layout.
        if (auto* element = EnabledComponent<LayoutElement>(*child); element && element->IgnoreLayout())
            continue;
        out.push_back(rt);
    }
    return out;
}

LayoutSizes LayoutGroup::ElementSizes(RectTransform& element, int axis) {
    GameObject& go = *element.GetGameObject();
    LayoutSizes s;
    // One content source counts, in this order: nested group, image, label. An image or label sets
    // only a preferred size, leaving the minimum at 0.
    if (auto* group = EnabledComponent<LayoutGroup>(go))
        s = group->SizesAlong(axis);
    else if (auto* image = EnabledComponent<Image>(go))
        s.preferred = Along(image->PreferredSize(), axis);
    else if (auto* label = EnabledComponent<Text>(go))
        s.preferred = Along(label->PreferredSize(), axis);
    // The layout element overrides value by value, so setting just a preferred width keeps the
    // content's minimum and flexibility.
    if (auto* e = EnabledComponent<LayoutElement>(go)) {
        float min = axis == 0 ? e->MinWidth() : e->MinHeight();
        float preferred = axis == 0 ? e->PreferredWidth() : e->PreferredHeight();
        float flexible = axis == 0 ? e->FlexibleWidth() : e->FlexibleHeight();
        if (min >= 0) s.min = min;
        if (preferred >= 0) s.preferred = preferred;
        if (flexible >= 0) s.flexible = flexible;
    }
    // A minimum above the preferred size raises the latter, so callers can interpolate from one to
    // the other.
    s.preferred = std::max(s.preferred, s.min);
    return s;
}

// Relies on TextAnchor running in rows of three, left to right and top to bottom: value 5 gives 1
// across (right) and 0.5 down (middle).
float LayoutGroup::AlignmentOnAxis(int axis) const {
    int a = static_cast<int>(childAlignment);
    return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

float LayoutGroup::StartOffset(int axis, float requiredSpaceWithoutPadding) const {
    float requiredSpace = requiredSpaceWithoutPadding +
                          static_cast<float>(axis == 0 ? padding.Horizontal() : padding.Vertical());
    float available = Along(GetRectTransform()->Rect().size(), axis);
    // With 300 available, padding 10 on both sides and 200 required, 80 is left; centred, the
    // content starts at 10 + 40 = 50. Oversized content makes this negative, and centre or far
    // alignment then shifts it back past the padding.
    float surplus = available - requiredSpace;
    return static_cast<float>(axis == 0 ? padding.left : padding.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
    RectTransform::Layout layout = child.CurrentLayout();
    // Both anchors meet at the parent's top-left corner, so the size delta is the child's actual
    // size, whatever the parent's size.
    layout.anchorMin = layout.anchorMax = {0, 1};
    (axis == 0 ? layout.sizeDelta.x : layout.sizeDelta.y) = size;
    // The other axis keeps its anchored coordinate, so a full placement takes one call per axis.
    Vector2 anchored = child.AnchoredPosition();
    if (axis == 0)
        anchored.x = pos + size * layout.pivot.x;
    else
        anchored.y = -pos - size * (1 - layout.pivot.y);
    // Positions count downwards but the y axis points up, hence the negation: pos 10, size 40 and
    // pivot 0.5 give y = -10 - 20 = -30.
    child.Place(layout, anchored);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos) {
    SetChildAlongAxis(child, axis, pos, Along(child.SizeDelta(), axis));
}

} // namespace engine
