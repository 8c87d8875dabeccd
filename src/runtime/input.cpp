/*
 * Gathers device events between frames and turns them into a per-frame snapshot for the getters to
 * read. The event methods write only to the finger list and the pending flags; BeginFrame
 * publishes those and clears the one-shot ones, so a press shorter than a frame is still seen. The
 * pointer position is the exception, since it changes as soon as an event arrives. While the mouse
 * counts as a finger, its left button runs through the same finger functions as id 0.
 */
#include "runtime/input.hpp"

#include <algorithm>

namespace rg {
namespace {
const char* const kKeyNames[] = {
    "None", "A",    "B",     "C",  "D",    "E",     "F",      "G",      "H",         "I",      "J",   "K",
    "L",    "M",    "N",     "O",  "P",    "Q",     "R",      "S",      "T",         "U",      "V",   "W",
    "X",    "Y",    "Z",     "0",  "1",    "2",     "3",      "4",      "5",         "6",      "7",   "8",
    "9",    "Left", "Right", "Up", "Down", "Space", "Return", "Escape", "Backspace", "Delete", "Tab", "F1",
    "F2",   "F3",   "F4",    "F5", "F6",   "F7",    "F8",     "F9",     "F10",       "F11",    "F12"};
// The table is indexed by the numeric Key value, so a new key goes in at the same place in both
// lists; this assert compares only their lengths.
static_assert(sizeof(kKeyNames) / sizeof(kKeyNames[0]) == size_t(Key::Count));
} // namespace

Key KeyFromName(const std::string& name) {
    for (size_t i = 1; i < size_t(Key::Count); ++i)
        if (name == kKeyNames[i]) return Key(i);
    return Key::None;
}

const char* KeyName(Key key) {
    return size_t(key) < size_t(Key::Count) ? kKeyNames[size_t(key)] : "None";
}

Input::Finger* Input::FindFinger(int id) {
    // A lifted finger stays listed until its end is reported, so an id pressed again in the
    // meantime gets a second entry instead of reviving the first.
    for (auto& f : fingers_)
        if (f.id == id && f.down) return &f;
    return nullptr;
}

int Input::FirstTouchDown() const {
    // New fingers are appended and erasing keeps their order, so the first match is also the
    // earliest press.
    for (const Finger& f : fingers_)
        if (f.id > 0 && f.down) return f.id;
    return -1;
}

void Input::FingerDown(int id, glm::vec2 p) {
    if (Finger* f = FindFinger(id)) {
        // A second down for a finger that is still pressed counts as a move and does not begin a
        // new touch.
        f->position = p;
    } else {
        fingers_.push_back({id, p, p, true, true, false});
    }
    if (id > 0 && pointerFinger_ < 0) pointerFinger_ = id;
    if (id == pointerFinger_) pointer_ = p;
}

void Input::FingerMove(int id, glm::vec2 p) {
    Finger* f = FindFinger(id);
    if (!f) return;
    f->position = p;
    if (id == pointerFinger_) pointer_ = p;
}

// The pointer stays where the first touch lifted (a tap is read there); the next touch
// still down leads it from its next event on.
void Input::FingerUp(int id, glm::vec2 p) {
    Finger* f = FindFinger(id);
    if (!f) return;
    f->position = p;
    f->down = false;
    if (id != pointerFinger_) return;
    pointer_ = p;
    // The finger must already be marked as up here, or the search could return the very touch that
    // just ended.
    pointerFinger_ = FirstTouchDown();
}

void Input::PointerMove(glm::vec2 p) {
    pointer_ = p;
    if (mouseIsFinger_ && pendingHeld_[0]) FingerMove(0, p);
}

void Input::PointerButton(int button, bool down) {
    if (button < 0 || button > 2) return;
    size_t b = size_t(button);
    // Only a change of state sets an edge flag, so repeated down events while the button is held
    // do not count as new presses.
    if (down && !pendingHeld_[b]) pendingDown_[b] = true;
    if (!down && pendingHeld_[b]) pendingUp_[b] = true;
    pendingHeld_[b] = down;
    if (button == 0 && mouseIsFinger_) {
        if (down)
            FingerDown(0, pointer_);
        else
            FingerUp(0, pointer_);
    }
}

void Input::KeyEvent(Key key, bool down) {
    size_t k = size_t(key);
    if (k == 0 || k >= kKeys) return;
    if (down && !pendingKeyHeld_[k]) pendingKeyDown_[k] = true;
    if (!down && pendingKeyHeld_[k]) pendingKeyUp_[k] = true;
    pendingKeyHeld_[k] = down;
}

bool Input::AnyKeyDown() const {
    return std::any_of(keyDown_.begin(), keyDown_.end(), [](bool b) { return b; }) || buttonDown_[0] ||
           buttonDown_[1];
}

void Input::BeginFrame() {
    // Fingers that ended last frame are gone now.
    fingers_.erase(
        std::remove_if(fingers_.begin(), fingers_.end(), [](const Finger& f) { return f.endReported; }),
        fingers_.end());
    touches_.clear();
    for (auto& f : fingers_) {
        Touch t;
        t.fingerId = f.id;
        t.position = f.position;
        if (f.beganPending) {
            t.phase = TouchPhase::Began;
            t.deltaPosition = {0, 0};
            f.beganPending = false;
            // A press and release between two frames shows as Began now and Ended next frame.
        } else if (!f.down) {
            t.phase = TouchPhase::Ended;
            // The delta is measured from the position last reported, so several moves between two
            // frames add up to one.
            t.deltaPosition = f.position - f.lastReported;
            f.endReported = true;
        } else {
            t.deltaPosition = f.position - f.lastReported;
            t.phase = (t.deltaPosition == glm::vec2(0)) ? TouchPhase::Stationary : TouchPhase::Moved;
        }
        f.lastReported = f.position;
        touches_.push_back(t);
    }
    for (size_t b = 0; b < 3; ++b) {
        buttonDown_[b] = pendingDown_[b];
        buttonUp_[b] = pendingUp_[b];
        // With a press and release between two frames, pendingHeld_ is already false but
        // pendingDown_ is true, so down, held and up all read true for this one frame.
        buttonHeld_[b] = pendingHeld_[b] || pendingDown_[b];
        pendingDown_[b] = pendingUp_[b] = false;
    }
    for (size_t k = 0; k < kKeys; ++k) {
        keyDown_[k] = pendingKeyDown_[k];
        keyUp_[k] = pendingKeyUp_[k];
        keyHeld_[k] = pendingKeyHeld_[k] || pendingKeyDown_[k];
        pendingKeyDown_[k] = pendingKeyUp_[k] = false;
    }
    text_.clear();
    // Text that arrived while text input was off is thrown away by the clear below, not saved for
    // later.
    if (textInput_) text_.swap(pendingText_);
    pendingText_.clear();
    wheel_ = pendingWheel_;
    pendingWheel_ = 0;
}

} // namespace rg
