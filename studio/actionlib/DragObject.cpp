/*
 * Init wires the press and drag events of the object's trigger to two handlers that share deltaVt,
 * the offset from the pointer to the object in world space. A press stores it and each drag adds
 * it back to the pointer's new world position. Both go through PointerWorldPoint, so they measure
 * on the same plane.
 */
#include "studio/actionlib/DragObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "studio/common/Master.h"

namespace Kelu::ActionLib {

using engine::EventTriggerType;
using engine::PointerEventData;
using engine::Vector3;

void DragObject::Awake() {
    if (isInitAwake) Init();
}

void DragObject::Init() {
    if (isInit) return;
    auto* renderer = GetComponent<engine::SpriteRenderer>();
    auto* collider = GetComponent<engine::PolygonCollider2D>();
    auto* trigger = GetComponent<engine::EventTrigger>();
    // All three are checked before anything is stored, so a failed Init leaves isInit false and
    // can be called again.
    if (!renderer || !collider || !trigger) {
        engine::Debug::LogError("[DragObject] '" + GetGameObject()->Name() +
                                "' needs a sprite renderer, a polygon collider and an event trigger.");
        return;
    }
    _camera = engine::Camera::Main();
    spriteRenderer = renderer;
    // A sprite without a physics shape leaves the collider's points as they were; otherwise only
    // shape 0 is used.
    if (const auto& sprite = renderer->Sprite(); sprite && sprite->PhysicsShapeCount() > 0)
        collider->SetPoints(sprite->GetPhysicsShape(0));
    isInit = true;
    eventTrigger = trigger;
    pos = GetTransform()->Position();
    Common::Master::AddEventTriggerListener(eventTrigger, EventTriggerType::PointerDown,
                                            engine::EventTrigger::Callback::Bind<&DragObject::OnPointerDown>(this));
    Common::Master::AddEventTriggerListener(eventTrigger, EventTriggerType::Drag,
                                            engine::EventTrigger::Callback::Bind<&DragObject::OnDrag>(this));
}

void DragObject::RemoveAllListener() {
    isInit = false;
    if (!eventTrigger) return;
    Common::Master::RemoveEventTriggerListener(eventTrigger, EventTriggerType::PointerDown,
                                               engine::EventTrigger::Callback::Bind<&DragObject::OnPointerDown>(this));
    Common::Master::RemoveEventTriggerListener(eventTrigger, EventTriggerType::Drag,
                                               engine::EventTrigger::Callback::Bind<&DragObject::OnDrag>(this));
}

Vector3 DragObject::PointerWorldPoint(const PointerEventData& data) const {
    engine::Camera* camera = _camera.get();
    if (!camera) camera = engine::Camera::Main();
    if (!camera) return GetTransform()->Position();
    // The depth that puts the point on the plane z = 0 for a camera looking along +z: a camera at
    // z = -10 gives 10.
    const float depth = -camera->GetTransform()->Position().z;
    return camera->ScreenToWorldPoint({data.position.x, data.position.y, depth});
}

// The grab is recorded even while dragging is off: a draggable that switches dragging on from its
// own press handler, which runs after this one, must still follow from where it was grabbed.
void DragObject::OnPointerDown(PointerEventData& data) {
    deltaVt = GetTransform()->Position() - PointerWorldPoint(data);
}

void DragObject::OnDrag(PointerEventData& data) {
    if (!isDragable) return;
    const Vector3 current = GetTransform()->Position();
    const Vector3 point = PointerWorldPoint(data);
    // With the object at x = 5 pressed at x = 4, deltaVt.x is 1, so a pointer at 7 puts it at 8. A
    // locked axis keeps the current position, not the one at the press, so moves made elsewhere on
    // that axis survive.
    pos = {horizontal ? point.x + deltaVt.x : current.x, vertical ? point.y + deltaVt.y : current.y, current.z};
    GetTransform()->SetPosition(pos);
}

} // namespace Kelu::ActionLib
