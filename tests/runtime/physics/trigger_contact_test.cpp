#include <map>
#include <utility>

#include <gmock/gmock.h>

#include "physics_fixture.hpp"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Writes "<object> <enter|stay|exit> <other object>" for every callback it receives, and
// counts callbacks that name a collider no longer in the simulation.
class TriggerLog : public rg::Component {
public:
    std::vector<std::string>* out = nullptr;
    int staleOthers = 0;
    void OnTriggerEnter(rg::Collider& o) override { Add("enter", o); }
    void OnTriggerStay(rg::Collider& o) override { Add("stay", o); }
    void OnTriggerExit(rg::Collider& o) override { Add("exit", o); }
    void Add(const char* what, rg::Collider& o) {
        if (std::string(what) != "exit" && !o.IsActiveAndEnabled()) ++staleOthers;
        out->push_back(Object().Name() + " " + what + " " + o.Object().Name());
    }
};

// On enter: disables its own collider (the portal), or deactivates / destroys the other
// side's object (an enemy killed by what it touched).
class OnEnterDo : public rg::Component {
public:
    enum class Action {
        DisableOwnCollider,
        DeactivateOther,
        DestroyOther
    } action = Action::DisableOwnCollider;
    void OnTriggerEnter(rg::Collider& o) override {
        switch (action) {
        case Action::DisableOwnCollider:
            Object().GetComponent<rg::Collider>()->SetEnabled(false);
            break;
        case Action::DeactivateOther:
            o.Object().SetActive(false);
            break;
        case Action::DestroyOther:
            GetRuntime().Destroy(&o.Object());
            break;
        }
    }
};

// Listens to enters only; the other callbacks stay Component's own.
class EnterCounter : public rg::Component {
public:
    int enters = 0;
    void OnTriggerEnter(rg::Collider&) override { ++enters; }
};
// Has no trigger callback at all (an enemy's sprite, its walking).
class Quiet : public rg::Component {};
// Overrides out of reach of the registration: still counts as listening.
class HiddenExit : public rg::Component {
protected:
    void OnTriggerExit(rg::Collider&) override {}
};
static_assert(rg::TriggerCallbacksOf<Quiet>() == 0);
static_assert(rg::TriggerCallbacksOf<EnterCounter>() == rg::kTriggerEnter);
static_assert(rg::TriggerCallbacksOf<HiddenExit>() == rg::kTriggerExit);
static_assert(rg::TriggerCallbacksOf<TriggerLog>() == rg::kAllTriggerCallbacks);

class TriggerContactTest : public PhysicsTest {
protected:
    rg::SceneObject* Logged(rg::Collider* c) {
        c->Object().AddComponent<TriggerLog>()->out = &log;
        return &c->Object();
    }
    std::vector<std::string> Take() { return std::exchange(log, {}); }
    // Enters minus exits per receiving object and other object, over the whole log.
    static std::map<std::string, int> Balance(const std::vector<std::string>& all) {
        std::map<std::string, int> open;
        for (const std::string& line : all) {
            size_t a = line.find(' '), b = line.find(' ', a + 1);
            std::string pair = line.substr(0, a) + "/" + line.substr(b + 1),
                        what = line.substr(a + 1, b - a - 1);
            if (what == "enter") ++open[pair];
            if (what == "exit") --open[pair];
            if (what == "stay" && open[pair] != 1) open[pair] += 100; // a stay outside enter..exit
        }
        return open;
    }
    std::vector<std::string> log;
};

