/*
 * Checks what the physics world answers to raycasts, overlaps and shape casts, against values
 * worked out by hand from simple shapes. Colliders come from the PhysicsTest helpers or are added
 * by hand and written to the world with SyncTransforms; a step is run just where stepping itself
 * matters to the test. Single queries give one result or nothing, while the All forms fill a
 * vector passed in. The switches for triggers and for starts inside colliders belong to the world,
 * so they stay in force for the following queries of a test.
 */
#include <cmath>

#include <gmock/gmock.h>

#include "physics_fixture.hpp"

using ::testing::ElementsAre;

namespace {

// Tolerance for lengths and normals; fractions, which are distances divided by the range, are held
// to 1e-4.
constexpr float kEps = 1e-3f;

class PhysicsQueryTest : public PhysicsTest {};

TEST_F(PhysicsQueryTest, RaycastAllIsSortedNearestFirstWithPointsNormalsAndDistances) {
    // Made far to near, so that the order cannot come from creation.
    Box("Far", {9, 0}, {1, 1});
    Circle("Middle", {6, 0}, 0.5f);
    Box("Near", {3, 0}, {1, 2});
    Box("Off the ray", {6, 3}, {1, 1});

    std::vector<rg::RaycastHit2D> hits;
    // The direction has length 2, yet distances stay in world units: the near box's face is at 3 -
    // 0.5 = 2.5, and its fraction is 2.5 / 20 = 0.125. The count is asserted because the loop
    // below indexes expected, which has three entries.
    ASSERT_EQ(World().RaycastAll({0, 0}, {2, 0}, 20, rg::PhysicsWorld::kAllLayers, hits), 3);
    EXPECT_THAT(Names(hits), ElementsAre("Near", "Middle", "Far"));
    const float expected[] = {2.5f, 5.5f, 8.5f};
    for (size_t i = 0; i < hits.size(); ++i) {
        EXPECT_NEAR(hits[i].distance, expected[i], kEps) << hits[i].object->Name();
        EXPECT_NEAR(hits[i].point.x, expected[i], kEps);
        EXPECT_NEAR(hits[i].point.y, 0, kEps);
        EXPECT_NEAR(hits[i].normal.x, -1, kEps);
        EXPECT_NEAR(hits[i].fraction, expected[i] / 20, 1e-4f);
        EXPECT_EQ(hits[i].collider->Object().Name(), hits[i].object->Name());
    }

    auto first = World().Raycast({0, 0}, {1, 0}, 20, rg::PhysicsWorld::kAllLayers);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->object->Name(), "Near");
    // The distance is a limit: the far box is out of reach, the middle circle's edge is not.
    EXPECT_EQ(World().RaycastAll({0, 0}, {1, 0}, 5.5f + kEps, rg::PhysicsWorld::kAllLayers, hits), 2);
    EXPECT_FALSE(World().Raycast({0, 0}, {-1, 0}, 20, rg::PhysicsWorld::kAllLayers));
}

