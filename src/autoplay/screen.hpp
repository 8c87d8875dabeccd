#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "runtime/ui/ui_tree.hpp"

namespace rg {
class Runtime;
class SceneObject;
} // namespace rg

namespace autoplay {

// A control a player can press: a button, a toggle or a text field that shows on a screen
// canvas, is not greyed out and is not covered by anything at its middle.
struct Control {
    std::string label;   // its texts as they read, without rich-text tags, joined by spaces
    std::string context; // the texts of what holds it (a list entry, a panel), the same way
    std::string name;    // the object's name, to tell apart icons without a text
    glm::vec2 at{0, 0};  // its middle, screen pixels from the lower left
    bool textField = false;
    rg::SceneObject* object = nullptr; // only to tell one control from another between frames
};

// A text that shows on a screen canvas.
struct ScreenText {
    std::string text; // without rich-text tags
    std::string rich; // as written, with the icons' tags ("12<sprite=0>")
    std::string name;
    glm::vec2 at{0, 0};
};

// What the UI of the screen shows this frame, as a player reads it.
struct Screen {
    std::vector<Control> controls; // top of the screen first
    std::vector<ScreenText> texts;

    // The first control whose label is exactly `label` (and whose context holds `context`).
    const Control* Find(std::string_view label, std::string_view context = {}) const;
    // The first control whose label starts with `prefix`.
    const Control* FindStarting(std::string_view prefix) const;
    const Control* FindNamed(std::string_view name) const;
    // Whether a text reads exactly `text`; the first text starting with `prefix`.
    bool Shows(std::string_view text) const;
    const ScreenText* TextStarting(std::string_view prefix) const;
    const ScreenText* TextNamed(std::string_view name) const;
};

// Drops "<...>" tags and trims the spaces at both ends.
std::string PlainText(std::string_view rich);
// The number at the start of a text such as "1,234<sprite=0>"; 0 without digits.
int LeadingNumber(std::string_view text);

// Reads the screen canvases into a Screen.
class ScreenReader {
public:
    void Read(rg::Runtime& runtime, Screen& screen);

private:
    std::vector<rg::UiHit> hits_;
};

} // namespace autoplay
