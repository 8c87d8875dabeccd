#pragma once
#include <glm/glm.hpp>

#include "runtime/component.hpp"

namespace game {

// The icon that flies out of an opened box onto the power-up button. Taken from the pool
// above the box, it rises and sweeps in an arc to the point of the field under the button
// (the object tagged "PopButton"), shrinking as it goes, and goes back to the pool when it
// arrives. Without a button it rises and goes. Game seconds: it stops while the level is
// paused.
class PopupIconFlight final : public rg::Component {
public:
    // --- authored ---
    float flightTime = 0.8f; // seconds to the button
    float arcHeight = 1.5f;  // world units the arc bends up above the straight way
    float endScale = 0.45f;  // part of its template size left on arrival
    // --- run time ---
    glm::vec3 from{0}, to{0};
    float elapsed = 0;

    void OnCreate() override;
    void OnEnable() override;

    // The point of the field that the power-up button covers, z 0; false without a button
    // or a camera.
    static bool ButtonInField(rg::Runtime& runtime, glm::vec3& point);

private:
    rg::Routine Fly();

    glm::vec3 startScale_{1};
};

} // namespace game
