#include <string>

#include <nlohmann/json.hpp>

#include "runtime/input.hpp"
#include "runtime/input_script.hpp"
#include "runtime_fixture.hpp"

TEST_F(RuntimeTest, ScriptedInputGivesTouchPhases) {
    rg::Input& in = runtime->GetInput();
    in.FingerDown(0, {10, 20});
    in.BeginFrame();
    ASSERT_EQ(in.TouchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).phase, rg::TouchPhase::Began);
    in.BeginFrame();
    EXPECT_EQ(in.GetTouch(0).phase, rg::TouchPhase::Stationary);
    in.FingerMove(0, {15, 20});
    in.BeginFrame();
    EXPECT_EQ(in.GetTouch(0).phase, rg::TouchPhase::Moved);
    EXPECT_EQ(in.GetTouch(0).deltaPosition, glm::vec2(5, 0));
    in.FingerUp(0, {15, 20});
    in.BeginFrame();
    EXPECT_EQ(in.GetTouch(0).phase, rg::TouchPhase::Ended);
    in.BeginFrame();
    EXPECT_EQ(in.TouchCount(), 0);
    // A tap between two frames still shows as Began, then Ended.
    in.FingerDown(3, {1, 1});
    in.FingerUp(3, {1, 1});
    in.BeginFrame();
    EXPECT_EQ(in.GetTouch(0).phase, rg::TouchPhase::Began);
    in.BeginFrame();
    EXPECT_EQ(in.GetTouch(0).phase, rg::TouchPhase::Ended);
    // The left mouse button is finger 0, and keys have down / held / up.
    in.PointerMove({100, 100});
    in.PointerButton(0, true);
    in.KeyEvent(rg::Key::A, true);
    in.BeginFrame();
    EXPECT_TRUE(in.GetMouseButtonDown(0));
    EXPECT_EQ(in.GetTouch(0).fingerId, 0);
    EXPECT_TRUE(in.GetKeyDown(rg::Key::A));
    in.BeginFrame();
    EXPECT_FALSE(in.GetKeyDown(rg::Key::A));
    EXPECT_TRUE(in.GetKey(rg::Key::A));
    EXPECT_TRUE(in.GetMouseButton(0));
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
        const auto doc =
            nlohmann::json::parse(std::string(R"({"events": [{"frame": 1, "key": "B"}, )") + c.event + "]}");
        EXPECT_FALSE(script.Parse(doc, error)) << c.event;
        EXPECT_EQ(error.rfind(std::string("input script: event 1: ") + c.expected, 0), 0u) << error;
        EXPECT_EQ(script.Size(), 0u) << c.event;
    }
}
