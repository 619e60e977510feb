#pragma once
// Makes a world sprite draggable with one finger: the press grabs it where it was touched and the
// sprite then follows the finger on the allowed axes, keeping that grab offset. Only the drawn part
// of the sprite can be grabbed, because its collider takes the sprite's own shape.
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "engine/ui/EventTrigger.h"

namespace engine {
class Camera;
class SpriteRenderer;
} // namespace engine

namespace Kelu::ActionLib {

class DragObject : public engine::Behaviour {
public:
    // Once: a second call does nothing until RemoveAllListener. A missing sprite renderer, polygon
    // collider or event trigger is logged as an error and leaves the object as it is.
    void Init();
    // Detaches the two listeners Init attached (others on the trigger stay), so Init can run again.
    void RemoveAllListener();

    const engine::Ref<engine::EventTrigger>& EventTrigger() const { return eventTrigger; }
    bool IsDragable() const { return isDragable; }
    void SetIsDragable(bool value) { isDragable = value; }
    bool Horizontal() const { return horizontal; }
    void SetHorizontal(bool value) { horizontal = value; }
    bool Vertical() const { return vertical; }
    void SetVertical(bool value) { vertical = value; }
    bool IsInit() const { return isInit; }

    // Set in the editor.
    bool isInitAwake = true;
    bool isDragable = true;
    bool horizontal = true;
    bool vertical = true;

protected:
    void Awake() override;

private:
    void OnPointerDown(engine::PointerEventData& data);
    void OnDrag(engine::PointerEventData& data);
    engine::Vector3 PointerWorldPoint(const engine::PointerEventData& data) const;

    engine::Ref<engine::EventTrigger> eventTrigger;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Ref<engine::Camera> _camera;
    bool isInit = false;
    engine::Vector3 deltaVt;
    engine::Vector3 pos;
};

} // namespace Kelu::ActionLib
