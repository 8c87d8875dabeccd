#pragma once
#include <string>

#include "runtime/ui/selectable.hpp"
#include "runtime/ui/ui_event.hpp"

namespace rg {

class Input;
class Text;

// A one-line text field. A tap on it gives it the focus (and turns the platform's text
// input on); a press anywhere else, Return, or disabling it ends the editing. While it
// has the focus, typed text is added (control characters left out, at most
// `characterLimit` characters when that is above 0), Backspace removes the last
// character, and the text component shows the text with a blinking caret. The
// placeholder is shown while the text is empty. Its text is shown literally, tags and all.
class InputField final : public Selectable {
public:
    std::string text;
    Text* textComponent = nullptr;
    Graphic* placeholder = nullptr;
    int characterLimit = 0;
    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;

    const std::string& GetText() const { return text; }
    // Sets the text (cut to the character limit); calls the change listeners when it changed.
    void SetText(const std::string& t);
    bool IsFocused() const;
    void ActivateInputField();
    void DeactivateInputField();

    void OnCreate() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnPointerClick(const PointerEvent&) override;

    // Typing of this frame; called by UiEvents for the focused field.
    void ProcessTyping(const Input& input);

private:
    std::string Limited(std::string t) const;
};

} // namespace rg
