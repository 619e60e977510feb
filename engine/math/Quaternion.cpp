#include "engine/math/Quaternion.h"

#include "engine/math/Mathf.h"

#include <cmath>

namespace engine {
namespace {
float NormaliseAngle(float deg) {
    float a = std::fmod(deg, 360.0f);
    if (a < 0) a += 360.0f;
    if (a >= 360.0f - 1e-4f) a = 0.0f;
    if (std::fabs(a) < 1e-4f) a = 0.0f;
    return a;
}
} // namespace

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    // q = qy * qx * qz, so that z is applied first, then x, then y.
    float hx = xDeg * Mathf::Deg2Rad * 0.5f, hy = yDeg * Mathf::Deg2Rad * 0.5f,
          hz = zDeg * Mathf::Deg2Rad * 0.5f;
    Quaternion qx{std::sin(hx), 0, 0, std::cos(hx)};
    Quaternion qy{0, std::sin(hy), 0, std::cos(hy)};
    Quaternion qz{0, 0, std::sin(hz), std::cos(hz)};
    return qy * qx * qz;
}

Quaternion Quaternion::AngleAxis(float deg, Vector3 axis) {
    Vector3 n = axis.normalized();
    // Without an axis there is no rotation; the half-angle cosine alone would not be a unit quaternion.
    if (n == Vector3::zero()) return identity();
    float h = deg * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quaternion Quaternion::Inverse(Quaternion q) {
    float n = Dot(q, q);
    if (n <= 0) return identity();
    return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    float d = std::fabs(Dot(a.normalized(), b.normalized()));
    d = d > 1 ? 1 : d;
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    float d = Dot(a, b);
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    if (d > 0.9995f) {
        Quaternion r{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                     a.w + (b.w - a.w) * t};
        return r.normalized();
    }
    float theta = std::acos(d);
    float s = std::sin(theta);
    float wa = std::sin((1 - t) * theta) / s, wb = std::sin(t * theta) / s;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::normalized() const {
    float n = std::sqrt(x * x + y * y + z * z + w * w);
    if (n < 1e-12f) return identity();
    return {x / n, y / n, z / n, w / n};
}

Vector3 Quaternion::eulerAngles() const {
    Quaternion q = normalized();
    // For q = qy * qx * qz with half angles hx, hy, hz:
    //   w + x = (cos hx + sin hx) cos(hy - hz)    y - z = (cos hx + sin hx) sin(hy - hz)
    //   w - x = (cos hx - sin hx) cos(hy + hz)    y + z = (cos hx - sin hx) sin(hy + hz)
    // Reading the angles from these pairs stays accurate right up to x = +-90, where an asin of the pitch
    // and the usual matrix terms lose most of their precision.
    float wpx = q.w + q.x, ymz = q.y - q.z, wmx = q.w - q.x, ypz = q.y + q.z;
    float plus = wpx * wpx + ymz * ymz;  // 1 + sin x
    float minus = wmx * wmx + ypz * ypz; // 1 - sin x
    float ex = std::atan2(0.5f * (plus - minus), std::sqrt(plus * minus));
    float sum = 2.0f * std::atan2(ypz, wmx);
    float difference = 2.0f * std::atan2(ymz, wpx);
    // In gimbal lock only y - z (at +90) or y + z (at -90) is defined; z is read as 0 there.
    if (minus < 1e-10f) sum = difference;
    if (plus < 1e-10f) difference = sum;
    float ey = 0.5f * (sum + difference), ez = 0.5f * (sum - difference);
    return {NormaliseAngle(ex * Mathf::Rad2Deg), NormaliseAngle(ey * Mathf::Rad2Deg),
            NormaliseAngle(ez * Mathf::Rad2Deg)};
}

Quaternion Quaternion::operator*(Quaternion o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vector3 Quaternion::operator*(Vector3 v) const {
    Vector3 u{x, y, z};
    Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * w + Vector3::Cross(u, t);
}

} // namespace engine
