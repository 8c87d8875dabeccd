#pragma once
#include "game/bullets/bullet_controller.hpp"

namespace game {

// The flame thrower's fireball ability: it crosses the whole field from the side behind the
// player and burns everything its trigger passes through, by the second; hits never end it.
class FireBall final : public BulletController {
public:
    glm::vec2 movement{0, 0}; // the flight direction, at 10 units per second

    // Stores the direction and starts the looping flight sound (started with no expiry; it
    // stops when the fireball goes back to the pool, not to roar on with nothing there).
    void Fire(glm::vec2 direction) override;
    void Die() override;
    void OnDisable() override;
    bool DidHit() override { return false; }
    // Out only past x = ±35; the height is not tested.
    bool IsOutScreen() override;
    void FixedUpdate() override;
    void OnTriggerEnter(rg::Collider& other) override { Burn(other); }
    void OnTriggerStay(rg::Collider& other) override { Burn(other); }

private:
    // The damage of one physics step to what `other` belongs to.
    void Burn(rg::Collider& other);

    rg::SceneObject* sound_ = nullptr;
};

} // namespace game
