/*
 * Finds the enabled 2D colliders under a point or along a ray. Colliders enter a shared list in
 * OnEnable and leave it in OnDisable, and the queries work on a copy taken by AllColliders. Each
 * candidate's OverlapPoint maps the world point into the object's space and hands it to the
 * shape's ContainsLocal. Results are sorted stably, so ties keep the order of enabling.
 */
#include "engine/physics2d/Physics2D.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

std::vector<Ref<Collider2D>>& EnabledColliders() {
    static std::vector<Ref<Collider2D>> colliders;
    static const bool registered = [] {
        Engine::AddResetHook("physics2d", [] { colliders.clear(); });
        return true;
    }();
    (void)registered;
    return colliders;
}

} // namespace

// ---- Collider2D ----

void Collider2D::OnEnable() {
    EnabledColliders().emplace_back(this);
}

void Collider2D::OnDisable() {
    // References that have gone empty are swept out along with this collider.
    std::erase_if(EnabledColliders(), [this](const Ref<Collider2D>& c) { return !c || c == this; });
}

bool Collider2D::OverlapPoint(Vector2 worldPoint) const {
    if (!IsActiveAndEnabled()) return false;
    // The object's x and y axes as the world's x-y plane sees them.
    const Transform* t = GetTransform();
    Vector3 origin = t->TransformPoint({0, 0, 0});
    Vector3 ax = t->TransformPoint({1, 0, 0}) - origin;
    Vector3 ay = t->TransformPoint({0, 1, 0}) - origin;
    // The signed area the object's unit square covers in the world's x-y plane. Near zero the
    // object is flat or seen edge-on, and the mapping has no inverse.
    float det = ax.x * ay.y - ay.x * ax.y;
    if (std::fabs(det) < 1e-12f) return false;
    float dx = worldPoint.x - origin.x;
    float dy = worldPoint.y - origin.y;
    // Solves (dx, dy) = local.x * ax + local.y * ay. With ax (2, 0), ay (0, 3) and (dx, dy) = (1,
    // 3), det is 6 and local is (3 / 6, 6 / 6) = (0.5, 1).
    Vector2 local{(dx * ay.y - ay.x * dy) / det, (ax.x * dy - dx * ax.y) / det};
    return ContainsLocal(local - offset);
}

// ---- BoxCollider2D ----

engine::Rect BoxCollider2D::LocalBounds() const {
    return {Offset().x - size.x / 2, Offset().y - size.y / 2, size.x, size.y};
}

bool BoxCollider2D::ContainsLocal(Vector2 p) const {
    // The absolute values let a negative size be hit like a positive one.
    return std::fabs(p.x) <= std::fabs(size.x) / 2 && std::fabs(p.y) <= std::fabs(size.y) / 2;
}

// ---- PolygonCollider2D ----

void PolygonCollider2D::Awake() {
    Behaviour::Awake();
    // Points set before Awake win over the sprite's shape.
    if (!points.empty()) return;
    if (auto* renderer = GetComponent<SpriteRenderer>(); renderer && renderer->Sprite())
        points = renderer->Sprite()->GetPhysicsShape(0);
}

engine::Rect PolygonCollider2D::LocalBounds() const {
    if (points.empty()) return {Offset().x, Offset().y, 0, 0};
    float xMin = points[0].x, xMax = points[0].x, yMin = points[0].y, yMax = points[0].y;
    for (Vector2 p : points) {
        xMin = std::min(xMin, p.x);
        xMax = std::max(xMax, p.x);
        yMin = std::min(yMin, p.y);
        yMax = std::max(yMax, p.y);
    }
    return engine::Rect::MinMax(xMin + Offset().x, yMin + Offset().y, xMax + Offset().x, yMax + Offset().y);
}

// Even-odd crossing test.
bool PolygonCollider2D::ContainsLocal(Vector2 p) const {
    bool inside = false;
    size_t n = points.size();
    // j trails i and starts at the last point, so the closing edge is tested too. Without points
    // the loop never runs.
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        Vector2 a = points[i], b = points[j];
        // An edge counts if it spans the point's height and crosses it to the right of the point.
        // Horizontal edges fail the first test, so the division never meets zero. For the square
        // (0, 0) to (2, 2) and the point (1, 1), only the edge at x = 2 counts: one crossing,
        // inside.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

// ---- Physics2D ----

std::vector<Collider2D*> Physics2D::AllColliders() {
    std::vector<Collider2D*> out;
    for (const auto& ref : EnabledColliders())
        if (Collider2D* c = ref.get(); c && c->IsActiveAndEnabled()) out.push_back(c);
    return out;
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point) {
    std::vector<Collider2D*> out;
    for (Collider2D* c : AllColliders())
        if (c->OverlapPoint(point)) out.push_back(c);
    std::stable_sort(out.begin(), out.end(), [](Collider2D* a, Collider2D* b) {
        return a->GetTransform()->Position().z < b->GetTransform()->Position().z;
    });
    return out;
}

Collider2D* Physics2D::OverlapPoint(Vector2 point) {
    auto all = OverlapPointAll(point);
    return all.empty() ? nullptr : all.front();
}

std::vector<RaycastHit2D> Physics2D::GetRayIntersectionAll(const Ray& ray) {
    std::vector<RaycastHit2D> hits;
    for (Collider2D* c : AllColliders()) {
        float z = c->GetTransform()->Position().z;
        float distance = 0;
        // From z -10 with direction z 1, a collider at z 0 is met at distance 10. A ray running
        // parallel to the planes can meet only colliders at its own depth, at distance 0.
        if (std::fabs(ray.direction.z) > 1e-9f)
            distance = (z - ray.origin.z) / ray.direction.z;
        else if (std::fabs(ray.origin.z - z) > 1e-6f)
            continue;
        // The collider's plane lies behind the ray's origin.
        if (distance < 0) continue;
        Vector3 at = ray.GetPoint(distance);
        if (c->OverlapPoint({at.x, at.y})) hits.push_back({c, at, distance});
    }
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit2D& a, const RaycastHit2D& b) { return a.distance < b.distance; });
    return hits;
}

} // namespace engine
