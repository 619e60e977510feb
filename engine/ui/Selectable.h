#pragma once
// Base of the widgets a player uses (buttons, sliders): whether it can be used now, taking the
// canvas groups above into account, the graphic that shows it, and whether a finger holds it.
#include "engine/core/GameObject.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Image;

class Selectable : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
public:
    bool Interactable() const { return interactable; }
    void SetInteractable(bool value) { interactable = value; }
    // Taken from the object's own graphic when none was set.
    Graphic* TargetGraphic() const { return targetGraphic.get(); }
    void SetTargetGraphic(Graphic* graphic) { targetGraphic = graphic; }
    // The target graphic when it is an image: the face a game changes by its sprite.
    Image* GetImage() const;

    // Its own flag and every canvas group above allow use.
    bool IsInteractable() const;
    bool IsPressed() const { return pressed; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;

protected:
    Selectable() = default;
    void Awake() override;
    void OnDisable() override;

private:
    bool interactable = true;
    Ref<Graphic> targetGraphic;
    bool pressed = false;
};

} // namespace engine
