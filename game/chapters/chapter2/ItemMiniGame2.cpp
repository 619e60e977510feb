/*
 * Makes a prop draggable only while it is pressed and tells the referee when it is let go. The
 * prop doesn't judge its own place: MiniGame2 receives the release and calls back either
 * SetupDefault, to send it home, or UnRegisterEvent, to fix it where it belongs.
 */
#include "game/chapters/chapter2/ItemMiniGame2.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "game/chapters/chapter2/MiniGame2.h"
#include "game/story/StoryHelpers.h"
#include "studio/common/Master.h"

namespace game {

using engine::EventTriggerType;
using Kelu::Common::Master;
using Callback = engine::EventTrigger::Callback;

void ItemMiniGame2::Awake() {
    // This override replaces the base's Awake, so the base has to be called by hand.
    DragObject::Awake();
    InitItem();
}

void ItemMiniGame2::InitItem() {
    Init();
    // Home is read once, before any drag, from the pose the template gave; SetupDefault returns to
    // these values.
    rotDefault = GetTransform()->LocalEulerAngles();
    posDefault = GetTransform()->LocalPosition();
    // Without a trigger the prop still knows its home but doesn't answer to touch.
    if (!EventTrigger()) return;
    Master::AddEventTriggerListener(EventTrigger(), EventTriggerType::PointerDown,
                                    Callback::Bind<&ItemMiniGame2::OnPointerDown>(this));
    Master::AddEventTriggerListener(EventTrigger(), EventTriggerType::PointerUp,
                                    Callback::Bind<&ItemMiniGame2::OnPointerUp>(this));
}

void ItemMiniGame2::OnPointerDown(engine::PointerEventData&) {
    // The flag belongs to this prop, so its first press stops the demonstration pointer and its
    // later ones don't.
    if (!isStopTut) story::StopPointer();
    SetIsDragable(true);
    isStopTut = true;
    engine::Transform* t = GetTransform();
    engine::tween::Scale(t, 1.2f, 0.2f).SetEase(engine::Ease::OutQuad).SetLink(this);
    // Above the 10 of a prop at home, so the held one is drawn over the others.
    if (auto* sprite = GetComponent<engine::SpriteRenderer>()) sprite->SetSortingOrder(20);
    engine::tween::LocalRotate(t, {0, 0, 15}, 0.3f).SetEase(engine::Ease::OutQuad).SetLink(this);
}

void ItemMiniGame2::OnPointerUp(engine::PointerEventData&) {
    SetIsDragable(false);
    engine::Transform* t = GetTransform();
    engine::tween::LocalRotate(t, {0, 0, 0}, 0.3f).SetEase(engine::Ease::OutQuad).SetLink(this);
    engine::tween::Scale(t, 1.0f, 0.2f).SetEase(engine::Ease::OutQuad).SetLink(this);
    // Comes last, after dragging is off, because the referee's check runs inside this call and may
    // move the prop home or remove its listeners.
    MiniGame2::OnDragItem().Invoke(this);
}

void ItemMiniGame2::SetupDefault() {
    engine::Transform* t = GetTransform();
    t->SetLocalEulerAngles(rotDefault);
    t->SetLocalPosition(posDefault);
    t->SetLocalScale({1, 1, 1});
    if (auto* sprite = GetComponent<engine::SpriteRenderer>()) sprite->SetSortingOrder(10);
}

// Called by the referee for a placed prop and again on destruction, so it has to bear a second
// run.
void ItemMiniGame2::UnRegisterEvent() {
    RemoveAllListener();
    if (!EventTrigger()) return;
    Master::RemoveAllEventTriggerListener(EventTrigger(), EventTriggerType::PointerDown);
    Master::RemoveAllEventTriggerListener(EventTrigger(), EventTriggerType::PointerUp);
}

void ItemMiniGame2::OnDestroy() {
    UnRegisterEvent();
}

} // namespace game