TEST_F(PhysicsQueryTest, LayerMasksAndTriggersSelectWhatQueriesSee) {
    runtime->GetLayers().SetName(9, "Foe");
    Box("Wall", {2, 0}, {1, 1});
    Box("Enemy", {4, 0}, {1, 1}, 9, /*trigger=*/true);
    Box("Ignored", {6, 0}, {1, 1}, 2); // "Ignore Raycast"
    const uint32_t enemyMask = runtime->GetLayers().GetMask({"Foe"});
    ASSERT_EQ(enemyMask, 1u << 9);
    std::vector<rg::RaycastHit2D> hits;

    // The wall is nearer, but its layer 0 is not in the mask, so the ray passes through it.
    EXPECT_EQ(World().Raycast({0, 0}, {1, 0}, 10, enemyMask)->object->Name(), "Enemy");
    // The default mask leaves out layer 2 and still lets triggers through; kAllLayers adds the
    // third box.
    World().RaycastAll({0, 0}, {1, 0}, 10, rg::PhysicsWorld::kDefaultRaycastLayers, hits);
    EXPECT_THAT(Names(hits), ElementsAre("Wall", "Enemy"));
    World().RaycastAll({0, 0}, {1, 0}, 10, rg::PhysicsWorld::kAllLayers, hits);
    EXPECT_THAT(Names(hits), ElementsAre("Wall", "Enemy", "Ignored"));
    EXPECT_EQ(World().RaycastAll({0, 0}, {1, 0}, 10, 0, hits), 0);

    // The trigger is the sole collider on layer 9, so with triggers switched off a ray, an overlap
    // and a cast with this mask all come back empty.
    World().SetQueriesHitTriggers(false);
    EXPECT_FALSE(World().Raycast({0, 0}, {1, 0}, 10, enemyMask));
    EXPECT_EQ(World().OverlapCircle({4, 0}, 1, enemyMask), nullptr);
    EXPECT_FALSE(World().CircleCast({0, 0}, 0.2f, {1, 0}, 10, enemyMask));
}

// Triggers of their own and everything else are kept apart (and by layer) inside the world:
// a collider that changes layer or kind is found as it is now.
TEST_F(PhysicsQueryTest, CollidersThatChangeLayerOrKindAreFoundAsTheyAreNow) {
    runtime->GetLayers().SetName(9, "Foe");
    const uint32_t foe = 1u << 9, plain = 1u << 0, all = rg::PhysicsWorld::kAllLayers;
    rg::BoxCollider2D* enemy = Box("Enemy", {4, 0}, {1, 1}, 9, /*trigger=*/true);
    rg::BoxCollider2D* wall = Box("Wall", {2, 0}, {1, 1});
    std::vector<rg::RaycastHit2D> hits;
    // The two swap layers, so a world that still filed them under the old ones would give the
    // opposite names.
    wall->Object().SetLayer(9);
    enemy->Object().SetLayer(0);
    World().SyncTransforms();
    World().RaycastAll({0, 0}, {1, 0}, 10, foe, hits);
    EXPECT_THAT(Names(hits), ElementsAre("Wall"));
    World().RaycastAll({0, 0}, {1, 0}, 10, plain, hits);
    EXPECT_THAT(Names(hits), ElementsAre("Enemy"));

    // The enemy turns solid and the wall into a trigger.
    enemy->isTrigger = false;
    wall->isTrigger = true;
    World().SyncTransforms();
    // With triggers hidden the nearer wall no longer shows but the enemy does, so both changes of
    // kind have arrived.
    World().SetQueriesHitTriggers(false);
    World().RaycastAll({0, 0}, {1, 0}, 10, all, hits);
    EXPECT_THAT(Names(hits), ElementsAre("Enemy"));
    EXPECT_EQ(World().OverlapPoint({2, 0}, all), nullptr);
    EXPECT_EQ(World().OverlapPoint({4, 0}, all), enemy);
    World().SetQueriesHitTriggers(true);
    // The wall kept layer 9 and is a trigger now, so turning the switch back on is enough to find
    // it.
    EXPECT_EQ(World().OverlapBox({2, 0}, {0.5f, 0.5f}, 0, foe), wall);
    EXPECT_TRUE(World().CircleCast({0, 0}, 0.2f, {1, 0}, 10, foe));

    // Gone and back.
    enemy->SetEnabled(false);
    EXPECT_EQ(World().RaycastAll({0, 0}, {1, 0}, 10, plain, hits), 0);
    enemy->SetEnabled(true);
    EXPECT_EQ(World().RaycastAll({0, 0}, {1, 0}, 10, plain, hits), 1);
}

