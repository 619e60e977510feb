/*
 * Holds the press state and default graphic that widgets build on: a press counts only while
 * interaction is allowed, but a release or a disable ends it regardless.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace engine {

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnDisable() {
    pressed = false;
}

Image* Selectable::GetImage() const {
    // Null when no graphic is set or it is not an image.
    return dynamic_cast<Image*>(targetGraphic.get());
}

bool Selectable::IsInteractable() const {
    return interactable && CanvasGroup::GroupsAllowInteraction(GetGameObject());
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (IsInteractable()) pressed = true;
}

void Selectable::OnPointerUp(PointerEventData&) {
    pressed = false;
}

} // namespace engine
