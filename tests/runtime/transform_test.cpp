/*
 * Checks that a child's world pose is built from its parent's position, rotation and scale, that
 * re-parenting can keep that pose, and that Euler angles set in degrees read back in a normalised
 * form. Results are compared component by component within a small tolerance.
 */
#include <glm/gtc/epsilon.hpp>

#include "runtime_fixture.hpp"

namespace {
void expectNear(glm::vec3 a, glm::vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}
} // namespace

TEST_F(RuntimeTest, WorldPoseFollowsTheParentChain) {
    auto* parent = Make("P");
    auto* child = Make("C");
    parent->GetTransform().SetPosition({10, 0, 0});
    parent->GetTransform().SetEulerAngles({0, 0, 90});
    parent->GetTransform().SetLocalScale({2, 2, 1});
    child->GetTransform().SetParent(&parent->GetTransform(), false);
    child->GetTransform().SetLocalPosition({1, 0, 0});
    // The local point (1, 0, 0) is scaled by 2 to (2, 0, 0), turned 90 degrees to (0, 2, 0), then
    // moved by the parent's position to (10, 2, 0).
    expectNear(child->GetTransform().Position(), {10, 2, 0});
    expectNear(child->GetTransform().EulerAngles(), {0, 0, 90});
    expectNear(child->GetTransform().Right(), {0, 1, 0});
    expectNear(child->GetTransform().Up(), {-1, 0, 0});

    // Re-parenting keeps the world pose when asked.
    child->GetTransform().SetParent(nullptr, true);
    expectNear(child->GetTransform().Position(), {10, 2, 0});
    expectNear(child->GetTransform().LossyScale(), {2, 2, 1});
    child->GetTransform().SetParent(&parent->GetTransform(), true);
    expectNear(child->GetTransform().LocalPosition(), {1, 0, 0});
    expectNear(child->GetTransform().LocalScale(), {1, 1, 1});
}

TEST_F(RuntimeTest, EulerAnglesRoundTripInDegrees) {
    struct Case {
        // Angles are expected back from 0 up to but not including 360, so -30 returns as 330 and
        // 360 as 0.
        glm::vec3 in, out;
    } cases[] = {
        {{0, 0, 45}, {0, 0, 45}},     {{0, 180, 0}, {0, 180, 0}},   {{0, 0, -30}, {0, 0, 330}},
        {{0, 180, 30}, {0, 180, 30}}, {{10, 20, 30}, {10, 20, 30}}, {{0, 0, 360}, {0, 0, 0}},
    };
    auto* o = Make("O");
    for (const Case& c : cases) {
        o->GetTransform().SetEulerAngles(c.in);
        expectNear(o->GetTransform().EulerAngles(), c.out);
    }
    // A half turn about the vertical axis mirrors the right axis.
    o->GetTransform().SetEulerAngles({0, 180, 0});
    expectNear(o->GetTransform().Right(), {-1, 0, 0});
}