TEST_F(PhysicsQueryTest, RaysStartingInsideAColliderHitItAtDistanceZero) {
    Box("Around", {0, 0}, {2, 2});
    Box("Ahead", {5, 0}, {1, 1});
    auto hit = World().Raycast({0.5f, 0}, {1, 0}, 10, rg::PhysicsWorld::kAllLayers);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->Name(), "Around");
    // A start inside has no surface in front to measure to, so the hit carries distance 0, the
    // ray's origin as its point and the reverse of its direction as its normal.
    EXPECT_EQ(hit->distance, 0);
    EXPECT_EQ(hit->point, glm::vec2(0.5f, 0));
    EXPECT_EQ(hit->normal, glm::vec2(-1, 0));
    std::vector<rg::RaycastHit2D> hits;
    World().RaycastAll({0.5f, 0}, {1, 0}, 10, rg::PhysicsWorld::kAllLayers, hits);
    EXPECT_THAT(Names(hits), ElementsAre("Around", "Ahead"));

    // The ray now skips the box around its origin and goes on to the one ahead. The cast travels
    // just 0.1, too short to reach that one, so it finds nothing.
    World().SetQueriesStartInColliders(false);
    EXPECT_EQ(World().Raycast({0.5f, 0}, {1, 0}, 10, rg::PhysicsWorld::kAllLayers)->object->Name(), "Ahead");
    EXPECT_FALSE(World().CircleCast({0, 0}, 0.2f, {1, 0}, 0.1f, rg::PhysicsWorld::kAllLayers));
}

TEST_F(PhysicsQueryTest, OverlapsTestTheExactShapes) {
    Circle("Circle", {0, 0}, 1);
    Box("Box", {3, 0}, {1, 1});
    rg::SceneObject* turned = At("Diamond", {0, 3});
    turned->GetTransform().SetEulerAngles({0, 0, 45});
    turned->AddComponent<rg::BoxCollider2D>()->size = {1, 1};
    World().SyncTransforms();
    std::vector<rg::Collider*> found;
    const uint32_t all = rg::PhysicsWorld::kAllLayers;

    // In the second case (0.85, 0.85) lies 1.20 from the circle's centre, more than 1 + 0.15,
    // though the bounding boxes meet. In the last, the offsets 0.45 + 0.45 = 0.9 lie beyond the
    // diamond's edge, where they add up to 0.707, while an unturned box would reach 0.5 each way.
    struct Case {
        const char* what;
        glm::vec2 point;
        float radius;
        std::vector<std::string> expected;
    } circles[] = {
        {"inside the circle", {0.2f, 0}, 0.1f, {"Circle"}},
        {"between the boxes' corners and the circle: AABBs overlap, shapes do not",
         {0.85f, 0.85f},
         0.15f,
         {}},
        {"reaching both", {1.7f, 0}, 0.9f, {"Box", "Circle"}},
        {"diamond's corner is at 0.707", {0.6f, 3}, 0.12f, {"Diamond"}},
        {"beside the diamond where its unturned box would be", {0.45f, 3.45f}, 0.05f, {}},
    };
    // The single form must agree with the All form on whether anything is there. Which collider it
    // returns when two overlap is left open.
    for (const Case& c : circles) {
        World().OverlapCircleAll(c.point, c.radius, all, found);
        EXPECT_EQ(Names(found), c.expected) << c.what;
        EXPECT_EQ(World().OverlapCircle(c.point, c.radius, all) != nullptr, !c.expected.empty()) << c.what;
    }
    // A box query turned 45 degrees touches the circle only with its corner.
    EXPECT_EQ(World().OverlapBox({1.3f, 0}, {0.5f, 0.5f}, 0, all), nullptr);
    EXPECT_EQ(World().OverlapBox({1.3f, 0}, {0.5f, 0.5f}, 45, all)->Object().Name(), "Circle");
    // Spans x from -0.1 to 3.1, so it reaches into the circle and past the box's left side at 2.5.
    World().OverlapBoxAll({1.5f, 0}, {3.2f, 0.2f}, 0, all, found);
    EXPECT_THAT(Names(found), ElementsAre("Box", "Circle"));
    EXPECT_EQ(World().OverlapPoint({3.4f, 0.4f}, all)->Object().Name(), "Box");
    EXPECT_EQ(World().OverlapPoint({3.6f, 0}, all), nullptr);
}

