#pragma once
#include "runtime/color.hpp"
#include "runtime/component.hpp"

namespace rg {
class Image;
class Transform;
} // namespace rg

namespace game {

// A coloured overlay that flashes over the level's UI canvas and fades out: it confirms that a
// power-up or the weapon's special ability was used. Instances come from the weapon manager's
// template through the pool and go back when they have faded.
class TouchButtonFeedback final : public rg::Component {
public:
    bool initialized = false;
    rg::Transform* parent = nullptr; // the canvas, tagged "Canvas"
    rg::Image* image = nullptr;
    bool onScreen = false;     // fading
    rg::Color defaultColor;    // the template's colour, taken on the first Initialize
    float timeOnScreen = 0.6f; // fade speed, alpha per game second

    // Flashes in `colour` (or the overlay's own colour); nothing outside a level.
    static void Call(rg::Runtime& runtime, rg::Color colour);
    static void Call(rg::Runtime& runtime);
    // Shows this instance in `colour`, fading at `fadeSpeed`.
    void Call(rg::Color colour, float fadeSpeed);
    void Initialize();
    void Remove();
    rg::Color DefaultColor() const { return defaultColor; }

    void Update() override;

private:
    static TouchButtonFeedback* Take(rg::Runtime& runtime);
};

} // namespace game
