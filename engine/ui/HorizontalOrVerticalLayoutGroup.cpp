/*
 * Computes a row or column one axis at a time, with the same code serving both directions. On the
 * axis the children run along, their sizes and gaps add up; on the other axis the largest child
 * decides. SetLayout reads each child's sizes again through ChildSizes, fits them to the current
 * rectangle and hands position and size to SetChildAlongAxis. An uncontrolled child still gets a
 * slot, but is only aligned inside it.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {

HorizontalOrVerticalLayoutGroup::HorizontalOrVerticalLayoutGroup(bool vertical) : isVertical(vertical) {}

// An uncontrolled child reports its current size as both minimum and preferred, so its slot cannot
// shrink below it; forced expansion can still widen the slot.
LayoutSizes HorizontalOrVerticalLayoutGroup::ChildSizes(RectTransform& child, int axis) const {
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    LayoutSizes s;
    if (control) {
        s = ElementSizes(child, axis);
    } else {
        s.min = axis == 0 ? child.SizeDelta().x : child.SizeDelta().y;
        s.preferred = s.min;
    }
    if (expand) s.flexible = std::max(s.flexible, 1.0f);
    return s;
}

LayoutSizes HorizontalOrVerticalLayoutGroup::SizesAlong(int axis) const {
    float padding = static_cast<float>(axis == 0 ? Padding().Horizontal() : Padding().Vertical());
    // True for the axis across the children: vertical in a row, horizontal in a column.
    bool alongOtherAxis = isVertical != (axis == 1);
    LayoutSizes total{padding, padding, 0};
    auto children = RectChildren();
    for (RectTransform* child : children) {
        LayoutSizes s = ChildSizes(*child, axis);
        if (alongOtherAxis) {
            total.min = std::max(s.min + padding, total.min);
            total.preferred = std::max(s.preferred + padding, total.preferred);
            total.flexible = std::max(s.flexible, total.flexible);
        } else {
            total.min += s.min + spacing;
            total.preferred += s.preferred + spacing;
            total.flexible += s.flexible;
        }
    }
    // The loop added a gap after every child, and the last one has none. An empty group asks for
    // its padding alone.
    if (!alongOtherAxis && !children.empty()) {
        total.min -= spacing;
        total.preferred -= spacing;
    }
    total.preferred = std::max(total.min, total.preferred);
    return total;
}

void HorizontalOrVerticalLayoutGroup::SetLayout() {
    SetChildrenAlongAxis(0);
    SetChildrenAlongAxis(1);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis) {
    float size = axis == 0 ? GetRectTransform()->Rect().width : GetRectTransform()->Rect().height;
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    float padding = static_cast<float>(axis == 0 ? Padding().Horizontal() : Padding().Vertical());
    bool alongOtherAxis = isVertical != (axis == 1);
    auto children = RectChildren();

    if (alongOtherAxis) {
        float innerSize = size - padding;
        for (RectTransform* child : children) {
            LayoutSizes s = ChildSizes(*child, axis);
            // A flexible child fills the inner space; any other stops at its preferred size. The
            // minimum holds even when the group is smaller, so a child may then overflow.
            float required = Mathf::Clamp(innerSize, s.min, s.flexible > 0 ? size : s.preferred);
            float start = StartOffset(axis, required);
            if (control) {
                SetChildAlongAxis(*child, axis, start, required);
            } else {
                float own = axis == 0 ? child->SizeDelta().x : child->SizeDelta().y;
                SetChildAlongAxis(*child, axis, start + (required - own) * AlignmentOnAxis(axis));
            }
        }
        return;
    }

    // These totals include padding, which is why it is subtracted again before StartOffset, which
    // adds its own.
    LayoutSizes total = SizesAlong(axis);
    float pos = static_cast<float>(axis == 0 ? Padding().left : Padding().top);
    float flexibleMultiplier = 0;
    // Spare room goes to flexible children in proportion, or to alignment when there are none: 60
    // spare with flexibilities 1 and 2 adds 20 and 40.
    float surplus = size - total.preferred;
    if (surplus > 0) {
        if (total.flexible == 0)
            pos = StartOffset(axis, total.preferred - padding);
        else
            flexibleMultiplier = surplus / total.flexible;
    }
    // Short of the preferred total, all children shrink by the same fraction towards their
    // minimum: a total minimum of 100 and preferred of 300 in a size of 200 gives 0.5, halfway for
    // each. Equal totals skip the division by zero.
    float minMaxLerp = 0;
    if (total.min != total.preferred)
        minMaxLerp = Mathf::Clamp01((size - total.min) / (total.preferred - total.min));
    for (RectTransform* child : children) {
        LayoutSizes s = ChildSizes(*child, axis);
        float childSize = Mathf::Lerp(s.min, s.preferred, minMaxLerp) + s.flexible * flexibleMultiplier;
        if (control) {
            SetChildAlongAxis(*child, axis, pos, childSize);
        } else {
            float own = axis == 0 ? child->SizeDelta().x : child->SizeDelta().y;
            SetChildAlongAxis(*child, axis, pos + (childSize - own) * AlignmentOnAxis(axis));
        }
        // Advances by the slot, not the child's own size, so uncontrolled children keep their
        // slots too.
        pos += childSize + spacing;
    }
}

} // namespace engine