TEST_F(TriggerContactTest, TwoObjectsMovedByCodeEnterStayAndExit) {
    struct Case {
        const char* what;
        bool aTrigger, bTrigger;
    } cases[] = {{"trigger meets solid", true, false},
                 {"trigger meets trigger", true, true},
                 {"solid meets trigger", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rg::SceneObject* a = Logged(Circle("A", {0, 0}, 0.5f, 0, c.aTrigger));
        rg::SceneObject* b = Logged(Box("B", {5, 0}, {1, 1}, 0, c.bTrigger));
        b->AddComponent<TriggerLog>()->out = &log; // every live component of a side hears it
        b->AddComponent<TriggerLog>()->out = &log;
        b->Components().back()->SetEnabled(false); // ...but not a disabled one
        Step();
        EXPECT_THAT(Take(), IsEmpty());

        b->GetTransform().SetPosition({0.9f, 0, 0});
        EXPECT_THAT(Take(), IsEmpty()); // delivered after the next step, not at the move
        Step();
        EXPECT_THAT(Take(), ElementsAre("A enter B", "B enter A", "B enter A"));
        Step();
        EXPECT_THAT(Take(), ElementsAre("A stay B", "B stay A", "B stay A"));
        b->GetTransform().SetPosition({1.1f, 0, 0}); // edges 0.5 and 0.6 apart
        Step();
        EXPECT_THAT(Take(), ElementsAre("A exit B", "B exit A", "B exit A"));
        Step();
        EXPECT_THAT(Take(), IsEmpty());
        runtime->Destroy(b); // b first, so that the next case's slots come in the same order
        runtime->Destroy(a);
    }
}

TEST_F(TriggerContactTest, DeactivatedObjectsEndTheirContactsAndActivatedOnesEnterAtTheNextStep) {
    rg::SceneObject* area = Logged(Box("Area", {0, 0}, {4, 4}, 0, true));
    rg::SceneObject* enemy = Logged(Circle("Enemy", {0, 0}, 0.5f));
    Step();
    EXPECT_THAT(Take(), ElementsAre("Area enter Enemy", "Enemy enter Area"));

    enemy->SetActive(false);
    Step();
    EXPECT_THAT(Take(), ElementsAre("Area exit Enemy")); // the inactive enemy hears nothing
    Step();
    EXPECT_THAT(Take(), IsEmpty());
    enemy->SetActive(true);
    Step();
    EXPECT_THAT(Take(), ElementsAre("Area enter Enemy", "Enemy enter Area"));

    // Despawned and spawned again elsewhere between two steps: one exit, no stale exit
    // for the respawned enemy, and a fresh enter where it lands.
    rg::SceneObject* other = Logged(Box("Other", {10, 0}, {2, 2}, 0, true));
    Step();
    Take();
    enemy->SetActive(false);
    enemy->GetTransform().SetPosition({10, 0, 0});
    enemy->SetActive(true);
    Step();
    EXPECT_THAT(Take(), ElementsAre("Area exit Enemy", "Enemy enter Other", "Other enter Enemy"));

    // Disabling only the collider ends the contact for both sides: the object is active.
    other->GetComponent<rg::Collider>()->SetEnabled(false);
    Step();
    EXPECT_THAT(Take(), ElementsAre("Enemy exit Other", "Other exit Enemy"));
    other->GetComponent<rg::Collider>()->SetEnabled(true);
    Step();
    EXPECT_THAT(Take(), ElementsAre("Enemy enter Other", "Other enter Enemy"));
    (void)area;
}

TEST_F(TriggerContactTest, ATeleportedObjectExitsItsOldPartnerAndEntersTheNewOneInOneStep) {
    rg::SceneObject* mover = Logged(Circle("Mover", {0, 0}, 0.5f, 0, true));
    Logged(Box("Old", {0, 0}, {1, 1}));
    Logged(Box("New", {20, 0}, {1, 1}));
    Step();
    EXPECT_THAT(Take(), ElementsAre("Mover enter Old", "Old enter Mover"));
    mover->GetTransform().SetPosition({20, 0, 0});
    Step();
    EXPECT_THAT(Take(),
                ElementsAre("Mover exit Old", "Old exit Mover", "Mover enter New", "New enter Mover"));

    // Moved with its parent, a child collider counts as moved too.
    rg::SceneObject* parent = At("Parent", {-20, 0});
    mover->GetTransform().SetParent(&parent->GetTransform(), false);
    mover->GetTransform().SetLocalPosition({0, 0, 0});
    Step();
    EXPECT_THAT(Take(), ElementsAre("Mover exit New", "New exit Mover"));
    parent->GetTransform().SetPosition({20, 0, 0});
    Step();
    EXPECT_THAT(Take(), ElementsAre("Mover enter New", "New enter Mover"));
}

TEST_F(TriggerContactTest, CallbacksThatDisableDeactivateOrDestroyLeaveEveryoneBalanced) {
    using Action = OnEnterDo::Action;
    for (Action action : {Action::DisableOwnCollider, Action::DeactivateOther, Action::DestroyOther}) {
        SCOPED_TRACE(int(action));
        // Three enemies reach the killer and a buff area (which ignore each other) in one step.
        runtime->GetLayers().SetCollides(11, 12, false);
        rg::SceneObject* killer = Logged(Box("Killer", {0, 0}, {6, 2}, 11, true));
        killer->AddComponent<OnEnterDo>()->action = action;
        rg::SceneObject* buff = Logged(Box("Buff", {0, 0}, {6, 2}, 12, true));
        std::vector<rg::SceneObject*> enemies;
        for (int i = 0; i < 3; ++i)
            enemies.push_back(Logged(Circle("E" + std::to_string(i), {float(i), 10}, 0.4f)));
        Step();
        for (rg::SceneObject* e : enemies)
            e->GetTransform().SetPosition({e->GetTransform().Position().x, 0, 0});
        Step(4);
        const bool enemiesDestroyed = action == Action::DestroyOther;
        if (enemiesDestroyed)
            EXPECT_EQ(runtime->FindByName("E2"), nullptr);
        else
            for (rg::SceneObject* e : enemies)
                if (e->ActiveInHierarchy()) e->GetTransform().SetPosition({0, 30, 0});
        Step(2);
        // The survivors heard an exit for every enter (destroyed or deactivated enemies
        // hear nothing once gone), and no stay outside them.
        for (auto& [pair, open] : Balance(log))
            if (pair[0] != 'E') {
                EXPECT_EQ(open, 0) << pair;
            }
        std::vector<TriggerLog*> logs;
        runtime->FindObjectsOfType(logs);
        for (TriggerLog* l : logs)
            EXPECT_EQ(l->staleOthers, 0) << l->Object().Name();
        if (action == Action::DisableOwnCollider) {
            // The first enemy spends the killer: it alone ever meets it.
            int killerEnters = 0;
            for (const std::string& line : log)
                killerEnters += line.rfind("Killer enter", 0) == 0;
            EXPECT_EQ(killerEnters, 1);
        }
        runtime->Destroy(killer);
        runtime->Destroy(buff);
        if (!enemiesDestroyed)
            for (rg::SceneObject* e : enemies)
                runtime->Destroy(e);
        log.clear();
    }
}

TEST_F(TriggerContactTest, DestroyingAnObjectSendsItsPartnersTheirExit) {
    Logged(Box("Area", {0, 0}, {4, 4}, 0, true));
    rg::SceneObject* enemy = Logged(Circle("Enemy", {0, 0}, 0.5f));
    Step();
    Take();
    runtime->Destroy(enemy); // outside a frame: at once
    EXPECT_THAT(Take(), ElementsAre("Area exit Enemy"));
    Step();
    EXPECT_THAT(Take(), IsEmpty());
}

TEST_F(TriggerContactTest, LayerTableAndSharedBodiesDecideWhichPairsTouch) {
    auto& layers = runtime->GetLayers();
    layers.SetCollides(9, 10, false);
    Logged(Box("Trigger9", {0, 0}, {2, 2}, 9, true));
    Logged(Box("Solid10", {0, 0}, {1, 1}, 10));
    // Colliders of one object never touch each other, nor those of one Rigidbody2D.
    rg::BoxCollider2D* own = Box("Pair", {10, 0}, {2, 2}, 0, true);
    own->Object().AddComponent<rg::CircleCollider2D>();
    own->Object().AddComponent<TriggerLog>()->out = &log;
    rg::SceneObject* body = At("Body", {20, 0});
    auto* rb = body->AddComponent<rg::Rigidbody2D>();
    rb->bodyType = rg::RigidbodyType2D::Kinematic;
    body->AddComponent<rg::BoxCollider2D>()->isTrigger = true;
    rg::SceneObject* child = At("Child", {20, 0});
    child->GetTransform().SetParent(&body->GetTransform());
    child->AddComponent<rg::CircleCollider2D>();
    child->AddComponent<TriggerLog>()->out = &log;
    World().SyncTransforms();
    Step(2);
    EXPECT_THAT(Take(), IsEmpty());

    layers.SetCollides(9, 10, true);
    Step();
    EXPECT_THAT(Take(), ElementsAre("Trigger9 enter Solid10", "Solid10 enter Trigger9"));
}

TEST_F(TriggerContactTest, OnlyPairsThatSomeoneListensToAreKept) {
    // A crowd of triggers that nobody listens to makes no contacts at all.
    std::vector<rg::SceneObject*> crowd;
    for (int i = 0; i < 10; ++i) {
        crowd.push_back(&Circle("C" + std::to_string(i), {0.01f * float(i), 0}, 0.5f, 0, true)->Object());
        crowd.back()->AddComponent<Quiet>();
    }
    Step(2);
    EXPECT_EQ(World().TriggerContactCount(), 0u);

    // One listener joins: its nine pairs exist from the next step, entered once each; no
    // stays are made for a side without OnTriggerStay.
    auto* counter = crowd[0]->AddComponent<EnterCounter>();
    Step();
    EXPECT_EQ(World().TriggerContactCount(), 9u);
    EXPECT_EQ(counter->enters, 9);
    Step(3);
    EXPECT_EQ(counter->enters, 9);

    // A second listener: its eight new pairs enter; the one with the first listener was
    // already in contact (as for any component added during a contact), and stays one pair.
    auto* second = crowd[1]->AddComponent<EnterCounter>();
    Step();
    EXPECT_EQ(World().TriggerContactCount(), 9u + 8u);
    EXPECT_EQ(second->enters, 8);
}

TEST_F(TriggerContactTest, ShippedLayerTableKeepsEnemiesApart) {
    auto& layers = runtime->GetLayers();
    const int enemy = layers.NameToLayer("Enemy");
    ASSERT_GE(enemy, 0);
    EXPECT_FALSE(layers.Collides(enemy, enemy));
    Logged(Box("Walker", {0, 0}, {1, 1}, enemy, true));
    Logged(Box("Buffed", {0.2f, 0}, {1, 1}, enemy, true));
    Step(2);
    EXPECT_THAT(Take(), IsEmpty());
    Logged(Box("Portal", {0.1f, 0}, {1, 1}, 0, true));
    Step();
    EXPECT_THAT(Take(), ElementsAre("Walker enter Portal", "Portal enter Walker", "Buffed enter Portal",
                                    "Portal enter Buffed"));
}

TEST_F(TriggerContactTest, AFallingBodyPassesThroughATriggerArea) {
    Logged(Box("Area", {0, -2}, {4, 1}, 0, true));
    rg::SceneObject* ball = At("Ball", {0, 0});
    ball->AddComponent<rg::Rigidbody2D>();
    ball->AddComponent<rg::CircleCollider2D>()->radius = 0.25f;
    ball->AddComponent<TriggerLog>()->out = &log;
    std::vector<std::string> seen;
    for (int i = 0; i < 60; ++i) {
        Step();
        for (const std::string& line : Take())
            if (line.find("stay") == std::string::npos) seen.push_back(line);
    }
    EXPECT_THAT(seen, ElementsAre("Area enter Ball", "Ball enter Area", "Area exit Ball", "Ball exit Area"));
    EXPECT_LT(ball->GetTransform().Position().y, -3);
}

} // namespace
