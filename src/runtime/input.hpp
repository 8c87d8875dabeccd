#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace rg {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    glm::vec2 position{0}; // pixels from the lower left corner of the screen
    glm::vec2 deltaPosition{0};
    TouchPhase phase = TouchPhase::Began;
};

// Keys the game and the window use; letters A..Z are contiguous.
enum class Key : uint16_t {
    None = 0,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Num0,
    Num1,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,
    Left,
    Right,
    Up,
    Down,
    Space,
    Return,
    Escape,
    Backspace,
    Delete,
    Tab,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Count
};
// "A", "Left", "F11"...; Key::None when unknown.
Key KeyFromName(const std::string& name);
const char* KeyName(Key key);

// The input state of one frame. Device events (from SDL or from a script) are fed
// between frames; BeginFrame turns them into this frame's touches, pointer and keys.
//
// Fingers: 0 is the mouse's left button (on a desktop), 1, 2, ... are real touches. On a
// phone there is no mouse, so the pointer's position follows the first real touch: the
// earliest of the fingers 1, 2, ... still down, up to the point where it lifts. That moves
// only the position: no button is pressed and no finger 0 appears.
class Input {
public:
    // --- events ---
    void FingerDown(int id, glm::vec2 position);
    void FingerMove(int id, glm::vec2 position);
    void FingerUp(int id, glm::vec2 position);
    void PointerMove(glm::vec2 position);
    // Button 0 is the left button: on a desktop it also drives finger 0.
    void PointerButton(int button, bool down);
    void KeyEvent(Key key, bool down);
    void TextEvent(const std::string& utf8) { pendingText_ += utf8; }
    void WheelEvent(float dy) { pendingWheel_ += dy; }
    void SetMouseIsFinger(bool on) { mouseIsFinger_ = on; }

    // Step 1 of the frame.
    void BeginFrame();

    // --- state of this frame ---
    int TouchCount() const { return int(touches_.size()); }
    const Touch& GetTouch(int i) const { return touches_[size_t(i)]; }
    const std::vector<Touch>& Touches() const { return touches_; }
    glm::vec2 PointerPosition() const { return pointer_; }
    bool GetMouseButtonDown(int b) const { return b >= 0 && b < 3 && buttonDown_[size_t(b)]; }
    bool GetMouseButton(int b) const { return b >= 0 && b < 3 && buttonHeld_[size_t(b)]; }
    bool GetMouseButtonUp(int b) const { return b >= 0 && b < 3 && buttonUp_[size_t(b)]; }
    bool GetKeyDown(Key k) const { return keyDown_[size_t(k)]; }
    bool GetKey(Key k) const { return keyHeld_[size_t(k)]; }
    bool GetKeyUp(Key k) const { return keyUp_[size_t(k)]; }
    const std::string& TextThisFrame() const { return text_; }
    float WheelThisFrame() const { return wheel_; }
    bool AnyKeyDown() const;

    // Text input is only collected while a text field has focus.
    void SetTextInputActive(bool on) { textInput_ = on; }
    bool TextInputActive() const { return textInput_; }

private:
    struct Finger {
        int id;
        glm::vec2 position;
        glm::vec2 lastReported;
        bool down;         // still pressed
        bool beganPending; // pressed since the last frame, Began not yet reported
        bool endReported;  // Ended has been reported; dropped at the next frame
    };
    Finger* FindFinger(int id);
    // The real touch (id 1 or more) pressed earliest of those still down; -1 without one.
    int FirstTouchDown() const;

    std::vector<Finger> fingers_;
    std::vector<Touch> touches_;
    glm::vec2 pointer_{0};
    int pointerFinger_ = -1; // the real touch the pointer follows; -1 for none
    std::array<bool, 3> buttonHeld_{}, buttonDown_{}, buttonUp_{}, pendingDown_{}, pendingUp_{},
        pendingHeld_{};
    static constexpr size_t kKeys = size_t(Key::Count);
    std::array<bool, kKeys> keyHeld_{}, keyDown_{}, keyUp_{}, pendingKeyDown_{}, pendingKeyUp_{},
        pendingKeyHeld_{};
    std::string pendingText_, text_;
    float pendingWheel_ = 0, wheel_ = 0;
    bool mouseIsFinger_ = true;
    bool textInput_ = false;
};

} // namespace rg
