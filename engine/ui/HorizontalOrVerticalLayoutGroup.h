#pragma once
// Lays children out in a row or a column with spacing between them. A group that controls a
// child's size gives it its preferred size plus a share of the room left by flexibility (forced
// expansion counts as a flexibility of at least 1); otherwise the child keeps its size delta.
#include "engine/ui/LayoutGroup.h"

namespace engine {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float Spacing() const { return spacing; }
    void SetSpacing(float s) { Change(spacing, s); }
    bool ChildForceExpandWidth() const { return childForceExpandWidth; }
    void SetChildForceExpandWidth(bool v) { Change(childForceExpandWidth, v); }
    bool ChildForceExpandHeight() const { return childForceExpandHeight; }
    void SetChildForceExpandHeight(bool v) { Change(childForceExpandHeight, v); }
    bool ChildControlWidth() const { return childControlWidth; }
    void SetChildControlWidth(bool v) { Change(childControlWidth, v); }
    bool ChildControlHeight() const { return childControlHeight; }
    void SetChildControlHeight(bool v) { Change(childControlHeight, v); }

    LayoutSizes SizesAlong(int axis) const override;
    void SetLayout() override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical);

private:
    LayoutSizes ChildSizes(RectTransform& child, int axis) const;
    void SetChildrenAlongAxis(int axis);

    bool isVertical;
    float spacing = 0;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool childControlWidth = true;
    bool childControlHeight = true;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

} // namespace engine
