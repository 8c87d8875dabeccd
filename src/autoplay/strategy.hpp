#pragma once
#include <optional>

#include <glm/glm.hpp>

#include "autoplay/view.hpp"

namespace rg {
class Runtime;
}

namespace autoplay {

// What the bot's hands do this frame; strategies fill it in, in order, each seeing what the
// earlier ones decided.
struct Plan {
    std::optional<glm::vec2> aimAt; // keep a finger down here (screen point) and fire
    std::optional<glm::vec2> tapAt; // tap here (a teleport spot), lifting the aiming finger first
    const Enemy* target = nullptr;  // the enemy the plan is about, if any
};

// One way of playing: a small class that looks at the view and adds to the plan. Later
// lessons (switching weapons, abilities, power-ups) are further strategies.
class Strategy {
public:
    virtual ~Strategy() = default;
    virtual void Decide(const View& view, double now, Plan& plan) = 0;
    // Looks at what the view does not hold (a lesson's own hints on the screen); before Decide.
    virtual void Look(rg::Runtime&) {}
    // A tap on a paused level's screen (a panel or a button it points at), at `realNow` seconds
    // of real time; none by default.
    virtual std::optional<glm::vec2> TapWhilePaused(const View&, double /*realNow*/) { return std::nullopt; }
};

} // namespace autoplay
