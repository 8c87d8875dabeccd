/*
 * Keeps the field's string, filters what goes into it and mirrors it into the text component.
 * Typed input and SetText both pass through Limited, and SetText tells the listeners only of real
 * changes. Focus is not stored here: UiEvents holds the one focused field, and this class asks it
 * or requests a change.
 */
#include "runtime/ui/input_field.hpp"

#include <cmath>

#include "runtime/field_traits.hpp"
#include "runtime/input.hpp"
#include "runtime/runtime.hpp"
#include "runtime/text/utf8.hpp"
#include "runtime/ui/text.hpp"
#include "runtime/ui/ui_events.hpp"

namespace rg {

RG_REGISTER_TYPE(InputField, "InputField") {
    type.Base<Selectable>()
        .Field("text", &InputField::text)
        .Field("textComponent", &InputField::textComponent)
        .Field("placeholder", &InputField::placeholder)
        .Field("characterLimit", &InputField::characterLimit);
}

std::string InputField::Limited(std::string t) const {
    t = SanitizeUtf8(t);
    std::erase(t, '\n');
    if (characterLimit > 0) {
        // Counts whole characters, not bytes, so the cut never splits a sequence: with limit 2,
        // "aéb" keeps 3 bytes, "aé". The text must be sanitized first for the sequence lengths to
        // hold.
        size_t count = 0, i = 0;
        while (i < t.size() && count < size_t(characterLimit)) {
            i += Utf8SequenceLength(t, i);
            ++count;
        }
        t.resize(i);
    }
    return t;
}

void InputField::SetText(const std::string& t) {
    std::string cleaned = Limited(t);
    // Comparing after the clean-up means that typing into a full field raises no event, and a
    // listener setting the same text again does not loop.
    if (cleaned == text) return;
    text = std::move(cleaned);
    if (textComponent) textComponent->SetText(text);
    onValueChanged.Invoke(text);
}

bool InputField::IsFocused() const {
    const auto* events = GetRuntime().FindService<UiEvents>();
    return events && events->FocusedField() == this;
}

void InputField::ActivateInputField() {
    if (IsInteractable()) GetRuntime().Service<UiEvents>().SetFocus(this);
}

void InputField::DeactivateInputField() {
    // The check keeps this field from taking the focus away from another one.
    if (IsFocused()) GetRuntime().Service<UiEvents>().SetFocus(nullptr);
}

void InputField::OnCreate() {
    Selectable::OnCreate();
    // What the player types is shown as typed, never read as tags.
    if (textComponent) textComponent->richText = false;
    text = Limited(text);
}

void InputField::OnDisable() {
    DeactivateInputField();
    if (textComponent) textComponent->SetCaretVisible(false);
    Selectable::OnDisable();
}

void InputField::LateUpdate() {
    Selectable::LateUpdate();
    if (textComponent) {
        textComponent->richText = false;
        // Catches writes made straight to the public text field, which skip SetText.
        if (textComponent->text != text) textComponent->SetText(text);
        const double t = GetRuntime().GetClock().RealTime();
        // Shown in the first half of each second: at 12.3 s yes, at 12.7 s no.
        textComponent->SetCaretVisible(IsFocused() && std::fmod(t, 1.0) < 0.5);
    }
    // If both pointers name the same component, switching it off would hide the typed text.
    if (placeholder && placeholder != textComponent) placeholder->SetEnabled(text.empty());
}

void InputField::OnPointerClick(const PointerEvent&) {
    ActivateInputField();
}

void InputField::ProcessTyping(const Input& input) {
    std::string next = text;
    if (!input.TextThisFrame().empty()) next = Limited(text + input.TextThisFrame());
    // Runs after the typed text is added, so with both in one frame Backspace removes the newest
    // character.
    if (input.GetKeyDown(Key::Backspace) && !next.empty()) next.erase(Utf8LastStart(next));
    SetText(next);
    if (input.GetKeyDown(Key::Return)) DeactivateInputField();
}

} // namespace rg