TEST_F(PhysicsQueryTest, CastsReportTheFirstContactOfTheSweptShape) {
    Box("Wall", {5, 0}, {1, 4});
    Circle("Ball", {10, 0}, 1);
    const uint32_t all = rg::PhysicsWorld::kAllLayers;

    // The wall's face is at 4.5, so the circle's centre stops a radius earlier, at 4.0. point is
    // the contact on the wall, centroid the centre of the moving shape at that moment, and
    // fraction is 4 / 20 = 0.2.
    auto circle = World().CircleCast({0, 0}, 0.5f, {1, 0}, 20, all);
    ASSERT_TRUE(circle);
    EXPECT_EQ(circle->object->Name(), "Wall");
    EXPECT_NEAR(circle->distance, 4.0f, kEps);
    EXPECT_NEAR(circle->point.x, 4.5f, kEps);
    EXPECT_NEAR(circle->normal.x, -1, kEps);
    EXPECT_NEAR(circle->centroid.x, 4.0f, kEps);
    EXPECT_NEAR(circle->fraction, 0.2f, 1e-4f);

    // A box turned 45 degrees leads with its corner (0.707 ahead of its centre).
    auto box = World().BoxCast({0, 0}, {1, 1}, 45, {1, 0}, 20, all);
    ASSERT_TRUE(box);
    EXPECT_NEAR(box->distance, 4.5f - std::sqrt(0.5f), kEps);

    // Passing above the wall, the cast reaches the ball: its point is on the ball's surface.
    std::vector<rg::RaycastHit2D> hits;
    // At the wall's right edge, x 5.5, the path is still at y 6 - 2.75 = 3.25, and its circle
    // clears the wall's top at 2. At the ball the two centres are 0.5 + 1 = 1.5 apart.
    ASSERT_EQ(World().CircleCastAll({0, 6}, 0.5f, {1, -0.5f}, 20, all, hits), 1);
    EXPECT_EQ(hits[0].object->Name(), "Ball");
    EXPECT_NEAR(glm::length(hits[0].point - glm::vec2(10, 0)), 1, kEps);
    EXPECT_NEAR(glm::length(hits[0].centroid - glm::vec2(10, 0)), 1.5f, kEps);

    // The box leads its centre by 0.25, so it meets the ball's edge at x 9 after 8.75.
    EXPECT_EQ(World().BoxCastAll({0, 0}, {0.5f, 0.5f}, 0, {1, 0}, 20, all, hits), 2);
    EXPECT_THAT(Names(hits), ElementsAre("Wall", "Ball"));
    EXPECT_NEAR(hits[1].distance, 8.75f, kEps); // behind the wall: casts pass through
    // With no travel a cast is an overlap test that reports distance 0.
    auto still = World().BoxCast({4.6f, 1.9f}, {0.5f, 0.5f}, 0, {0, 0}, 0, all);
    ASSERT_TRUE(still);
    EXPECT_EQ(still->object->Name(), "Wall");
    EXPECT_EQ(still->distance, 0);
    EXPECT_FALSE(World().BoxCast({3, 0}, {0.5f, 0.5f}, 0, {1, 0}, 1.2f, all)); // stops 0.05 short
}

