#pragma once
// Tweens of a transform: moves, rotations, scales, jumps, shakes and punches. Each takes the transform as
// its target, so Tweens::Kill(transform) stops it and the transform's destruction ends it quietly.
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace engine {

enum class RotateMode {
    // The shortest way to the end angles: each axis turns by at most 180 degrees.
    Fast,
    // Turns by the difference of the angles as given, so (0, 0, -360) from 0 makes a whole turn.
    FastBeyond360,
    // Adds the angles as a turn about the world axes, then about the local ones.
    WorldAxisAdd,
    LocalAxisAdd,
};

enum class ShakeMode {
    // Every shake picks its direction at random within the randomness.
    Full,
    // Shakes swing back and forth along one line.
    Harmonic,
};

namespace tween {

Tweener<Vector3> Move(Transform* t, Vector3 to, float duration);
Tweener<Vector3> LocalMove(Transform* t, Vector3 to, float duration);
// One axis; the others keep whatever they have at each step.
Tweener<float> MoveX(Transform* t, float to, float duration);
Tweener<float> MoveY(Transform* t, float to, float duration);
Tweener<float> MoveZ(Transform* t, float to, float duration);
Tweener<float> LocalMoveX(Transform* t, float to, float duration);
Tweener<float> LocalMoveY(Transform* t, float to, float duration);
Tweener<float> LocalMoveZ(Transform* t, float to, float duration);

// Euler angles in degrees, in world or local space.
Tween Rotate(Transform* t, Vector3 to, float duration, RotateMode mode = RotateMode::Fast);
Tween LocalRotate(Transform* t, Vector3 to, float duration, RotateMode mode = RotateMode::Fast);

Tweener<Vector3> Scale(Transform* t, Vector3 to, float duration);
// Uniform: all three axes to `to`.
Tweener<Vector3> Scale(Transform* t, float to, float duration);
Tweener<float> ScaleX(Transform* t, float to, float duration);
Tweener<float> ScaleY(Transform* t, float to, float duration);
Tweener<float> ScaleZ(Transform* t, float to, float duration);

// To `to` along `count` arcs `power` high (up the y axis of the space it moves in), starting from the
// position the transform has at the first step. The sequence's ease bends the way along the path.
Sequence Jump(Transform* t, Vector3 to, float power, int count, float duration);
Sequence LocalJump(Transform* t, Vector3 to, float power, int count, float duration);

// Shakes about the value at the first step and ends on it. `vibrato` shakes per second, directions varying
// by up to `randomness` degrees, each weaker than the last when fading out. The random directions are drawn
// from the engine's random numbers when the tween is made. A number strength shakes in the x-y plane.
Tween ShakePosition(Transform* t, float duration, float strength = 1, int vibrato = 10, float randomness = 90,
                    bool snapping = false, bool fadeOut = true, ShakeMode mode = ShakeMode::Full);
Tween ShakePosition(Transform* t, float duration, Vector3 strength, int vibrato = 10, float randomness = 90,
                    bool snapping = false, bool fadeOut = true, ShakeMode mode = ShakeMode::Full);
Tween ShakeRotation(Transform* t, float duration, Vector3 strength = {0, 0, 90}, int vibrato = 10,
                    float randomness = 90, bool fadeOut = true, ShakeMode mode = ShakeMode::Full);
Tween ShakeScale(Transform* t, float duration, Vector3 strength = {1, 1, 1}, int vibrato = 10,
                 float randomness = 90, bool fadeOut = true, ShakeMode mode = ShakeMode::Full);

// Swings out towards `punch` and back `vibrato` times, weaker each time, and ends on the start value;
// `elasticity` (0 to 1) is how far each swing goes past the start on the way back.
Tween PunchPosition(Transform* t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1,
                    bool snapping = false);
Tween PunchRotation(Transform* t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween PunchScale(Transform* t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);

} // namespace tween
} // namespace engine
