/*
 * Fills a scroll list with pooled entries and ties each widget's event to a Show method that
 * rebuilds a label from the current state. Start fills the list, adds the listeners and then calls
 * every Show method once, so the labels are right before the first event. The listeners ignore the
 * value they are passed and read the widget instead, which lets the same method serve both cases.
 * Missing widgets and labels are skipped.
 */
#include "runtime/ui/ui_gallery.hpp"

#include "runtime/field_traits.hpp"
#include "runtime/pool.hpp"
#include "runtime/render/sprite.hpp"
#include "runtime/runtime.hpp"
#include "runtime/template.hpp"
#include "runtime/text/color_text.hpp"
#include "runtime/text/number_format.hpp"
#include "runtime/ui/button.hpp"
#include "runtime/ui/image.hpp"
#include "runtime/ui/input_field.hpp"
#include "runtime/ui/rect_transform.hpp"
#include "runtime/ui/scroll_rect.hpp"
#include "runtime/ui/slider.hpp"
#include "runtime/ui/text.hpp"
#include "runtime/ui/toggle.hpp"

namespace rg {

RG_REGISTER_TYPE(UiGallery, "UiGallery") {
    type.Required("entryTemplate", &UiGallery::entryTemplate)
        .Required("entryParent", &UiGallery::entryParent)
        .Field("entryCount", &UiGallery::entryCount)
        .Field("scroll", &UiGallery::scroll)
        .Field("clickButton", &UiGallery::clickButton)
        .Field("clickLabel", &UiGallery::clickLabel)
        .Field("toggle", &UiGallery::toggle)
        .Field("toggleLabel", &UiGallery::toggleLabel)
        .Field("slider", &UiGallery::slider)
        .Field("sliderLabel", &UiGallery::sliderLabel)
        .Field("fills", &UiGallery::fills)
        .Field("field", &UiGallery::field)
        .Field("fieldEcho", &UiGallery::fieldEcho)
        .Field("formatsLabel", &UiGallery::formatsLabel);
}

namespace {
// Null when the child is missing or has no T, so an entry template may leave out any of the named
// children.
template <class T>
T* ChildComponent(SceneObject& o, const char* name) {
    SceneObject* child = o.FindChild(name);
    return child ? child->GetComponent<T>() : nullptr;
}
} // namespace

void UiGallery::Start() {
    FillEntries();
    // The listeners hold a bare `this`, so they are valid only while this component lives.
    if (clickButton)
        clickButton->onClick.AddListener([this] {
            ++clicks_;
            ShowClicks();
        });
    if (toggle) toggle->onValueChanged.AddListener([this](bool) { ShowToggle(); });
    if (slider) slider->onValueChanged.AddListener([this](float) { ShowSlider(); });
    if (field) field->onValueChanged.AddListener([this](const std::string&) { ShowField(); });
    ShowClicks();
    ShowToggle();
    ShowSlider();
    ShowField();
    ShowFormats();
}

void UiGallery::FillEntries() {
    if (!entryTemplate || !entryParent) return;
    Assets& assets = GetRuntime().GetAssets();
    for (int i = 0; i < entryCount; ++i) {
        SceneObject* entry = GetRuntime().GetPool().Spawn(*entryTemplate, {0, 0, 0}, {1, 0, 0, 0},
                                                          &entryParent->GetTransform());
        // Sets the local scale under the new parent to 1, whatever scale the spawned entry came
        // with.
        entry->GetTransform().SetLocalScale({1, 1, 1});
        const std::string name = "Item " + std::to_string(i + 1);
        if (Text* label = ChildComponent<Text>(*entry, "Label")) label->SetText(name);
        if (Text* price = ChildComponent<Text>(*entry, "Price")) {
            // The fourth entry (i = 3) costs 4 * 4 * 125 = 2000 and gets sprite 3; the fifth
            // starts again at sprite 0. The product fits a 32-bit int up to an entryCount of 4144.
            const int cost = (i + 1) * (i + 1) * 125;
            price->SetText(FormatNumber(cost, "#,#") + " <sprite=" + std::to_string(i % 4) + ">");
        }
        if (Image* icon = ChildComponent<Image>(*entry, "Icon"))
            icon->SetSprite(assets.Get<Sprite>("ui/icons#" + std::to_string(i % 4)));
        if (Button* b = entry->GetComponent<Button>()) {
            // A pooled entry may have been used before; a listener left from that use would run
            // beside the new one.
            b->onClick.RemoveAllListeners();
            // The name is captured by copy, because the local string is gone when the click comes.
            // A click on an entry changes lastEntry_ but does not add to clicks_.
            b->onClick.AddListener([this, name] {
                lastEntry_ = name;
                ShowClicks();
            });
        }
    }
    // Done after the loop, when all the entries are under their parent.
    if (scroll) scroll->ScrollToTop();
}

void UiGallery::ShowClicks() {
    if (!clickLabel) return;
    // One click gives "Clicked 1 time"; two clicks and then a press of the third entry give
    // "Clicked 2 times; last entry: Item 3".
    std::string t = "Clicked " + std::to_string(clicks_) + (clicks_ == 1 ? " time" : " times");
    if (!lastEntry_.empty()) t += "; last entry: " + lastEntry_;
    clickLabel->SetText(t);
}

void UiGallery::ShowToggle() {
    if (toggle && toggleLabel) toggleLabel->SetText(std::string("Music: ") + (toggle->IsOn() ? "off" : "on"));
}

void UiGallery::ShowSlider() {
    if (!slider) return;
    if (sliderLabel)
        sliderLabel->SetText("Aiming Sensitivity: " +
                             ColoredText(FormatNumber(slider->Value(), "N1"), Color::Green()));
    // The fills take the normalized value while the label shows the plain one, and they follow the
    // slider even without a label.
    for (Image* fill : fills)
        if (fill) fill->SetFillAmount(slider->NormalizedValue());
}

void UiGallery::ShowField() {
    if (!field || !fieldEcho) return;
    fieldEcho->SetText(field->text.empty() ? "Nothing typed yet." : "Hello, " + field->text + "!");
}

void UiGallery::ShowFormats() {
    if (!formatsLabel) return;
    formatsLabel->SetText("#,#: " + FormatNumber(12345, "#,#") + " and \"" + FormatNumber(0.4, "#,#") +
                          "\" (0.4)\n" + "#,#.##: " + FormatNumber(1234.567, "#,#.##") +
                          "   0.##: " + FormatNumber(0.5, "0.##") + "\nN1: " + FormatNumber(13.0f, "N1") +
                          "   general: " + FormatNumber(12.5f, ""));
}

} // namespace rg
