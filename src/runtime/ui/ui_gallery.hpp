#pragma once
#include <string>
#include <vector>

#include "runtime/component.hpp"

namespace rg {

class Button;
class Image;
class InputField;
class RectTransform;
class ScrollRect;
class Slider;
class Template;
class Text;
class Toggle;

// Drives the "UI Gallery" scene that shows every widget: fills its scroll view with
// `entryCount` entries taken from the object pool (children "Icon", "Label", "Price"),
// and makes the button, toggle, slider and text field write what they do into their labels.
class UiGallery final : public Component {
public:
    const Template* entryTemplate = nullptr;
    RectTransform* entryParent = nullptr;
    int entryCount = 30;
    ScrollRect* scroll = nullptr;
    Button* clickButton = nullptr;
    Text* clickLabel = nullptr;
    Toggle* toggle = nullptr;
    Text* toggleLabel = nullptr;
    Slider* slider = nullptr;
    Text* sliderLabel = nullptr;
    std::vector<Image*> fills; // follow the slider
    InputField* field = nullptr;
    Text* fieldEcho = nullptr;
    Text* formatsLabel = nullptr; // shows the number formats of the game's texts

    void Start() override;

private:
    void FillEntries();
    void ShowClicks();
    void ShowToggle();
    void ShowSlider();
    void ShowField();
    void ShowFormats();

    int clicks_ = 0;
    std::string lastEntry_;
};

} // namespace rg
