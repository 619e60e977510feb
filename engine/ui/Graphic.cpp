/*
 * Finds a graphic's canvas by walking up the object tree, and tells the layout above when the
 * graphic comes, goes or changes its content size.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::GetRectTransform() const {
    return static_cast<RectTransform*>(GetTransform());
}

// A disabled canvas is passed over, so the search can end at an enabled one further up.
Canvas* Graphic::GetCanvas() const {
    for (GameObject* go = GetGameObject(); go; go = go->Parent())
        if (auto* c = go->GetComponent<Canvas>(); c && c->Enabled()) return c;
    return nullptr;
}

void Graphic::OnEnable() {
    LayoutRebuilder::MarkParentLayoutDirty(GetTransform());
}

void Graphic::OnDisable() {
    LayoutRebuilder::MarkParentLayoutDirty(GetTransform());
}

// Nothing is marked while inactive, because OnEnable marks the parent when the graphic returns.
void Graphic::ContentSizeChanged() {
    if (IsActiveAndEnabled()) LayoutRebuilder::MarkParentLayoutDirty(GetTransform());
}

bool Graphic::IsRaycastLocationValid(Vector2) const {
    return true;
}

} // namespace engine
