#include <optional>

#include "runtime/input.hpp"
#include "runtime/input_script.hpp"
#include "runtime_fixture.hpp"

namespace {

std::optional<rg::TouchPhase> PhaseOf(const rg::Input& in, int finger) {
    for (const rg::Touch& t : in.Touches())
        if (t.fingerId == finger) return t.phase;
    return std::nullopt;
}

// One scripted run through every touch phase, a tap inside one frame, the left button as
// finger 0, and the down / held / up of a button and a key, frame by frame.
TEST_F(RuntimeTest, ScriptedInputGoesThroughEveryPhase) {
    rg::InputScript script;
    std::string error;
    ASSERT_TRUE(script.Parse(nlohmann::json::parse(R"({"events": [
        {"frame": 1, "touch": "down", "id": 3, "x": 100, "y": 50},
        {"frame": 3, "touch": "move", "id": 3, "x": 120, "y": 60},
        {"frame": 4, "touch": "up", "id": 3, "x": 120, "y": 60},
        {"frame": 2, "pointer": "down", "button": 1, "x": 5, "y": 6},
        {"frame": 4, "pointer": "up", "button": 1, "x": 5, "y": 6},
        {"frame": 2, "key": "Space", "down": true},
        {"frame": 3, "key": "Space", "down": false},
        {"frame": 6, "touch": "down", "id": 5, "x": 1, "y": 1},
        {"frame": 6, "touch": "up", "id": 5, "x": 1, "y": 1},
        {"frame": 8, "pointer": "down", "button": 0, "x": 300, "y": 200}
    ]})"),
                             error))
        << error;
    using P = rg::TouchPhase;
    struct Expect {
        int finger;
        std::optional<P> phase;
        bool buttonDown, buttonHeld, buttonUp, keyDown, keyHeld, keyUp;
    } frames[] = {
        {3, P::Began, false, false, false, false, false, false},
        {3, P::Stationary, true, true, false, true, true, false},
        {3, P::Moved, false, true, false, false, false, true},
        {3, P::Ended, false, false, true, false, false, false},
        {3, std::nullopt, false, false, false, false, false, false}, // gone the frame after
        {5, P::Began, false, false, false, false, false, false},     // down and up in one frame
        {5, P::Ended, false, false, false, false, false, false},
        {0, P::Began, false, false, false, false, false, false}, // the left button is finger 0
    };
    rg::Input& in = runtime->GetInput();
    for (uint64_t f = 1; f <= std::size(frames); ++f) {
        SCOPED_TRACE("frame " + std::to_string(f));
        script.Feed(in, f);
        Frames(1);
        const Expect& e = frames[f - 1];
        EXPECT_EQ(PhaseOf(in, e.finger), e.phase);
        EXPECT_EQ(in.GetMouseButtonDown(1), e.buttonDown);
        EXPECT_EQ(in.GetMouseButton(1), e.buttonHeld);
        EXPECT_EQ(in.GetMouseButtonUp(1), e.buttonUp);
        EXPECT_EQ(in.GetKeyDown(rg::Key::Space), e.keyDown);
        EXPECT_EQ(in.GetKey(rg::Key::Space), e.keyHeld);
        EXPECT_EQ(in.GetKeyUp(rg::Key::Space), e.keyUp);
        if (f == 3) {
            EXPECT_EQ(in.GetTouch(0).position, glm::vec2(120, 60));
            EXPECT_EQ(in.GetTouch(0).deltaPosition, glm::vec2(20, 10));
        }
    }
    EXPECT_TRUE(in.GetMouseButtonDown(0));
    EXPECT_EQ(in.GetTouch(0).position, glm::vec2(300, 200));
}

} // namespace
