#pragma once
// Runs the layout groups: parents before the groups inside them, so that each lays out inside
// the rectangle its parent gave it. A group lays out again only when something it depends on
// changed since it last did: a child made, destroyed, moved in or out, reordered, switched on or
// off, moved or resized; a child's layout element, image sprite or label text; one of the group's
// own settings; or its own rectangle. A group whose content changed marks the group it sits in
// too, since that one asks it for its sizes. Changes a group makes to its own children while it
// lays out mark nothing.
namespace engine {

class LayoutGroup;
class RectTransform;
class Transform;

class LayoutRebuilder {
public:
    // Every group on and under the rectangle's object, now, dirty or not.
    static void ForceRebuildLayoutImmediate(RectTransform* rect);
    // Every enabled group on an active object that is marked to lay out again, parents first. A
    // frame in which nothing was marked does nothing.
    static void RebuildAll();

    // Marks a group, and the groups it sits in, to lay out again.
    static void MarkLayoutDirty(LayoutGroup* group);
    // Marks the group that lays out this element, if its parent carries one.
    static void MarkParentLayoutDirty(const Transform* element);

private:
    static void LayOut(LayoutGroup& group, bool guarded);
};

} // namespace engine
