/*
 * Pins down when the runtime calls a component's callbacks, advances its routines and frees
 * destroyed objects. The tests drive time through Frames, where 60 frames make one second, and
 * small components count callbacks or log steps for the checks. Activation callbacks and a
 * routine's first step run inside the call that causes them, while updates and later routine steps
 * come with the frames, so the expected counts depend on the exact order of calls and frames.
 */
#include <string>
#include <vector>

#include "runtime/field_traits.hpp"
#include "runtime_fixture.hpp"

namespace {

// Counts callbacks and runs a routine that ticks once per frame.
class Counter : public rg::Component {
public:
    // ticks counts routine steps apart from updates, so a test can see one stop while the other
    // goes on.
    int created = 0, enabled = 0, disabled = 0, started = 0, updates = 0, ticks = 0;
    void OnCreate() override { ++created; }
    void OnEnable() override { ++enabled; }
    void OnDisable() override { ++disabled; }
    void Start() override { ++started; }
    void Update() override { ++updates; }
    // Has no end of its own: it runs until it is stopped or its object goes inactive. ticks rises
    // before the wait, so StartRoutine alone already gives 1.
    rg::Routine Tick() {
        for (;;) {
            ++ticks;
            co_await rg::NextFrame();
        }
    }
};

} // namespace

RG_REGISTER_TYPE(Counter, "TestCounter") {}

TEST_F(RuntimeTest, DeactivatingAParentDisablesChildrenAndEndsTheirRoutines) {
    auto* parent = Make("Parent");
    auto* child = Make("Child");
    child->GetTransform().SetParent(&parent->GetTransform());
    auto* c = child->AddComponent<Counter>();
    c->StartRoutine(c->Tick());
    Frames(2);
    EXPECT_EQ(c->ticks, 3); // the first step ran inside StartRoutine
    EXPECT_EQ(runtime->Routines().CountOwnedBy(c), 1u);

    // The child keeps its own flag and is inactive through its parent. OnDisable and the end of
    // the routine both come inside SetActive, before another frame runs.
    parent->SetActive(false);
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_EQ(c->disabled, 1);
    EXPECT_EQ(runtime->Routines().CountOwnedBy(c), 0u);
    Frames(2);
    EXPECT_EQ(c->ticks, 3);
    EXPECT_EQ(c->updates, 2);

    // Starting a routine on an inactive object does nothing.
    EXPECT_FALSE(c->StartRoutine(c->Tick()).IsValid());

    parent->SetActive(true);
    EXPECT_EQ(c->enabled, 2);
    EXPECT_EQ(c->created, 1);
    EXPECT_EQ(c->started, 1); // Start runs once in a lifetime
}

TEST_F(RuntimeTest, DisablingAComponentKeepsItsRoutinesButStopsCallbacks) {
    auto* c = Make("A")->AddComponent<Counter>();
    c->StartRoutine(c->Tick());
    Frames(1);
    c->SetEnabled(false);
    EXPECT_EQ(c->disabled, 1);
    // ticks is 2 by now, one from StartRoutine and one from the frame. Three more frames make 5,
    // although Update is no longer called.
    Frames(3);
    EXPECT_EQ(c->updates, 1);
    EXPECT_EQ(c->ticks, 5);
    c->SetEnabled(true);
    EXPECT_EQ(c->enabled, 2);
}

TEST_F(RuntimeTest, ComponentOnInactiveObjectIsCreatedOnFirstActivation) {
    auto* o = Make("Late");
    o->SetActive(false);
    auto* c = o->AddComponent<Counter>();
    EXPECT_EQ(c->created, 0);
    Frames(1);
    EXPECT_EQ(c->started, 0);
    // OnCreate and OnEnable run inside SetActive. Start and the first Update have both run by the
    // end of the next frame.
    o->SetActive(true);
    EXPECT_EQ(c->created, 1);
    EXPECT_EQ(c->enabled, 1);
    Frames(1);
    EXPECT_EQ(c->started, 1);
    EXPECT_EQ(c->updates, 1);
}

TEST_F(RuntimeTest, RoutineStopByHandleAndRestart) {
    auto* c = Make("A")->AddComponent<Counter>();
    rg::RoutineHandle h = c->StartRoutine(c->Tick());
    EXPECT_TRUE(c->IsRunning(h));
    c->StopRoutine(h);
    EXPECT_FALSE(c->IsRunning(h));
    Frames(2);
    EXPECT_EQ(c->ticks, 1);
    // One tick from the first start, one from this one and two from the frames give 4. Had the old
    // handle stopped the new routine, ticks would have stayed at 2.
    rg::RoutineHandle again = c->StartRoutine(c->Tick());
    EXPECT_NE(h, again); // a reused slot gets a new generation
    c->StopRoutine(h);   // the stale handle does not stop the new routine
    Frames(2);
    EXPECT_EQ(c->ticks, 4);
    c->StopAllRoutines();
    EXPECT_EQ(runtime->Routines().LiveCount(), 0u);
}