TEST_F(PhysicsQueryTest, ShapesFollowPositionRotationScaleAndMirroring) {
    rg::SceneObject* o = At("Body", {2, 0});
    auto* box = o->AddComponent<rg::BoxCollider2D>();
    box->size = {1, 1};
    box->offset = {1, 0.5f};
    World().SyncTransforms();
    const uint32_t all = rg::PhysicsWorld::kAllLayers;
    // The offset puts the centre at (3, 0.5), so the box covers x 2.5 to 3.5 and y 0 to 1.
    EXPECT_NE(World().OverlapPoint({3.2f, 0.7f}, all), nullptr);

    // Scale acts on offset and size alike: the centre goes to (4, 1) and the box covers x 3 to 5
    // and y 0 to 2.
    o->GetTransform().SetLocalScale({2, 2, 1});
    World().SyncTransforms();
    EXPECT_NE(World().OverlapPoint({4.9f, 1.9f}, all), nullptr);
    EXPECT_EQ(World().OverlapPoint({2.9f, 0.5f}, all), nullptr);

    // A half turn about y mirrors: the offset goes to the left, the height stays up.
    o->GetTransform().SetLocalScale({1, 1, 1});
    o->GetTransform().SetEulerAngles({0, 180, 0});
    World().SyncTransforms();
    // The centre is now at x 2 - 1 = 1, so the box covers x 0.5 to 1.5 and still y 0 to 1.
    EXPECT_NE(World().OverlapPoint({0.8f, 0.7f}, all), nullptr);
    EXPECT_EQ(World().OverlapPoint({3.2f, 0.7f}, all), nullptr);
    EXPECT_EQ(World().OverlapPoint({0.8f, -0.7f}, all), nullptr);
    rg::Bounds2D b = box->Bounds();
    EXPECT_NEAR(b.Min().x, 0.5f, kEps);
    EXPECT_NEAR(b.Max().y, 1.0f, kEps);
    EXPECT_NEAR(b.Size().x, 1, kEps);

    auto* circle = At("Circle", {0, -5})->AddComponent<rg::CircleCollider2D>();
    circle->GetTransform().SetLocalScale({1, 3, 1});
    EXPECT_NEAR(circle->Bounds().extents.x, 1.5f, kEps); // the larger axis scales the radius
}

TEST_F(PhysicsQueryTest, ConcavePolygonsAreHitOnlyWhereTheyHaveArea) {
    // A "U": the notch between x 1 and 2 above y 1 is empty.
    auto* u = At("U", {0, 0})->AddComponent<rg::PolygonCollider2D>();
    u->points = {{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}};
    World().SyncTransforms();
    const uint32_t all = rg::PhysicsWorld::kAllLayers;
    EXPECT_EQ(World().OverlapPoint({1.5f, 2}, all), nullptr);
    EXPECT_NE(World().OverlapPoint({0.5f, 2}, all), nullptr);
    EXPECT_NE(World().OverlapPoint({1.5f, 0.5f}, all), nullptr);
    // The ray drops into the notch and stops at its floor after 5 - 1 = 4. A shape filled out to
    // its convex hull would be hit at y 3, after 2.
    auto down = World().Raycast({1.5f, 5}, {0, -1}, 10, all);
    ASSERT_TRUE(down);
    EXPECT_NEAR(down->distance, 4, kEps);
    std::vector<rg::RaycastHit2D> hits;
    // The ray enters the left arm at x 0 and would enter the right one at x 2; the hit kept is the
    // first, 1 away from the start at x -1.
    EXPECT_EQ(World().RaycastAll({-1, 2}, {1, 0}, 10, all, hits), 1); // one hit per collider, the nearest
    EXPECT_NEAR(hits[0].distance, 1, kEps);
    EXPECT_NEAR(u->Bounds().Size().x, 3, kEps);
}

