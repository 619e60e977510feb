#pragma once
// Base of the layout groups: components that place and size the active children of their
// rectangle in sibling order, inside padding, aligned by the child alignment. A group lays out again
// before the frame is drawn when something it depends on changed (see LayoutRebuilder);
// LayoutRebuilder::ForceRebuildLayoutImmediate does it at once.
#include "engine/core/GameObject.h"
#include "engine/math/Vector2.h"
#include "engine/ui/TextAnchor.h"

#include <vector>

namespace engine {

class RectTransform;

struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    int Horizontal() const { return left + right; }
    int Vertical() const { return top + bottom; }
    bool operator==(const RectOffset&) const = default;
};

// Sizes an element asks for along one axis (0 horizontal, 1 vertical).
struct LayoutSizes {
    float min = 0;
    float preferred = 0;
    float flexible = 0;
};

class LayoutGroup : public Behaviour {
public:
    static constexpr bool NeedsRectTransform = true;
    const RectOffset& Padding() const { return padding; }
    void SetPadding(RectOffset p) { Change(padding, p); }
    TextAnchor ChildAlignment() const { return childAlignment; }
    void SetChildAlignment(TextAnchor a) { Change(childAlignment, a); }

    RectTransform* GetRectTransform() const;
    // The active children that take part, in sibling order.
    std::vector<RectTransform*> RectChildren() const;
    // What the group asks for itself along an axis, from its children.
    virtual LayoutSizes SizesAlong(int axis) const = 0;
    // Places and sizes the children in the group's current rectangle.
    virtual void SetLayout() = 0;

    // What any element asks for along an axis: its layout element first, else its own content.
    static LayoutSizes ElementSizes(RectTransform& element, int axis);

    // Whether the group waits to lay out again before the next frame is drawn.
    bool IsLayoutDirty() const { return dirty; }

protected:
    LayoutGroup() = default;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // The padding before the content along an axis plus the alignment's share of the room left.
    float StartOffset(int axis, float requiredSpaceWithoutPadding) const;
    float AlignmentOnAxis(int axis) const;
    // Puts a child at `pos` from the group's top-left along an axis, with a size (or its own).
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size);
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos);
    // Sets a setting and, when it differs, marks the group to lay out again.
    template <typename T> void Change(T& setting, const T& value) {
        if (setting == value) return;
        setting = value;
        SetDirty();
    }
    void SetDirty();

private:
    friend class LayoutRebuilder;
    bool dirty = true;
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
};

} // namespace engine