namespace {
// Its routines log how far they have got, so a test can compare the order of steps across nested
// routines and waits. The log belongs to the component, so it can be read after the routines end.
class Waiter : public rg::Component {
public:
    std::vector<std::string> log;
    bool flag = false;
    rg::RoutineHandle other;
    rg::Routine Child() {
        log.push_back("child starts");
        co_await rg::WaitSeconds(0.05f);
        log.push_back("child ends");
    }
    // Goes through three kinds of wait in turn: a child routine, a condition and real time. The
    // child's wait counts game time and stands still at time scale 0; the last one does not.
    rg::Routine Parent() {
        log.push_back("parent starts");
        co_await Child();
        log.push_back("parent after child");
        // The lambda reads flag through this when the condition is checked, so a test can set it
        // later from outside.
        co_await rg::WaitWhile([this] { return !flag; });
        log.push_back("parent after while");
        co_await rg::WaitRealSeconds(0.1f);
        log.push_back("parent after real seconds");
    }
    rg::Routine StopsItself() {
        log.push_back("before stop");
        // Stopping from inside must not destroy the running coroutine at once, as the code up to
        // the next co_await still runs in its frame.
        StopAllRoutines();
        log.push_back("still runs until its next wait");
        co_await rg::NextFrame();
        log.push_back("never");
    }
    rg::Routine Immediate() {
        log.push_back("immediate");
        // co_return is what makes this body a coroutine, since it waits for nothing.
        co_return;
    }
    rg::Routine AwaitsFinishedChild() {
        co_await Immediate();
        log.push_back("no wait for a finished child");
    }
};
} // namespace

RG_REGISTER_TYPE(Waiter, "TestWaiter") {}

TEST_F(RuntimeTest, RoutinesWaitForChildrenConditionsAndRealTime) {
    auto* w = Make("W")->AddComponent<Waiter>();
    w->StartRoutine(w->Parent());
    // StartRoutine runs Parent on into Child and comes back at the child's timed wait, before any
    // frame has run.
    EXPECT_EQ(w->log, (std::vector<std::string>{"parent starts", "child starts"}));
    // The parent goes on in the same frame in which its child ends, so its line is already the
    // last.
    Frames(3); // 0.05 s
    EXPECT_EQ(w->log.back(), "parent after child");
    w->flag = true;
    Frames(1);
    EXPECT_EQ(w->log.back(), "parent after while");
    runtime->GetClock().SetTimeScale(0);
    // Game time stands still, yet six frames of 1/60 s make up the 0.1 s of real time.
    Frames(6);
    EXPECT_EQ(w->log.back(), "parent after real seconds");

    w->log.clear();
    w->StartRoutine(w->StopsItself());
    Frames(2);
    EXPECT_EQ(w->log, (std::vector<std::string>{"before stop", "still runs until its next wait"}));

    w->log.clear();
    w->StartRoutine(w->AwaitsFinishedChild());
    // No frame has run since StartRoutine: a child that finishes at once does not make its parent
    // wait for one.
    EXPECT_EQ(w->log, (std::vector<std::string>{"immediate", "no wait for a finished child"}));
    EXPECT_EQ(runtime->Routines().LiveCount(), 0u);
}

TEST_F(RuntimeTest, TimeScaleZeroStopsGameTimeFixedStepsAndGameWaits) {
    struct Fixed : rg::Component {
        int steps = 0;
        void FixedUpdate() override { ++steps; }
    };
    auto* f = Make("F")->AddComponent<Fixed>();
    auto* w = Make("W")->AddComponent<Waiter>();
    // One second of game time in fixed steps of 0.02 s gives 1 / 0.02 = 50 steps.
    Frames(60);
    EXPECT_NEAR(runtime->GetClock().Time(), 1.0, 1e-9);
    EXPECT_EQ(f->steps, 50);
    w->StartRoutine(w->Child());
    runtime->GetClock().SetTimeScale(0);
    // Two seconds pass in real time alone, so RealTime is 1 + 2 = 3. The child's 0.05 s wait uses
    // up none of them and still needs three frames once the scale is 1 again.
    Frames(120);
    EXPECT_NEAR(runtime->GetClock().Time(), 1.0, 1e-9);
    EXPECT_NEAR(runtime->GetClock().RealTime(), 3.0, 1e-9);
    EXPECT_EQ(runtime->GetClock().DeltaTime(), 0.0f);
    EXPECT_EQ(f->steps, 50);
    EXPECT_EQ(w->log.back(), "child starts");
    runtime->GetClock().SetTimeScale(1);
    Frames(3);
    EXPECT_EQ(w->log.back(), "child ends");
}

