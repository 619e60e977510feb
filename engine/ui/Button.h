#pragma once
// A button: its click listeners run when a finger that pressed it is released over it without
// having dragged, while the button is enabled, active and interactable.
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    UiEvent<>& OnClick() { return onClick; }
    void OnPointerClick(PointerEventData& eventData) override;

private:
    UiEvent<> onClick;
};

} // namespace engine
