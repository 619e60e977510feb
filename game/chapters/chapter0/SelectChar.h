#pragma once
// The character choice of chapter 0: the player turns the circular list and taps select, once.
#include "engine/core/Component.h"

namespace engine {
class Button;
class CircularList;
} // namespace engine

namespace game {

class SelectChar : public engine::Behaviour {
public:
    // The character each centred box stands for; -1 for a box that names none.
    static int CharacterForBox(int boxId);

    void Select();

    // Set in the template.
    engine::Ref<engine::CircularList> circularScrollingList;
    engine::Ref<engine::Button> select;

protected:
    void Awake() override;
};

} // namespace game
