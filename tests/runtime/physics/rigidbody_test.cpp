/*
 * Runs rg::Rigidbody2D through the real physics step and compares the results with values worked
 * out by hand. Tests set up bodies and colliders, advance the world with Step in steps of 0.02 s,
 * then read the pose back from both the body and its Transform. They cover forces, kinematic
 * motion, layers, triggers that turn solid, moves made by code, deactivation, a bad mass and
 * loading from JSON. Expected numbers depend on the step length and on gravity of 9.81, so
 * changing either one breaks them.
 */
#include <nlohmann/json.hpp>

#include "physics_fixture.hpp"

namespace {

class RigidbodyTest : public PhysicsTest {
protected:
    // Adds no collider, so a body moves freely until the test gives it one. Fields set on the
    // returned pointer before the first Step still take effect in that step.
    rg::Rigidbody2D* Body(const std::string& name, glm::vec2 p, float gravityScale = 1) {
        auto* rb = At(name, p)->AddComponent<rg::Rigidbody2D>();
        rb->gravityScale = gravityScale;
        return rb;
    }
};

TEST_F(RigidbodyTest, GravityForcesImpulsesAndDragMoveDynamicBodies) {
    // Box2D integrates v += g·h, then x += v·h, each step of h = 0.02 s.
    rg::Rigidbody2D* falling = Body("Falling", {0, 0});
    rg::Rigidbody2D* half = Body("Half gravity", {5, 0}, 0.5f);
    rg::Rigidbody2D* pushed = Body("Pushed", {10, 0}, 0);
    pushed->mass = 2;
    rg::Rigidbody2D* kicked = Body("Kicked", {15, 0}, 0);
    kicked->mass = 2;
    rg::Rigidbody2D* dragged = Body("Dragged", {20, 0}, 0);
    dragged->drag = 1;
    dragged->SetVelocity({10, 0});

    pushed->AddForce({10, 0}); // acts over one step: 10 / 2 · 0.02
    kicked->AddForce({2, 0}, rg::ForceMode2D::Impulse);
    // An impulse changes the velocity at once, before any step: 2 / mass 2 = 1.
    EXPECT_FLOAT_EQ(kicked->Velocity().x, 1);
    Step();
    EXPECT_NEAR(pushed->Velocity().x, 0.1f, 1e-5f);
    // The new velocity already moves the body in the same step: 10 + 0.1 · 0.02 = 10.002.
    EXPECT_NEAR(pushed->GetTransform().Position().x, 10.002f, 1e-5f);
    // Drag divides the velocity by 1 + drag · h on each step, here 1 + 1 · 0.02.
    EXPECT_NEAR(dragged->Velocity().x, 10 / 1.02f, 1e-4f);
    // Together with the first step this makes 50 steps, one second of simulated time.
    Step(49);
    EXPECT_NEAR(falling->Velocity().y, -9.81f, 1e-3f);
    // After n steps the speed is n · g · h, so the distance is g · h² · (1 + 2 + ... + 50), with
    // h² = 0.0004 and the sum 1275: about 5.003 down.
    EXPECT_NEAR(falling->GetTransform().Position().y, -9.81f * 0.0004f * 1275, 1e-3f);
    EXPECT_NEAR(falling->Position().y, falling->GetTransform().Position().y, 1e-6f);
    EXPECT_NEAR(half->Velocity().y, -4.905f, 1e-3f);
    EXPECT_NEAR(pushed->Velocity().x, 0.1f, 1e-5f); // the force was not applied again
    EXPECT_EQ(pushed->Velocity().y, 0);
    // Without gravity or drag the kick's speed of 1 lasts the whole second: 15 + 1 = 16.
    EXPECT_NEAR(kicked->GetTransform().Position().x, 16, 1e-4f);
}

TEST_F(RigidbodyTest, KinematicBodiesMoveOnlyByVelocityAndMovePosition) {
    rg::Rigidbody2D* k = Body("Kinematic", {0, 0});
    k->bodyType = rg::RigidbodyType2D::Kinematic;
    Step();
    k->SetVelocity({1, 0});
    // A kinematic body must ignore this force; otherwise x and y below would both be far off.
    k->AddForce({100, 100});
    Step(50);
    EXPECT_NEAR(k->GetTransform().Position().x, 1, 1e-4f);
    EXPECT_NEAR(k->GetTransform().Position().y, 0, 1e-6f);
    // The first target is about 2.8 away from (1, 0), the second only about 0.7 from the first.
    // Both must arrive exactly within one step.
    for (glm::vec2 target : {glm::vec2(3, 2), glm::vec2(3.5f, 2.5f)}) { // a teleport, then a sweep
        k->MovePosition(target);
        Step();
        EXPECT_NEAR(k->Position().x, target.x, 1e-4f);
        EXPECT_NEAR(k->GetTransform().Position().y, target.y, 1e-4f);
        EXPECT_NEAR(k->Velocity().x, 1, 1e-5f); // as before the move
    }
    // 90 degrees a second for 50 steps of 0.02 s is a quarter turn.
    k->SetAngularVelocity(90);
    Step(50);
    EXPECT_NEAR(k->Rotation(), 90, 1e-2f);
    EXPECT_NEAR(k->GetTransform().EulerAngles().z, 90, 1e-2f);
}

TEST_F(RigidbodyTest, SolidContactsFollowTheLayerTable) {
    auto& layers = runtime->GetLayers();
    // One unit high and centred at y = -1, so its top is at -0.5. A ball of radius 0.5 at rest on
    // it has its centre at y = 0.
    Box("Ground", {0, -1}, {20, 1}, 10);
    for (bool collide : {true, false}) {
        layers.SetCollides(9, 10, collide);
        rg::Rigidbody2D* ball = Body(collide ? "Lands" : "Falls through", {0, 2});
        ball->Object().SetLayer(9);
        ball->Object().AddComponent<rg::CircleCollider2D>()->radius = 0.5f;
        Step(100);
        if (collide) {
            EXPECT_NEAR(ball->GetTransform().Position().y, 0, 0.05f);
            EXPECT_NEAR(ball->Velocity().y, 0, 0.1f);
        } else {
            // With nothing in the way, 100 steps of free fall from y = 2 end near -17.8, far below
            // the ground.
            EXPECT_LT(ball->GetTransform().Position().y, -3);
        }
        // Removes this pass's ball so that the next one falls on its own.
        runtime->Destroy(&ball->Object());
    }
}

// A ground that starts as a trigger (kept apart from what bodies hit) and turns solid is
// landed on; turned back into a trigger, it lets the ball through.
TEST_F(RigidbodyTest, ATriggerTurnedSolidStopsBodiesAndBackAgain) {
    rg::SceneObject* ground = At("Ground", {0, -1});
    // Kept inactive while it is set up, so the collider first goes live with isTrigger already
    // true.
    ground->SetActive(false);
    auto* box = ground->AddComponent<rg::BoxCollider2D>();
    box->size = {20, 1};
    box->isTrigger = true;
    ground->SetActive(true);
    // Lets a step run with the ground as a trigger, so the next line changes a live collider.
    Step();
    box->isTrigger = false;
    rg::Rigidbody2D* ball = Body("Ball", {0, 2});
    ball->Object().AddComponent<rg::CircleCollider2D>()->radius = 0.5f;
    Step(100);
    EXPECT_NEAR(ball->GetTransform().Position().y, 0, 0.05f);
    box->isTrigger = true;
    Step(100);
    // The ball rested at y = 0, so two more seconds without support take it well past -3.
    EXPECT_LT(ball->GetTransform().Position().y, -3);
}

TEST_F(RigidbodyTest, PoseIsWrittenBackAndCodeMovesTeleportKeepingVelocity) {
    rg::Rigidbody2D* rb = Body("Mirrored", {0, 0}, 0);
    rb->bodyType = rg::RigidbodyType2D::Kinematic;
    rg::Transform& t = rb->GetTransform();
    t.SetEulerAngles({0, 180, 0}); // facing left
    t.SetPosition({0, 0, 3});
    auto* child = At("Hand", {0, 0});
    child->GetTransform().SetParent(&t, false);
    child->GetTransform().SetLocalPosition({2, 0, 0}); // 2 ahead: x = -2 while mirrored
    child->AddComponent<rg::CircleCollider2D>()->radius = 0.25f;
    EXPECT_EQ(child->GetComponent<rg::Collider>()->AttachedRigidbody(), rb);
    rb->SetAngularVelocity(90);
    Step(50);
    // Turned a quarter counter-clockwise in the world and still mirrored; z is kept.
    EXPECT_NEAR(t.Right().x, 0, 1e-3f);
    // Mirrored, Right starts as (-1, 0); a quarter turn counter-clockwise takes it to (0, -1),
    // while Forward keeps pointing along -z.
    EXPECT_NEAR(t.Right().y, -1, 1e-3f);
    EXPECT_NEAR(t.Forward().z, -1, 1e-3f);
    EXPECT_EQ(t.Position().z, 3);
    const uint32_t all = rg::PhysicsWorld::kAllLayers;
    // The hand started at (-2, 0), and the same quarter turn brings it to (0, -2).
    EXPECT_NE(World().OverlapPoint({0, -2}, all), nullptr); // the hand moved with the body

    rg::Rigidbody2D* flying = Body("Flying", {0, 10}, 0);
    flying->SetVelocity({1, 0});
    Step();
    flying->GetTransform().SetPosition({-10, 10, 0});
    Step();
    // The step after the teleport starts from the new place and still uses the old velocity: -10 +
    // 1 · 0.02 = -9.98.
    EXPECT_NEAR(flying->GetTransform().Position().x, -9.98f, 1e-4f);
    EXPECT_NEAR(flying->Velocity().x, 1, 1e-5f);
}

TEST_F(RigidbodyTest, ADeactivatedBodyComesBackAtRest) {
    rg::Rigidbody2D* rb = Body("Arrow", {0, 0});
    rb->Object().AddComponent<rg::BoxCollider2D>();
    Step(10);
    EXPECT_LT(rb->Velocity().y, 0);
    rb->Object().SetActive(false);
    // The falling speed is dropped on deactivation, so it cannot return when the object is
    // activated again.
    EXPECT_EQ(rb->Velocity(), glm::vec2(0, 0));
    rb->SetVelocity({5, 0}); // a velocity given while inactive is the one it starts with
    rb->GetTransform().SetPosition({0, 0, 0});
    rb->Object().SetActive(true);
    EXPECT_EQ(rb->Velocity(), glm::vec2(5, 0));
    EXPECT_EQ(rb->Object().GetComponent<rg::Collider>()->AttachedRigidbody(), rb);
    Step();
    // One step at the given speed: 5 · 0.02 = 0.1.
    EXPECT_NEAR(rb->GetTransform().Position().x, 0.1f, 1e-5f);

    // Disabling only the body leaves its collider in the world, moved by code.
    rb->SetEnabled(false);
    EXPECT_EQ(rb->Object().GetComponent<rg::Collider>()->AttachedRigidbody(), nullptr);
    rb->GetTransform().SetPosition({7, 7, 0});
    Step();
    EXPECT_NE(World().OverlapPoint({7, 7}, rg::PhysicsWorld::kAllLayers), nullptr);
    // The collider was still found by the query above, yet no body remains in the world.
    EXPECT_EQ(World().BodyCount(), 0u);
}

TEST_F(RigidbodyTest, ABadMassIsReportedAndReplaced) {
    rg::Rigidbody2D* rb = Body("Weightless", {0, 0});
    rb->mass = 0;
    Step(50);
    EXPECT_TRUE(runtime->Log().Contains("Weightless: Rigidbody2D mass must be a positive number"));
    // Acceleration under gravity does not depend on mass, so the replaced value does not show
    // here; what matters is that the body still moves as a dynamic one.
    EXPECT_NEAR(rb->Velocity().y, -9.81f, 1e-3f); // falls like any body
    // Fifty steps ran with the bad mass, but it is reported once, not once per step.
    EXPECT_EQ(runtime->Log().CountAtLeast(rg::LogLevel::Error), 1u);
}

TEST_F(RigidbodyTest, ContentDeclaresBodiesAndColliders) {
    auto objects = nlohmann::json::parse(R"([{"name": "Nade", "layer": 0, "components": [
        {"type": "Rigidbody2D", "bodyType": 1, "mass": 2, "gravityScale": 0.5, "drag": 0.25},
        {"type": "BoxCollider2D", "size": [2, 1], "offset": [0, 1], "isTrigger": true},
        {"type": "CircleCollider2D", "radius": 2},
        {"type": "PolygonCollider2D", "points": [[0, 0], [1, 0], [0, 1]]}]}])");
    std::vector<rg::SceneObject*> roots;
    std::vector<std::string> errors;
    // An assert, because roots[0] is dereferenced right after it.
    ASSERT_TRUE(runtime->LoadObjects(objects, "nade.json", scene, roots, errors))
        << (errors.empty() ? "" : errors[0]);
    auto* rb = roots[0]->GetComponent<rg::Rigidbody2D>();
    EXPECT_EQ(rb->bodyType, rg::RigidbodyType2D::Kinematic);
    EXPECT_EQ(rb->mass, 2);
    EXPECT_EQ(rb->gravityScale, 0.5f);
    EXPECT_EQ(rb->drag, 0.25f);
    auto* box = roots[0]->GetComponent<rg::BoxCollider2D>();
    EXPECT_EQ(box->size, glm::vec2(2, 1));
    EXPECT_EQ(box->offset, glm::vec2(0, 1));
    EXPECT_TRUE(box->isTrigger);
    EXPECT_EQ(roots[0]->GetComponent<rg::CircleCollider2D>()->radius, 2);
    EXPECT_EQ(roots[0]->GetComponent<rg::PolygonCollider2D>()->points.size(), 3u);
    // All three colliders sit on one object and each is registered in the world separately.
    EXPECT_EQ(World().ColliderCount(), 3u);
    EXPECT_EQ(box->AttachedRigidbody(), rb);

    auto bad = nlohmann::json::parse(
        R"([{"name": "Bad", "components": [{"type": "CircleCollider2D", "radius": "big"}]}])");
    // Emptied so that errors[0] below can only come from the second load.
    roots.clear();
    errors.clear();
    EXPECT_FALSE(runtime->LoadObjects(bad, "bad.json", scene, roots, errors));
    ASSERT_FALSE(errors.empty());
    // The message must name the field that has the wrong type, so that an author can find it.
    EXPECT_NE(errors[0].find("radius"), std::string::npos) << errors[0];
}

} // namespace
