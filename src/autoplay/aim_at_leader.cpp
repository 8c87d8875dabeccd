#include "autoplay/aim_at_leader.hpp"

#include <limits>

namespace autoplay {

namespace {
constexpr float kClearlyNearer = 2.5f;     // world units nearer than the spot now held
constexpr double kSecondsBetweenMoves = 3; // so the bot does not hop about
} // namespace

void AimAtLeader::Decide(const View& view, double, Plan& plan) {
    const Enemy* leader = nullptr;
    for (const Enemy& e : view.enemies)
        if (!leader || e.toPortal < leader->toPortal) leader = &e;
    if (!leader) return;
    // Where the bullet meets it: two rounds of "flight time to where it will be".
    glm::vec2 at = leader->world;
    for (int i = 0; i < 2; ++i) {
        const float t = glm::length(at - view.playerWorld) / bulletSpeed_;
        at = leader->world + leader->velocity * t;
    }
    // Aim at the middle of the body rather than its feet.
    at.y += 0.4f;
    plan.target = leader;
    plan.aimAt = view.ToScreen(at);
}

void MoveToBestSpot::Decide(const View& view, double now, Plan& plan) {
    if (!plan.target || now - lastMove_ < kSecondsBetweenMoves) return;
    const Spot* best = nullptr;
    const Spot* held = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (const Spot& s : view.spots) {
        const float d = glm::length(s.world - plan.target->world);
        if (s.occupied) held = &s;
        if (d < bestDistance) {
            bestDistance = d;
            best = &s;
        }
    }
    if (!best || best->occupied) return;
    const float heldDistance =
        held ? glm::length(held->world - plan.target->world) : bestDistance + kClearlyNearer;
    if (heldDistance - bestDistance < kClearlyNearer) return;
    lastMove_ = now;
    plan.tapAt = best->screen;
}

} // namespace autoplay
