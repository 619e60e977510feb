/*
 * Holds a rotation as four floats, built from angles or an axis, combined by multiplication and
 * applied to vectors. The default value is the identity.
 */
#pragma once
// Rotations. Euler angles are in degrees, applied z, then x, then y, and read back in [0, 360).
#include "engine/math/Vector3.h"

namespace engine {

struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion identity() { return {0, 0, 0, 1}; }
    static Quaternion Euler(float xDeg, float yDeg, float zDeg);
    static Quaternion Euler(Vector3 e) { return Euler(e.x, e.y, e.z); }
    static Quaternion AngleAxis(float deg, Vector3 axis);
    static Quaternion Inverse(Quaternion q);
    static float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static float Angle(Quaternion a, Quaternion b);
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);

    Vector3 eulerAngles() const;
    Quaternion normalized() const;

    // The right-hand rotation is applied first: (a * b) * v turns v by b, then by a.
    Quaternion operator*(Quaternion o) const;
    // Expects a unit quaternion; with another length the vector is distorted.
    Vector3 operator*(Vector3 v) const;
    // Compares components exactly, so q and -q differ although they are the same rotation.
    constexpr bool operator==(const Quaternion&) const = default;
};

} // namespace engine
