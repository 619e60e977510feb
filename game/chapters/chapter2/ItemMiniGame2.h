#pragma once
// One prop of chapter 2's tidy-up: lifts and tilts while held, settles when let go and reports the
// release to the referee.
#include "engine/math/Vector3.h"
#include "studio/actionlib/DragObject.h"

namespace game {

class ItemMiniGame2 : public Kelu::ActionLib::DragObject {
public:
    // Home again at once: angles, position, scale 1 and sorting order 10.
    void SetupDefault();
    // The prop no longer reacts to touch.
    void UnRegisterEvent();

    engine::Vector3 rotDefault;
    engine::Vector3 posDefault;
    bool isStopTut = false;
    // Set in the template: the prop's place.
    engine::Ref<engine::Transform> parent;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void InitItem();
    void OnPointerDown(engine::PointerEventData& data);
    void OnPointerUp(engine::PointerEventData& data);
};

} // namespace game