TEST_F(RuntimeTest, DestroyIsDeferredToTheEndOfTheFrame) {
    // A local class cannot use the function's ordinary locals, and a member would be gone with the
    // component, hence a static. It is set to 0 by hand so that a repeated run in one process
    // starts afresh.
    static int updates;
    updates = 0;
    struct SelfDestroyer : rg::Component {
        void Update() override {
            ++updates;
            GetRuntime().Destroy(&Object());
            // Still usable until the frame ends.
            Object().SetName("dying");
        }
    };
    auto* o = Make("X");
    o->AddComponent<SelfDestroyer>();
    Frames(2);
    EXPECT_EQ(updates, 1); // no second call, and no use after free under the sanitizers
    // Searched by the name given after Destroy; "X" would not be found even if the object had
    // stayed.
    EXPECT_EQ(runtime->FindByName("dying"), nullptr);
    EXPECT_TRUE(scene->Roots().empty());
}

TEST_F(RuntimeTest, LookupsByTagNameAndType) {
    auto* a = Make("A");
    auto* b = Make("B");
    b->SetTag("Enemy");
    auto* child = Make("Child");
    child->GetTransform().SetParent(&a->GetTransform());
    child->SetTag("Enemy");
    auto* inactive = Make("Inactive");
    inactive->GetTransform().SetParent(&a->GetTransform());
    inactive->SetActive(false);
    auto* c = inactive->AddComponent<Counter>();

    EXPECT_EQ(runtime->FindWithTag("Enemy"), child); // scene order, depth first
    EXPECT_EQ(a->FindChild("Inactive"), inactive);   // child lookups include inactive ones
    EXPECT_EQ(a->FindChild("Nope"), nullptr);
    EXPECT_EQ(a->GetComponentInChildren<Counter>(), nullptr);
    EXPECT_EQ(a->GetComponentInChildren<Counter>(true), c);
    // The search upwards begins at the object itself and finds the component although the object
    // is inactive.
    EXPECT_EQ(inactive->GetComponentInParent<Counter>(), c);
    std::vector<Counter*> live;
    runtime->FindObjectsOfType(live);
    EXPECT_TRUE(live.empty());
    inactive->SetActive(true);
    runtime->FindObjectsOfType(live);
    EXPECT_EQ(live.size(), 1u);
    EXPECT_EQ(inactive->Path(), "A/Inactive");
    EXPECT_EQ(inactive->GetTransform().SiblingIndex(), 1);
    inactive->GetTransform().SetAsFirstSibling();
    EXPECT_EQ(a->GetTransform().Child(0), &inactive->GetTransform());
}

namespace {
// Destroys its own object from its creation callback.
class Refuser : public rg::Component {
public:
    void OnCreate() override { GetRuntime().Destroy(&Object()); }
};
// Unloads its scene from Update, after something in that scene was queued for destroy.
class Unloader : public rg::Component {
public:
    rg::SceneObject* victim = nullptr;
    rg::Component* twice = nullptr;
    void Update() override {
        // twice is a component and victim a whole object, so both kinds of destroy, and a repeated
        // one, are pending when the scene goes.
        GetRuntime().Destroy(twice);
        GetRuntime().Destroy(twice);
        GetRuntime().Destroy(victim);
        GetRuntime().UnloadScene(Object().GetScene());
    }
};
} // namespace

RG_REGISTER_TYPE(Refuser, "TestRefuser") {}
RG_REGISTER_TYPE(Unloader, "TestUnloader") {}

// The callback runs inside AddComponent, so when that returns the object is gone, and neither o
// nor the returned component may be used.
TEST_F(RuntimeTest, DestroyFromACreationCallbackWaitsUntilTheCallbackIsOver) {
    auto* o = Make("Refused");
    o->AddComponent<Refuser>(); // outside a frame: the object goes once the callback returns
    EXPECT_EQ(runtime->FindByName("Refused"), nullptr);
    EXPECT_TRUE(scene->Roots().empty());
}

TEST_F(RuntimeTest, QueuedDestroysOfAnUnloadedSceneAreDropped) {
    auto* keeper = Make("Unloader");
    auto* u = keeper->AddComponent<Unloader>();
    // Both pointers must be set before a frame runs, since the first Update already destroys what
    // they point to.
    u->victim = Make("Victim");
    u->twice = Make("Holder")->AddComponent<Counter>();
    Frames(1); // under the sanitizers: no use of the freed objects at the end of the frame
    EXPECT_EQ(runtime->FindByName("Victim"), nullptr);
    EXPECT_EQ(runtime->FindScene("Test"), nullptr);
}
