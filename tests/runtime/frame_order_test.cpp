/*
 * Pins the order in which a frame runs a component's callbacks and resumes its coroutines. The
 * component appends a word to a shared log at each of these points, and the test advances the
 * runtime frame by frame, comparing the whole log and clearing it, so that each comparison covers
 * only what happened since the last one. The log is reached through a global pointer that has to
 * be set before the component is added, because adding it already logs.
 */
#include <string>
#include <vector>

#include "runtime/field_traits.hpp"
#include "runtime_fixture.hpp"

namespace {

std::vector<std::string>* g_log = nullptr;

// Logs every callback and every kind of wait, to pin the frame order.
class Recorder : public rg::Component {
public:
    void OnCreate() override { Log("create"); }
    void OnEnable() override { Log("enable"); }
    void Start() override {
        Log("start");
        StartRoutine(Waits());
        // Finishes within the first frame, after LateUpdate, so its word appears in one comparison
        // only.
        StartRoutine(EndOfFrames());
    }
    void FixedUpdate() override { Log("fixed"); }
    void Update() override { Log("update"); }
    void LateUpdate() override { Log("late"); }
    void OnDisable() override { Log("disable"); }
    void OnDestroy() override { Log("destroy"); }

    rg::Routine Waits() {
        Log("routine first step");
        co_await rg::NextFrame();
        Log("after next frame");
        co_await rg::WaitSeconds(0.02f);
        Log("after seconds");
        co_await rg::WaitUntil([this] { return flag; });
        Log("after until");
    }
    rg::Routine EndOfFrames() {
        co_await rg::EndOfFrame();
        Log("end of frame");
    }
    void Log(const char* what) { g_log->push_back(what); }
    bool flag = false;
};

} // namespace

RG_REGISTER_TYPE(Recorder, "TestRecorder") {}

TEST_F(RuntimeTest, FrameOrderFollowsTheDesign) {
    std::vector<std::string> log;
    g_log = &log;
    auto* o = Make("R");
    auto* r = o->AddComponent<Recorder>();
    EXPECT_EQ(log, (std::vector<std::string>{"create", "enable"}));
    log.clear();

    Frames(1); // 1/60 s: no fixed step yet (0.0167 < 0.02)
    EXPECT_EQ(log,
              (std::vector<std::string>{"start", "routine first step", "update", "late", "end of frame"}));
    log.clear();

    Frames(1); // 2/60 s: one fixed step
    EXPECT_EQ(log, (std::vector<std::string>{"fixed", "update", "after next frame", "late"}));
    log.clear();

    Frames(1); // 0.02 s after the wait began (at 2/60) is 3.2/60: not yet
    EXPECT_EQ(log, (std::vector<std::string>{"fixed", "update", "late"}));
    log.clear();
    // This frame brings the clock to 4/60 s, the first one past 3.2/60, so the wait ends here.
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"fixed", "update", "after seconds", "late"}));
    log.clear();

    r->flag = true;
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"fixed", "update", "after until", "late"}));
    log.clear();

    // The callbacks run inside Destroy, with no further frame, and they still need g_log, which
    // points at a local of this test.
    runtime->Destroy(o);
    EXPECT_EQ(log, (std::vector<std::string>{"disable", "destroy"}));
    g_log = nullptr;
}
