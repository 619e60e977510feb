#pragma once
// A transform's place in the world as an affine map, composed once per level while the hit test
// walks a tree instead of climbing to the root for every element.
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Ray.h"

namespace engine::detail {

struct WorldMatrix {
    Vector3 origin;
    Vector3 ax{1, 0, 0}, ay{0, 1, 0}, az{0, 0, 1};

    Vector3 Apply(Vector3 p) const { return origin + ax * p.x + ay * p.y + az * p.z; }
    Vector3 ApplyVector(Vector3 v) const { return ax * v.x + ay * v.y + az * v.z; }

    // This map followed by a child's local position, rotation and scale.
    WorldMatrix Child(const Transform& t) const {
        Quaternion q = t.LocalRotation();
        Vector3 s = t.LocalScale();
        WorldMatrix m;
        m.origin = Apply(t.LocalPosition());
        // Most elements are not turned; the columns of a turned one come from its quaternion.
        if (q == Quaternion::identity()) {
            m.ax = ax * s.x;
            m.ay = ay * s.y;
            m.az = az * s.z;
            return m;
        }
        float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
        float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
        float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
        Vector3 c0{1 - 2 * (yy + zz), 2 * (xy + wz), 2 * (xz - wy)};
        Vector3 c1{2 * (xy - wz), 1 - 2 * (xx + zz), 2 * (yz + wx)};
        Vector3 c2{2 * (xz + wy), 2 * (yz - wx), 1 - 2 * (xx + yy)};
        m.ax = ApplyVector(c0 * s.x);
        m.ay = ApplyVector(c1 * s.y);
        m.az = ApplyVector(c2 * s.z);
        return m;
    }

    static WorldMatrix Of(const Transform* t) {
        if (!t) return {};
        return Of(t->Parent()).Child(*t);
    }

    // Where the ray crosses the map's local x-y plane, in local x and y, and how far along the ray.
    // Only the x and y axes count, so a flat z scale does not matter; false when the plane is
    // edge-on to the ray or squashed to a line.
    bool PlaneHit(const Ray& ray, Vector2& local, float& distance) const {
        Vector3 n = Vector3::Cross(ax, ay);
        float denom = Vector3::Dot(ray.direction, n);
        if (n.sqrMagnitude() < 1e-20f || denom * denom < 1e-12f * n.sqrMagnitude()) return false;
        distance = Vector3::Dot(origin - ray.origin, n) / denom;
        Vector3 d = ray.GetPoint(distance) - origin;
        float xx = Vector3::Dot(ax, ax), xy = Vector3::Dot(ax, ay), yy = Vector3::Dot(ay, ay);
        float dx = Vector3::Dot(d, ax), dy = Vector3::Dot(d, ay);
        float det = xx * yy - xy * xy;
        if (det == 0) return false;
        local = {(dx * yy - dy * xy) / det, (dy * xx - dx * xy) / det};
        return true;
    }
};

} // namespace engine::detail
