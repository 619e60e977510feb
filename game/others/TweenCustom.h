#pragma once
// The two tween operations the chapter scripts and the duel walk their characters with: a move of the
// world position, and a rocking about z that the walk plays beside it.
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"

#include <functional>

namespace game {

class TweenCustom {
public:
    // Calls oncomplete, when given, once the move has completed.
    // A `link` ends the tweens quietly, callbacks and all, once that object is destroyed.
    static void Move(engine::Transform* trans, engine::Vector3 endPos, float time,
                     engine::Ease ease = engine::Ease::OutQuad, std::function<void()> oncomplete = nullptr,
                     const engine::Object* link = nullptr);
    // Rocks from +rotate to -rotate and back, loopValue swings of timeRotate each, then settles at 0 in
    // timeRotate more; oncomplete, when given, runs once it has settled.
    static void Shake(engine::Transform* trans, float timeRotate = 0.3f, float rotate = 3, int loopValue = 10,
                      std::function<void()> oncomplete = nullptr, const engine::Object* link = nullptr);
};

} // namespace game
