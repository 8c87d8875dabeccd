/*
 * Tests how templates become live objects, directly through Instantiate and through the pool that
 * reuses instances. MakeTemplate builds a small prototype tree whose components refer to each
 * other and to an object outside the tree, so a copy shows which references are remapped. The pool
 * tests then follow an instance through Spawn, Despawn and Spawn again, and through the unloading
 * of its scene.
 */
#include "runtime/field_traits.hpp"
#include "runtime/pool.hpp"
#include "runtime/template.hpp"
#include "runtime_fixture.hpp"

namespace {

// A component with authored fields, a reference inside its template, and run-time state.
class Pointer : public rg::Component {
public:
    float speed = 1;
    rg::SceneObject* target = nullptr;
    Pointer* peer = nullptr;
    int enables = 0; // state: counts OnEnable, kept across pool reuse
    void OnEnable() override { ++enables; }
};

} // namespace

// Authored values and references are registered as Field, run-time state as State. The tests
// expect fields to carry over into an instance, while enables counts only that instance's own
// activations.
RG_REGISTER_TYPE(Pointer, "TestPointer") {
    type.Field("speed", &Pointer::speed)
        .Field("target", &Pointer::target)
        .Field("peer", &Pointer::peer)
        .State("enables", &Pointer::enables);
}

class PoolTest : public RuntimeTest {
protected:
    // Root and child refer to each other's tree through target and peer, which a copy must
    // redirect to its own parts. The child's target is the object outside, which a copy must leave
    // as it is.
    const rg::Template& MakeTemplate() {
        auto* root = runtime->CreatePrototype("Enemy");
        auto* eye = runtime->CreatePrototype("Eye");
        eye->GetTransform().SetParent(&root->GetTransform(), false);
        eye->GetTransform().SetLocalPosition({0, 1, 0});
        auto* p = root->AddComponent<Pointer>();
        p->speed = 3;
        p->target = eye;
        p->peer = eye->AddComponent<Pointer>();
        p->peer->target = outside;
        // The template is handed over to the runtime's assets, so the returned reference outlives
        // this function.
        return *runtime->GetAssets().Add("templates/test_enemy.json", std::make_unique<rg::Template>(root));
    }
    void SetUp() override {
        // The base set-up comes first, because Make needs the runtime to be there.
        RuntimeTest::SetUp();
        outside = Make("Outside");
    }
    rg::SceneObject* outside = nullptr;
};

TEST_F(PoolTest, InstancesRemapInnerReferencesAndKeepOuterOnes) {
    const rg::Template& t = MakeTemplate();
    rg::SceneObject* a = runtime->Instantiate(t, {5, 0, 0}, rg::Transform::FromEuler({0, 0, 90}));
    auto* p = a->GetComponent<Pointer>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->speed, 3);
    EXPECT_EQ(p->target, a->FindChild("Eye"));
    EXPECT_EQ(p->peer, a->FindChild("Eye")->GetComponent<Pointer>());
    EXPECT_EQ(p->peer->target, outside);
    // The eye's local offset (0, 1) turned by 90 degrees becomes (-1, 0), so its world x is 5 - 1
    // = 4.
    EXPECT_NEAR(a->FindChild("Eye")->GetTransform().Position().x, 4.0f, 1e-5f);
    EXPECT_TRUE(a->ActiveInHierarchy());
    EXPECT_EQ(p->enables, 1);
    // The template itself is untouched and never live.
    EXPECT_FALSE(t.Root().ActiveInHierarchy());
    EXPECT_EQ(t.Root().GetComponent<Pointer>()->enables, 0);
}

TEST_F(PoolTest, SpawnReusesDespawnedInstancesAndKeepsTheirValues) {
    const rg::Template& t = MakeTemplate();
    rg::Pool& pool = runtime->GetPool();
    rg::SceneObject* a = pool.Spawn(t, {1, 2, 0});
    // Changed on the instance, not the template, to show below that reuse does not reset fields to
    // the template's values.
    a->GetComponent<Pointer>()->speed = 9;
    pool.Despawn(a);
    EXPECT_FALSE(a->ActiveSelf());
    EXPECT_EQ(pool.FreeCount(t), 1u);
    pool.Despawn(a); // twice is harmless
    EXPECT_EQ(pool.FreeCount(t), 1u);

    rg::SceneObject* b = pool.Spawn(t, {7, 8, 0});
    EXPECT_EQ(a, b);
    EXPECT_EQ(b->GetComponent<Pointer>()->speed, 9);   // value kept
    EXPECT_EQ(b->GetComponent<Pointer>()->enables, 2); // when-enabled code ran again
    EXPECT_EQ(b->GetTransform().Position(), glm::vec3(7, 8, 0));
    // The only free instance is in use again as b, so the pool has to make a new one.
    rg::SceneObject* c = pool.Spawn(t, {0, 0, 0});
    EXPECT_NE(c, b);

    // Objects not from the pool are only deactivated.
    pool.Despawn(outside);
    EXPECT_FALSE(outside->ActiveSelf());
    EXPECT_TRUE(runtime->Log().Contains("was not taken from the pool"));
}

TEST_F(PoolTest, PooledInstancesOfAnUnloadedSceneAreForgotten) {
    const rg::Template& t = MakeTemplate();
    rg::SceneObject* a = runtime->GetPool().Spawn(t, {0, 0, 0});
    runtime->GetPool().Despawn(a);
    runtime->UnloadScene(scene);
    // The fixture's scene is replaced, since the old one was just unloaded and the next Spawn
    // needs an active scene.
    scene = runtime->CreateScene("Next");
    runtime->SetActiveScene(scene);
    // The despawned instance went away with its scene; a leftover entry would make Spawn hand out
    // a destroyed object.
    EXPECT_EQ(runtime->GetPool().FreeCount(t), 0u);
    EXPECT_NE(runtime->GetPool().Spawn(t, {0, 0, 0}), nullptr);
}
