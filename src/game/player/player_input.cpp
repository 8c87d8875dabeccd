// The player controller's input queries. Each looks at this frame's touches (in the game's
// finger numbers) and, when no touch decides, at the pointer.
#include "game/player/player_controller.hpp"
#include "runtime/runtime.hpp"

namespace game {

// Holding accepts a touch in whatever phase it is, so it overlaps the other two: on the frame a
// finger lands both Down and Holding pass, and on the frame it ends both Up and Holding do.
bool PlayerController::Passes(const rg::Touch& t, InputStatus s) {
    switch (s) {
    case InputStatus::Down:
        return t.phase == rg::TouchPhase::Began;
    case InputStatus::Holding:
        return true;
    case InputStatus::Up:
        return t.phase == rg::TouchPhase::Ended;
    }
    return false;
}

// The width becomes a float before it is halved, so an odd width keeps its half pixel: 1125 gives
// 562.5.
float PlayerController::Middle() const {
    return float(GetRuntime().ScreenSize().x) / 2;
}

namespace {
bool PointerButton(const rg::Input& input, InputStatus s, int button) {
    switch (s) {
    case InputStatus::Down:
        return input.GetMouseButtonDown(button);
    case InputStatus::Holding:
        return input.GetMouseButton(button);
    case InputStatus::Up:
        return input.GetMouseButtonUp(button);
    }
    return false;
}
} // namespace

// The finger number doubles as the mouse button number once no touch matches. That fallback is
// also reached while other fingers are down, or when this finger is in a different phase.
bool PlayerController::FingerTouchInput(InputStatus s, int fingerIndex) const {
    for (const rg::Touch& t : touches)
        if (t.fingerId == fingerIndex && Passes(t, s)) return true;
    return PointerButton(GetRuntime().GetInput(), s, fingerIndex);
}

glm::vec2 PlayerController::GetFirstFingerPos(InputStatus s, int fingerIndex) const {
    for (const rg::Touch& t : touches)
        if (t.fingerId == fingerIndex && Passes(t, s)) return t.position;
    return GetRuntime().GetInput().PointerPosition();
}

// The front touch alone decides: while it is held, a second finger landing does not answer Down.
// The pointer button is asked only when there are no touches at all.
bool PlayerController::GetInputShotFullScreen(InputStatus s) const {
    if (!touches.empty()) return Passes(touches.front(), s);
    return PointerButton(GetRuntime().GetInput(), s, 1);
}

glm::vec2 PlayerController::GetInputShotPosFullScreen(InputStatus s) const {
    for (const rg::Touch& t : touches)
        if (Passes(t, s)) return t.position;
    return GetRuntime().GetInput().PointerPosition();
}

// Besides answering, this records the aiming finger, which GetInputAimFullScreen and
// GetInputShotHalfScreen then rely on. The first touch right of the middle is recorded even when
// its phase fails the test, and later touches are not looked at. With none there, aimIndex keeps
// its old value.
bool PlayerController::GetInputAimHalfScreen(InputStatus s) {
    const float middle = Middle();
    for (const rg::Touch& t : touches)
        if (t.position.x - middle > 0) {
            aimIndex = t.fingerId;
            return Passes(t, s);
        }
    return false;
}

glm::vec2 PlayerController::GetInputAimPos(InputStatus s) const {
    const float middle = Middle();
    for (const rg::Touch& t : touches)
        if (t.position.x - middle > 0 && Passes(t, s)) return t.position;
    return GetRuntime().GetInput().PointerPosition();
}

// Follows the recorded finger by number and not by place, so a drag that crosses the middle line
// still counts as aiming.
bool PlayerController::GetInputAimFullScreen(InputStatus s) const {
    for (const rg::Touch& t : touches)
        if (t.fingerId == aimIndex) return Passes(t, s);
    return false;
}

// A touch on the middle line counts for the firing half here, but not for its position below.
bool PlayerController::GetInputShotHalfScreen(InputStatus s) const {
    const float middle = Middle();
    // Leaving out aimIndex keeps an aiming finger that has slid into the left half from firing as
    // well.
    for (const rg::Touch& t : touches)
        if (t.position.x - middle <= 0 && t.fingerId != aimIndex) return Passes(t, s);
    return false;
}

glm::vec2 PlayerController::GetInputShotPosHalfScreen(InputStatus s) const {
    const float middle = Middle();
    for (const rg::Touch& t : touches)
        if (t.position.x - middle < 0 && Passes(t, s)) return t.position;
    return GetRuntime().GetInput().PointerPosition();
}

} // namespace game