TEST_F(PhysicsQueryTest, BadShapesAndQueriesGiveNothingAndSayWhy) {
    auto* line = At("Line", {0, 0})->AddComponent<rg::PolygonCollider2D>();
    // Three points on one line enclose no area.
    line->points = {{0, 0}, {1, 0}, {2, 0}};
    World().SyncTransforms();
    EXPECT_TRUE(runtime->Log().Contains("Line: PolygonCollider2D has no shape"));
    auto* bow = At("Bow tie", {5, 0})->AddComponent<rg::PolygonCollider2D>();
    // The edges (0, 0)-(1, 1) and (1, 0)-(0, 1) cross, so the outline cuts through itself.
    bow->points = {{0, 0}, {1, 1}, {1, 0}, {0, 1}};
    World().SyncTransforms();
    EXPECT_TRUE(runtime->Log().Contains("Bow tie: PolygonCollider2D has no shape"));
    // Counted after both errors were logged; steps with the bad shapes still in place must not add
    // to it.
    const size_t errors = runtime->Log().CountAtLeast(rg::LogLevel::Error);
    Step(3);
    EXPECT_EQ(runtime->Log().CountAtLeast(rg::LogLevel::Error), errors); // said once, not every step
    // Fixed by code: the shape comes back.
    line->points = {{0, 0}, {1, 0}, {1, 1}};
    World().SyncTransforms();
    const uint32_t all = rg::PhysicsWorld::kAllLayers;
    // The point lies below the slope y = x, inside the new triangle.
    EXPECT_NE(World().OverlapPoint({0.9f, 0.2f}, all), nullptr);

    // This box stands in the way of the rays along y 5, so their misses come from the bad argument
    // and not from an empty path.
    Box("Box", {0, 5}, {1, 1});
    const float nan = std::nanf("");
    // A NaN in the origin, direction, range or radius gives an empty result, and so does a
    // negative range. An infinite range is allowed.
    EXPECT_FALSE(World().Raycast({nan, 0}, {1, 0}, 10, all));
    EXPECT_FALSE(World().Raycast({-3, 5}, {nan, 0}, 10, all));
    EXPECT_FALSE(World().Raycast({-3, 5}, {1, 0}, nan, all));
    EXPECT_EQ(World().OverlapCircle({0, 5}, nan, all), nullptr);
    EXPECT_TRUE(World().Raycast({-3, 5}, {1, 0}, rg::PhysicsWorld::kInfinity, all));
    EXPECT_FALSE(World().Raycast({-3, 5}, {1, 0}, -1, all));
    // A zero direction tests the origin only.
    EXPECT_TRUE(World().Raycast({0, 5}, {0, 0}, 10, all));
    EXPECT_FALSE(World().Raycast({-3, 5}, {0, 0}, 10, all));
}

TEST_F(PhysicsQueryTest, QueriesSeeEnabledCollidersAtOnceAndCodeMovesAfterTheStep) {
    const uint32_t all = rg::PhysicsWorld::kAllLayers;
    rg::BoxCollider2D* box = Box("Box", {0, 0}, {1, 1});
    EXPECT_NE(World().OverlapPoint({0, 0}, all), nullptr);
    // Moving a transform does not change the world by itself: queries find the box at its old
    // place until a step or SyncTransforms writes the move.
    box->GetTransform().SetPosition({5, 0, 0});
    EXPECT_NE(World().OverlapPoint({0, 0}, all), nullptr); // not yet written to the world
    Step();
    EXPECT_EQ(World().OverlapPoint({0, 0}, all), nullptr);
    EXPECT_NE(World().OverlapPoint({5, 0}, all), nullptr);
    box->size = {4, 1};
    box->GetTransform().SetPosition({0, 0, 0});
    World().SyncTransforms();
    // Size and position go over in one sync: 4 wide about x 0 reaches to 2, so 1.9 is inside.
    EXPECT_NE(World().OverlapPoint({1.9f, 0}, all), nullptr);

    box->SetEnabled(false);
    EXPECT_EQ(World().OverlapPoint({0, 0}, all), nullptr);
    box->SetEnabled(true);
    EXPECT_NE(World().OverlapPoint({0, 0}, all), nullptr);
    // Deactivating the object also acts at once and takes its collider out of the world, so the
    // count drops to 0.
    box->Object().SetActive(false);
    EXPECT_EQ(World().OverlapPoint({0, 0}, all), nullptr);
    EXPECT_EQ(World().ColliderCount(), 0u);
}

} // namespace
