#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "runtime/component.hpp"

namespace rg {
class AudioClip;
class BoxCollider2D;
class Collider;
} // namespace rg

namespace game {

class SpriteAnimator;

// A shot of a ranger or a shooter, taken from the pool and armed with Set: it plays its
// "Start" sequence, then flies straight at constant speed (not scaled by the enemy time),
// facing its flight, hurts the first thing with an IHitable on the allowed layers that its
// box touches, and ends with its impact sound and "Death" sequence, also when it leaves the
// visible rectangle. It goes back to the pool when "Death" has played.
//
// The box collider is read for its size and offset only; the template keeps it disabled so
// that a shot takes part in no contacts.
class EnemyProjectile final : public rg::Component {
public:
    // --- run time ---
    glm::vec3 direction{1, 0, 0}; // the firer's right-hand direction, length 1
    glm::vec3 visiblityMin{0};    // x, y: half width and half height of the visible rectangle
    SpriteAnimator* animator = nullptr;
    float speed = 0;  // world units per second
    float damage = 0; // dealt on impact
    bool isLookingRight = true;
    uint32_t allowed = 0; // layers it can hit
    rg::BoxCollider2D* col = nullptr;
    bool isMoving = false;
    // --- authored ---
    const rg::AudioClip* impactSound = nullptr;

    bool IsMoving() const { return isMoving; }
    // Still playing its start-up: it has not left its firer yet.
    bool IsArming() const { return arming_; }

    // Arms a projectile just taken from the pool.
    void Set(glm::vec3 dir, float sp, float dm, uint32_t layerMask);
    // Turns it to face right or left.
    void FlipProj(bool right);

    void Start() override;
    void Update() override;

protected:
    // Outside the visible rectangle (centred on the world origin).
    virtual bool IsOutScreen() const;

private:
    rg::Routine StartUp();
    void Face();
    rg::Collider* FirstHit();
    void Die();
    rg::Routine ReturnAfter(float seconds);

    bool arming_ = false;
    std::vector<rg::Collider*> touching_; // kept between frames: the hit test allocates nothing
};

} // namespace game
