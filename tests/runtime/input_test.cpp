/*
 * Checks the path from a JSON script to the input state that is read each frame. Parsing refuses a
 * script with a bad event and names that event in the error; accepted events are fed in by frame
 * number, and the touch phases, buttons and keys are compared frame by frame. The last test calls
 * the input directly, without a script, to follow which finger moves the pointer. Where the
 * runtime is used, events go in first and a frame runs before the state is read.
 */
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "runtime/input.hpp"
#include "runtime/input_script.hpp"
#include "runtime_fixture.hpp"

namespace {

// Searches by finger id, not by place in the list, and gives an empty optional when that finger is
// not among the current touches.
std::optional<rg::TouchPhase> PhaseOf(const rg::Input& in, int finger) {
    for (const rg::Touch& t : in.Touches())
        if (t.fingerId == finger) return t.phase;
    return std::nullopt;
}

TEST(InputScript, EveryFieldIsCheckedAndNamedWithItsEvent) {
    rg::InputScript good;
    std::string error;
    ASSERT_TRUE(good.Parse(nlohmann::json::parse(R"({"events": [
        {"frame": 10, "touch": "down", "id": 0, "x": 640, "y": 360},
        {"frame": 12, "touch": "move", "id": 0, "x": 700.5, "y": 360},
        {"frame": 20, "pointer": "down", "button": 0, "x": 100, "y": 100},
        {"frame": 21, "pointer": "up", "button": 1},
        {"frame": 30, "key": "A", "down": true}, {"frame": 31, "key": "A", "down": false},
        {"frame": 40, "text": "abc"}, {"frame": 50, "wheel": -1}]})"),
                           error))
        << error;
    EXPECT_EQ(good.Size(), 8u);

    struct Case {
        const char* event;
        const char* expected;
    };
    // Some values look valid until they are narrowed: 4294967296 is 2^32, which cut to 32 bits
    // would be finger 0, and 1e300 fits a double but not a float. Each expected text is only the
    // start of the message, so the later "frame" rows can be shorter than the first.
    const Case cases[] = {
        {R"({"frame": 0, "key": "A"})", R"(needs a "frame" number (1 or more; frames count from 1))"},
        {R"({"frame": 2.5, "key": "A"})", R"(needs a "frame" number)"},
        {R"({"frame": "3", "key": "A"})", R"(needs a "frame" number)"},
        {R"({"frame": 18446744073709551615, "key": "A"})", R"(needs a "frame" number)"},
        {R"({"frame": 1, "touch": "down", "id": "0"})", R"("id" is a whole number from 0 to 2147483647)"},
        {R"({"frame": 1, "touch": "down", "id": 4294967296})",
         R"("id" is a whole number from 0 to 2147483647)"},
        {R"({"frame": 1, "pointer": "down", "button": true})", R"("button" is a whole number from 0 to 2)"},
        {R"({"frame": 1, "key": "A", "down": "yes"})", R"("down" is true or false)"},
        {R"({"frame": 1, "touch": "up", "x": "left"})", R"("x" is a number)"},
        {R"({"frame": 1, "touch": "up", "y": 1e300})", R"("y" is out of range)"},
        {R"({"frame": 1, "wheel": "up"})", R"("wheel" is a number)"},
        {R"({"frame": 1, "text": 5})", R"("text" is a string)"},
        {R"({"frame": 1, "touch": "press"})", R"("touch" is "down", "move" or "up")"},
        {R"({"frame": 1, "key": 65})", R"("key" is the name of a key)"},
        {R"({"frame": 1, "key": "A", "touch": "down"})", "an event is only one of touch, pointer, key"},
        {R"({"frame": 1, "touch": "down", "button": 0})", R"("button" is not a field of a touch event)"},
        {R"({"frame": 1})", "expected one of touch, pointer, key, text, wheel"},
        {R"(7)", "expected an object"},
    };
    for (const Case& c : cases) {
        rg::InputScript script;
        // A valid event goes first, so the bad one has index 1, counting from 0. This shows that
        // the message names the right event and, with the size check below, that the good event is
        // not kept when a later one fails.
        const auto doc =
            nlohmann::json::parse(std::string(R"({"events": [{"frame": 1, "key": "B"}, )") + c.event + "]}");
        EXPECT_FALSE(script.Parse(doc, error)) << c.event;
        // Searching backwards from position 0 can only match at the very start, so a result of 0
        // means the message begins with this text.
        EXPECT_EQ(error.rfind(std::string("input script: event 1: ") + c.expected, 0), 0u) << error;
        EXPECT_EQ(script.Size(), 0u) << c.event;
    }
}
// One scripted run through every touch phase, a tap inside one frame, the left button as
// finger 0, and the down / held / up of a button and a key, frame by frame.
TEST_F(RuntimeTest, ScriptedInputGoesThroughEveryPhase) {
    rg::InputScript script;
    std::string error;
    // The list is not in frame order: the button press of frame 2 comes after the touch release of
    // frame 4, so events have to arrive by frame number and not by their place here.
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
    // Row i holds what is expected after frame i + 1. The button columns are for button 1 and the
    // key columns for Space. A press sets down and held together, and a release sets up alone:
    // button 1 is down and held in frame 2, only held in frame 3 and only up in frame 4.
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
        // Finger 3 is the only touch, so it is at index 0; its delta is (120, 60) minus (100, 50).
        if (f == 3) {
            EXPECT_EQ(in.GetTouch(0).position, glm::vec2(120, 60));
            EXPECT_EQ(in.GetTouch(0).deltaPosition, glm::vec2(20, 10));
        }
    }
    // This is still the state of frame 8, as no frame has run since. The table watches button 1
    // only, so the left button is checked here.
    EXPECT_TRUE(in.GetMouseButtonDown(0));
    EXPECT_EQ(in.GetTouch(0).position, glm::vec2(300, 200));
}

