#include "game/story/StoryHelpers.h"

namespace game::story {
void PointAt(engine::Transform*) {}
void PointAt(engine::Vector3) {}
void PointDrag(engine::Vector3, engine::Vector3) {}
void StopPointer() {}
} // namespace game::story
