#pragma once
// What an element asks of the layout group it is in. A size below 0 is unset: the group then uses
// what the element's own content asks (an image's sprite, a nested group's children), or 0.
#include "engine/core/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine {

class LayoutElement : public Behaviour {
public:
    // Left out of its group's layout altogether.
    bool IgnoreLayout() const { return ignoreLayout; }
    void SetIgnoreLayout(bool value) { Change(ignoreLayout, value); }
    float MinWidth() const { return minWidth; }
    void SetMinWidth(float v) { Change(minWidth, v); }
    float MinHeight() const { return minHeight; }
    void SetMinHeight(float v) { Change(minHeight, v); }
    float PreferredWidth() const { return preferredWidth; }
    void SetPreferredWidth(float v) { Change(preferredWidth, v); }
    float PreferredHeight() const { return preferredHeight; }
    void SetPreferredHeight(float v) { Change(preferredHeight, v); }
    // Shares of the space left over once every element has its preferred size.
    float FlexibleWidth() const { return flexibleWidth; }
    void SetFlexibleWidth(float v) { Change(flexibleWidth, v); }
    float FlexibleHeight() const { return flexibleHeight; }
    void SetFlexibleHeight(float v) { Change(flexibleHeight, v); }

protected:
    // The group above lays out again when the element comes, goes or asks for something else.
    void OnEnable() override { LayoutRebuilder::MarkParentLayoutDirty(GetTransform()); }
    void OnDisable() override { LayoutRebuilder::MarkParentLayoutDirty(GetTransform()); }

private:
    template <typename T> void Change(T& setting, T value) {
        if (setting == value) return;
        setting = value;
        if (IsActiveAndEnabled()) LayoutRebuilder::MarkParentLayoutDirty(GetTransform());
    }

    bool ignoreLayout = false;
    float minWidth = -1;
    float minHeight = -1;
    float preferredWidth = -1;
    float preferredHeight = -1;
    float flexibleWidth = -1;
    float flexibleHeight = -1;
};

} // namespace engine
