#pragma once
#include <glm/glm.hpp>

#include "runtime/component.hpp"

namespace game {

// The two-ring overlay of the slow-time power-up, taken from the pool at the world origin.
// The outer ring (this object) grows from nothing to `endSize`, then the inner ring (the
// first child) grows from its template size to full size over the power-up's time, like a
// clock hand sweeping once; when it is full the overlay goes back to the pool. It only shows
// the effect: the slowing itself is the level's enemy time. When the power-up ends, the
// manager sets `GlobalSpeed` to 30 and both rings finish at once.
class TimeSlowsDownEffect final : public rg::Component {
public:
    // --- authored ---
    glm::vec2 endSize{1, 1};
    float outCircleSpeed = 3; // scale units a game second, as a 2D step length
    // --- run time ---
    glm::vec2 inCircleStartSize{0, 0}; // the inner ring's template scale, taken once
    float GlobalSpeed = 1;             // speed factor of both rings

    // Runs the overlay once for a power-up of `time` seconds.
    void StartIt(float time);

    void Start() override;

private:
    rg::Routine OutCircle(float time);
    rg::Routine InCircle(float time);
    rg::Transform* InnerRing() const;
    // Takes `inCircleStartSize` from the inner ring the first time (Start, or a StartIt that
    // comes before it).
    void TakeStartSize();
    float Step() const;

    bool sizeTaken_ = false;
};

} // namespace game
