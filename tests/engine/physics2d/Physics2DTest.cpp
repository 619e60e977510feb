/*
 * Asks 2D colliders which points and rays touch them, after moving, scaling, turning and disabling
 * them. Query points are in world space, so a collider has to undo its object's transform before
 * it tests its own shape. The first test covers a polygon that takes its outline from a sprite,
 * the second the order and filtering of results over several boxes.
 */
#include "engine/physics2d/Physics2D.h"
#include "engine/core/GameObject.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class Physics2DTest : public testsupport::EngineTest {
protected:
    // A 2 x 2 unit sprite whose shape is the triangle (-1,-1), (1,-1), (-1,1).
    static PolygonCollider2D* Triangle(const std::string& name) {
        auto texture = std::make_shared<Texture2D>(200, 200);
        auto sprite = Sprite::Create(texture, {0, 0, 200, 200}, {0.5f, 0.5f});
        sprite->OverridePhysicsShape({{{-1, -1}, {1, -1}, {-1, 1}}});
        auto* go = GameObject::Create(name);
        // The sprite is set first, so a shape is already there when the collider is added.
        go->AddComponent<SpriteRenderer>()->SetSprite(sprite);
        return go->AddComponent<PolygonCollider2D>();
    }
};

TEST_F(Physics2DTest, APolygonTakesItsSpritesShapeAndOnlyThatPartIsHit) {
    PolygonCollider2D* triangle = Triangle("Triangle");
    EXPECT_EQ(triangle->Points().size(), 3u);
    EXPECT_TRUE(triangle->OverlapPoint({-0.5f, -0.5f}));
    // The slanted side is the line x + y = 0, and this point has a sum of 1.
    EXPECT_FALSE(triangle->OverlapPoint({0.5f, 0.5f})) << "inside the sprite's box, outside its shape";

    Transform* t = triangle->GetTransform();
    t->SetPosition({10, 0, 5});
    t->SetLocalScale({2, 2, 0});
    // Less the position the point is (-1.5, -1.5), and divided by the scale (-0.75, -0.75), which
    // lies in the triangle.
    EXPECT_TRUE(triangle->OverlapPoint({10 - 1.5f, -1.5f})) << "scaled by 2; a flat z scale does not matter";
    t->SetLocalEulerAngles({0, 0, 180});
    EXPECT_TRUE(triangle->OverlapPoint({10 + 1.5f, 1.5f})) << "turned half round";
    EXPECT_FALSE(triangle->OverlapPoint({10 - 1.5f, -1.5f}));
    t->SetLocalScale({0, 2, 1});
    EXPECT_FALSE(triangle->OverlapPoint({10, 0})) << "squashed flat, it has no area";

    // This object has no sprite renderer, so there is no shape to take and nothing to hit.
    PolygonCollider2D* empty = GameObject::Create("Empty")->AddComponent<PolygonCollider2D>();
    EXPECT_TRUE(empty->Points().empty());
    EXPECT_FALSE(empty->OverlapPoint({0, 0}));
}

TEST_F(Physics2DTest, PointsAndRaysFindTheEnabledCollidersNearestFirst) {
    auto box = [](const std::string& name, Vector3 position) {
        auto* go = GameObject::Create(name);
        go->GetTransform()->SetPosition(position);
        auto* b = go->AddComponent<BoxCollider2D>();
        b->SetSize({2, 1});
        // The box covers x from 0 to 2 and y from -0.5 to 0.5, relative to its object.
        b->SetOffset({1, 0});
        return b;
    };
    // Created before the near one, so creation order alone would give the wrong result order.
    BoxCollider2D* far = box("Far", {0, 0, 3});
    BoxCollider2D* near = box("Near", {0, 0, -2});
    box("Aside", {10, 0, 0});

    EXPECT_EQ(Physics2D::OverlapPoint({1.9f, 0.5f}), near) << "edges count as inside";
    EXPECT_EQ(Physics2D::OverlapPointAll({0.5f, 0}), (std::vector<Collider2D*>{near, far}));
    EXPECT_TRUE(Physics2D::OverlapPointAll({-0.5f, 0}).empty()) << "the offset moves the box right";

    auto hits = Physics2D::GetRayIntersectionAll({{0.5f, 0, -10}, {0, 0, 1}});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].collider, near);
    // The ray starts at z -10 and meets the near box at z -2, a distance of 8.
    EXPECT_NEAR(hits[0].distance, 8, 1e-4f);
    EXPECT_NEAR(hits[1].point.z, 3, 1e-4f);

    // Covers both ways of switching off: the component itself and the object that holds it.
    near->SetEnabled(false);
    far->GetGameObject()->SetActive(false);
    EXPECT_TRUE(Physics2D::OverlapPointAll({0.5f, 0}).empty());
}

} // namespace
