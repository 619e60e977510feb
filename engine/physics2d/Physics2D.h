#pragma once
// Queries over the enabled 2D colliders on active objects.
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Ray.h"

#include <vector>

namespace engine {

class Collider2D;

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vector3 point;
    float distance = 0;
};

class Physics2D {
public:
    // The colliders under a world point, nearest first (lowest world z), then in enable order.
    static std::vector<Collider2D*> OverlapPointAll(Vector2 point);
    static Collider2D* OverlapPoint(Vector2 point);
    // Every collider the ray meets where it crosses the collider's depth, nearest first.
    static std::vector<RaycastHit2D> GetRayIntersectionAll(const Ray& ray);
    static std::vector<Collider2D*> AllColliders();
};

} // namespace engine
