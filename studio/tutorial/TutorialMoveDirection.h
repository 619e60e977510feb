#pragma once
// Points a moving tutorial hand in a direction on the screen, from a centre point to one of four
// points around it, or back and forth along an axis.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenCore.h"
#include "studio/tutorial/Gesture.h"

#include <cstdint>
#include <string>

namespace engine {
class Transform;
}

namespace Kelu::Tutorial {

enum class Direction : int32_t { Up = 0, Down = 1, Left = 2, Right = 3 };
enum class Orientation : int32_t { Horizontal = 0, Vertical = 1 };

class TutorialMoveDirection : public engine::Behaviour {
public:
    // From tutPoint to the point of `dir`; any other value does nothing.
    void StartTut(Direction dir, Gesture gesture = Gesture::PointAt, bool isRight = true,
                  engine::LoopType loopType = engine::LoopType::Restart);
    // Vertical: from upPoint to downPoint; horizontal: from leftPoint to rightpPoint.
    void StartTut(Orientation orientation, Gesture gesture = Gesture::PointAt, bool isRight = true,
                  engine::LoopType loopType = engine::LoopType::Yoyo);

    std::string TypeName() const override { return "TutorialMoveDirection"; }

    // Set by the scene.
    engine::Ref<engine::Transform> tutPoint, upPoint, downPoint, leftPoint, rightpPoint;
};

} // namespace Kelu::Tutorial
