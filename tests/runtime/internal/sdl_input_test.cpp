/*
 * Feeds hand-built SDL events to an rg::SdlInput pump and reads the result back from the runtime's
 * rg::Input. Handle passes device events on to the input and returns a window action, so the tests
 * check both the input after a frame and the returned value. Events are fed first, then Frames(1)
 * runs and the checks read that frame's touches, keys, text and pointer. One pump serves a whole
 * test, because finger ids carry over from one event to the next.
 */
#include <gtest/gtest.h>

#include "runtime/internal/sdl_input.hpp"
#include "runtime_fixture.hpp"

namespace {

// A missing finger is recorded as a failure without ending the test. Canceled is a phase that no
// check here expects, so the caller's comparison fails too.
rg::TouchPhase PhaseOf(const rg::Input& in, int finger) {
    for (const rg::Touch& t : in.Touches())
        if (t.fingerId == finger) return t.phase;
    ADD_FAILURE() << "no finger " << finger;
    return rg::TouchPhase::Canceled;
}

// button is written for button events alone, so the 0 passed with a motion event has no effect.
// SDL_TOUCH_MOUSEID as which marks a mouse event that SDL made out of a touch.
SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.which = which;
    } else {
        e.button.x = x;
        e.button.y = y;
        e.button.button = button;
        e.button.which = which;
    }
    return e;
}

// x and y are fractions of the window from 0 to 1, with y growing downwards, not window
// coordinates as in Mouse.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event KeyOrText(Uint32 type, SDL_Keycode key, const char* text = "") {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    // The key and the text share the storage of the event union, so the text is written last. The
    // copy cuts a long text to fit and keeps its terminator.
    if (type == SDL_TEXTINPUT) SDL_strlcpy(e.text.text, text, sizeof e.text.text);
    return e;
}

// The pump on a window of 400x300 coordinates drawn at 800x600 pixels.
TEST_F(RuntimeTest, DeviceEventsBecomeTheSameInput) {
    rg::SdlInput pump;
    rg::Input& in = runtime->GetInput();
    const glm::ivec2 screen{800, 600}, window{400, 300};
    auto feed = [&](const SDL_Event& e) { return pump.Handle(e, in, screen, window); };

    // x 10 of 400 becomes pixel 20 of 800, and y 0 at the top becomes 600. Finger 77 lands at 0.5
    // * 800 = 400 and (1 - 0.25) * 600 = 450.
    feed(Mouse(SDL_MOUSEBUTTONDOWN, 10, 0));
    feed(Finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f));
    feed(Finger(SDL_FINGERDOWN, 78, 0.0f, 1.0f));
    feed(Mouse(SDL_MOUSEBUTTONDOWN, 200, 150, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)); // emulated: ignored
    Frames(1);
    ASSERT_EQ(in.TouchCount(), 3) << "the mouse's finger 0 and two real fingers, nothing twice";
    EXPECT_EQ(in.GetTouch(0).fingerId, 0);
    EXPECT_EQ(in.GetTouch(0).position, glm::vec2(20, 600)) << "scaled to pixels, y from the bottom";
    EXPECT_EQ(in.GetTouch(1).fingerId, 1);
    EXPECT_EQ(in.GetTouch(1).position, glm::vec2(400, 450));
    EXPECT_EQ(in.GetTouch(2).fingerId, 2);
    EXPECT_EQ(in.GetTouch(2).position, glm::vec2(0, 0));
    EXPECT_TRUE(in.GetMouseButtonDown(0));

    feed(Finger(SDL_FINGERUP, 77, 0.5f, 0.25f));
    feed(Mouse(SDL_MOUSEMOTION, 20, 10));
    Frames(1);
    EXPECT_EQ(PhaseOf(in, 1), rg::TouchPhase::Ended);
    EXPECT_EQ(PhaseOf(in, 0), rg::TouchPhase::Moved) << "dragging the mouse moves finger 0";
    // The mouse holds id 0 and finger 78, still down, holds 2. Finger 77 gave up id 1 in the frame
    // before, so 79 gets it.
    feed(Finger(SDL_FINGERDOWN, 79, 0.1f, 0.1f));
    Frames(1);
    EXPECT_EQ(PhaseOf(in, 1), rg::TouchPhase::Began) << "a new finger takes the lowest free id";

    feed(KeyOrText(SDL_TEXTINPUT, 0, "ab"));
    Frames(1);
    EXPECT_EQ(in.TextThisFrame(), "") << "no text without a focused field";
    in.SetTextInputActive(true);
    // The earlier text was dropped and not held back: the result is "ab", not "abab".
    feed(KeyOrText(SDL_TEXTINPUT, 0, "ab"));
    Frames(1);
    EXPECT_EQ(in.TextThisFrame(), "ab");

    EXPECT_EQ(feed(KeyOrText(SDL_KEYDOWN, SDLK_F11)), rg::WindowAction::ToggleFullscreen);
    EXPECT_EQ(feed(KeyOrText(SDL_KEYDOWN, SDLK_F12)), rg::WindowAction::Screenshot);
    EXPECT_EQ(feed(KeyOrText(SDL_KEYDOWN, SDLK_a)), rg::WindowAction::None);
    Frames(1);
    EXPECT_TRUE(in.GetKeyDown(rg::Key::A));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(feed(quit), rg::WindowAction::Quit);
    quit.type = SDL_APP_WILLENTERBACKGROUND;
    EXPECT_EQ(feed(quit), rg::WindowAction::EnterBackground);
}

// A phone: touches only. The pointer follows the first finger (what the player's UI checks
// read in held frames), and SDL's emulated mouse events, were any to come, change nothing.
TEST_F(RuntimeTest, OnAPhoneThePointerFollowsTheFirstFinger) {
    rg::SdlInput pump;
    rg::Input& in = runtime->GetInput();
    const glm::ivec2 screen{800, 600};
    auto feed = [&](const SDL_Event& e) { pump.Handle(e, in, screen, screen); };

    feed(Finger(SDL_FINGERDOWN, 41, 0.5f, 0.25f));
    feed(Mouse(SDL_MOUSEMOTION, 700, 500, 0, SDL_TOUCH_MOUSEID));
    feed(Mouse(SDL_MOUSEBUTTONDOWN, 700, 500, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
    Frames(1);
    EXPECT_EQ(in.PointerPosition(), glm::vec2(400, 450));
    ASSERT_EQ(in.TouchCount(), 1);
    // A real finger starts at id 1 even when no mouse is in use, since 0 stays the mouse's.
    EXPECT_EQ(in.GetTouch(0).fingerId, 1);
    EXPECT_FALSE(in.GetMouseButton(0));

    // Finger 42 lands at (80, 540) while 41 moves to (200, 300), so the pointer's value tells
    // which of them leads.
    feed(Finger(SDL_FINGERDOWN, 42, 0.1f, 0.1f));
    feed(Finger(SDL_FINGERMOTION, 41, 0.25f, 0.5f));
    Frames(1);
    EXPECT_EQ(in.PointerPosition(), glm::vec2(200, 300)) << "the first finger leads, not the second";
    Frames(1);
    EXPECT_EQ(in.PointerPosition(), glm::vec2(200, 300)) << "and stays in a held frame";
    feed(Finger(SDL_FINGERUP, 41, 0.25f, 0.5f));
    feed(Finger(SDL_FINGERMOTION, 42, 0.75f, 0.5f));
    Frames(1);
    EXPECT_EQ(in.PointerPosition(), glm::vec2(600, 300)) << "then the finger still down";
    EXPECT_FALSE(in.GetMouseButtonUp(0));
}

} // namespace
