#pragma once
#include <optional>

#include <glm/glm.hpp>

#include "autoplay/strategy.hpp"

namespace autoplay {

// What the tutorial's hints ask, done as a player would from what the screen shows: hold the
// finger on the aim circle, shoot the practice target that stands, tap the spot under the
// bobbing arrow, tap the button the pointing finger shows (the power-up, the special ability)
// and tap the end panels. Outside the tutorial it does nothing.
class TutorialLessons final : public Strategy {
public:
    void Look(rg::Runtime& runtime) override;
    void Decide(const View& view, double now, Plan& plan) override;
    std::optional<glm::vec2> TapWhilePaused(const View& view, double realNow) override;

private:
    struct Hints {
        bool inTutorial = false;
        std::optional<glm::vec2> aimCircle;     // screen
        std::optional<glm::vec2> target;        // world: the middle of the standing target
        std::optional<glm::vec2> indicator;     // world: the arrow over the spot to reach
        std::optional<glm::vec2> pointedButton; // screen: the button the finger points at
        std::optional<glm::vec2> panel;         // screen: the win or loss panel
    };
    std::optional<glm::vec2> PanelOrButton(double now);

    Hints hints_;
    double lastTap_ = -1e9;
};

} // namespace autoplay
