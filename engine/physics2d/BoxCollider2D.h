#pragma once
// A rectangle collider centred on its offset; edges count as inside.
#include "engine/physics2d/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
public:
    Vector2 Size() const { return size; }
    void SetSize(Vector2 s) { size = s; }
    engine::Rect LocalBounds() const override;

protected:
    bool ContainsLocal(Vector2 point) const override;

private:
    Vector2 size{1, 1};
};

} // namespace engine
