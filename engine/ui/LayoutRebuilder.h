#pragma once
// Runs the layout groups: parents before the groups inside them, so that each lays out inside
// the rectangle its parent gave it.
namespace engine {

class RectTransform;

class LayoutRebuilder {
public:
    // Every group on and under the rectangle's object, now.
    static void ForceRebuildLayoutImmediate(RectTransform* rect);
    // Every enabled group on an active object.
    static void RebuildAll();
};

} // namespace engine
