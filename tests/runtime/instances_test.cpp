/*
 * Checks that a component which registers itself in OnCreate can be looked up through the current
 * runtime until it is destroyed, and that session data outlives it. Both belong to one runtime: a
 * second one hides them while it lives and starts with its own.
 */
#include <gtest/gtest.h>

#include "runtime_fixture.hpp"

namespace {

struct Manager final : rg::Component {
    void OnCreate() override { GetRuntime().GetInstances().Set(this); }
};
struct Flags {
    bool open = false;
};

} // namespace

using InstancesTest = RuntimeTest;

TEST_F(InstancesTest, AnInstanceIsForgottenWhenItIsDestroyedAndEachRunStartsFresh) {
    auto* first = Make("First")->AddComponent<Manager>();
    EXPECT_EQ(rg::CurrentInstance<Manager>(), first);
    rg::CurrentSession<Flags>().open = true;

    runtime->Destroy(&first->Object());
    Frames(1);
    EXPECT_EQ(rg::CurrentInstance<Manager>(), nullptr);
    EXPECT_TRUE(runtime->Session<Flags>().open);

    // A second runtime is the current one while it lives, with nothing of the first.
    {
        rg::RuntimeOptions o;
        o.memorySettings = true;
        rg::Runtime other(o);
        EXPECT_EQ(rg::Runtime::Current(), &other);
        EXPECT_FALSE(rg::CurrentSession<Flags>().open);
        auto* second = other.CreateObject("Second")->AddComponent<Manager>();
        EXPECT_EQ(rg::CurrentInstance<Manager>(), second);
    }
    // The end of the block destroyed the second runtime, so the first is current again: its flag
    // is still set, and its Manager is still gone.
    EXPECT_EQ(rg::Runtime::Current(), runtime.get());
    EXPECT_EQ(rg::CurrentInstance<Manager>(), nullptr);
    EXPECT_TRUE(rg::CurrentSession<Flags>().open);
}