// Without a mouse the pointer is where the first real touch is; fingers 1, 2, ... move it
// without pressing a button or making a finger 0.
TEST_F(RuntimeTest, ThePointerFollowsTheFirstRealTouch) {
    rg::Input& in = runtime->GetInput();
    struct Step {
        const char* what;
        char event; // d(own), m(ove), u(p), p(ointer move: the real mouse)
        int finger;
        glm::vec2 at;
        glm::vec2 pointer; // afterwards
    };
    // The rows build on each other, because one Input carries its state through them all, so their
    // order matters. Finger 2 takes the lead once finger 1 has lifted, and keeps it when finger 1
    // is pressed again at (5, 5), until finger 2 lifts itself.
    const Step steps[] = {
        {"the first touch leads", 'd', 1, {10, 20}, {10, 20}},
        {"a second finger does not", 'd', 2, {300, 40}, {10, 20}},
        {"nor do its moves", 'm', 2, {310, 50}, {10, 20}},
        {"the first one's do", 'm', 1, {15, 25}, {15, 25}},
        {"it stays where the first one lifts", 'u', 1, {16, 26}, {16, 26}},
        {"then the finger still down leads", 'm', 2, {320, 60}, {320, 60}},
        {"a finger pressed now does not", 'd', 1, {5, 5}, {320, 60}},
        {"a real mouse moves it too", 'p', 0, {70, 80}, {70, 80}},
        {"and the leading touch takes it back", 'm', 2, {330, 70}, {330, 70}},
        {"lifted, the other leads", 'u', 2, {330, 70}, {330, 70}},
        {"", 'm', 1, {6, 6}, {6, 6}},
        {"", 'u', 1, {7, 7}, {7, 7}},
        {"a touch on no touch leads", 'd', 3, {90, 90}, {90, 90}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        if (s.event == 'd') in.FingerDown(s.finger, s.at);
        if (s.event == 'm') in.FingerMove(s.finger, s.at);
        if (s.event == 'u') in.FingerUp(s.finger, s.at);
        if (s.event == 'p') in.PointerMove(s.at);
        Frames(1);
        EXPECT_EQ(in.PointerPosition(), s.pointer);
        EXPECT_FALSE(in.GetMouseButton(0) || in.GetMouseButtonDown(0) || in.GetMouseButtonUp(0));
        // The optional counts as true whenever finger 0 is listed, whatever its phase.
        EXPECT_FALSE(PhaseOf(in, 0)) << "no finger 0";
    }
    // Finger 3 is still down from the last row, and no event is fed for this frame.
    Frames(1);
    EXPECT_EQ(in.PointerPosition(), glm::vec2(90, 90)) << "held frames keep it";
}

} // namespace
