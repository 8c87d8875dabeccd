#pragma once
#include <string>

#include "runtime/component.hpp"

namespace rg {
class Text;
class Transform;
} // namespace rg

namespace game {

// One alert card: its child "Contain" slides in, stays, and slides out; "Contain/Text" shows
// the message and "Contain/Cancel" sends the card out early.
class Alert final : public rg::Component {
public:
    rg::Transform* contain = nullptr;
    rg::Text* text = nullptr;
    float screenTimeDuration = 10;
    float transitionDuration = 1;
    float xOutPos = 0; // local x of "Contain" when fully out; it starts at -xOutPos
    bool initialized = false;
    bool movingOut = false;

    void SetAlert(const std::string& message, float screenTime, float transition);
    // Detaches the card and returns it to the pool.
    void Despawn();

private:
    rg::Routine SlideIn();
    rg::Routine SlideOut();
    void StepTowards(float targetX);
};

} // namespace game
