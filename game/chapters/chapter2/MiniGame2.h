#pragma once
// The referee of chapter 2's tidy-up: six props are dragged onto their places; a prop released close
// enough snaps on, any other goes home; the sixth placed shows the Next button.
#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/math/Vector3.h"

namespace game {

class ItemMiniGame2;

class MiniGame2 : public engine::Behaviour {
public:
    static constexpr float PlaceDistance = 1.5f;
    static constexpr int PropCount = 6;

    // Raised by a prop when it is released.
    static engine::Event<ItemMiniGame2*>& OnDragItem();

    void OnCheckDetechItem(ItemMiniGame2* item);
    void DoneMinigame();

    int countItemDone = 0;
    // Set in the template: the pointer's demonstration drag.
    engine::Vector3 startTutPos;
    engine::Vector3 endTutPos;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Tut();
};

} // namespace game
