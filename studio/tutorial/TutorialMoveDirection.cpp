/*
 * Turns a direction or an axis into a pair of scene points and hands their world positions to the
 * shared TutorialManager as a moving pointer. Positions are read once per call, so points that
 * move later don't change a running cycle.
 */
#include "studio/tutorial/TutorialMoveDirection.h"

#include "engine/core/Transform.h"
#include "studio/tutorial/TutorialManager.h"

namespace Kelu::Tutorial {

namespace {

void Move(const engine::Ref<engine::Transform>& from, const engine::Ref<engine::Transform>& to, Gesture gesture,
          bool isRight, engine::LoopType loopType) {
    // If either point is unset nothing starts, and a cycle already running goes on.
    if (!from || !to) return;
    TutorialManager::Instance().StartPointer(from->Position(), to->Position(), gesture, isRight, loopType);
}

} // namespace

void TutorialMoveDirection::StartTut(Direction dir, Gesture gesture, bool isRight, engine::LoopType loopType) {
    // Stays null for a value outside the enum, which the check below turns into a no-op.
    const engine::Ref<engine::Transform>* target = nullptr;
    switch (dir) {
    case Direction::Up:
        target = &upPoint;
        break;
    case Direction::Down:
        target = &downPoint;
        break;
    case Direction::Left:
        target = &leftPoint;
        break;
    case Direction::Right:
        target = &rightpPoint;
        break;
    }
    if (!target || !tutPoint) return;
    // Done before Move reads the positions: points parented under tutPoint would turn with it, and
    // Up might no longer be up.
    tutPoint->SetRotation(engine::Quaternion::identity());
    Move(tutPoint, *target, gesture, isRight, loopType);
}

void TutorialMoveDirection::StartTut(Orientation orientation, Gesture gesture, bool isRight,
                                     engine::LoopType loopType) {
    if (orientation == Orientation::Vertical)
        Move(upPoint, downPoint, gesture, isRight, loopType);
    else if (orientation == Orientation::Horizontal)
        Move(leftPoint, rightpPoint, gesture, isRight, loopType);
}

} // namespace Kelu::Tutorial
