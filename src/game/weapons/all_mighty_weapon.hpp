#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/weapons/rifle_controller.hpp"

namespace rg {
class ParticleSystem;
}

namespace game {

class FlameThrowerBulletController;

// The all-mighty weapon's controller (the weapon whose ID is 100): a rifle controller whose
// bullet changes at random every two game seconds among `testBullets`, drawn from the run's
// seedable random source. A flame drawn is fired like the flame thrower's, at four times the
// damage (the fluid step); any other bullet like a rifle's, with spread and recoil (the stones
// step). The switch button's label names the bullet and the random ability in effect; the key
// C steps to the next bullet in list order.
class AllMightyWeapon final : public RifleController {
public:
    // --- authored ---
    float healPerSecond = 10; // given to healing darts fired as stones
    float healDuration = 10;
    uint32_t healMask = 0;                        // what those darts may heal
    std::vector<const rg::Template*> testBullets; // the bullets drawn from; at least two
    // --- run time ---
    const rg::Template* testBullet = nullptr;            // the current bullet
    int index = 0;                                       // its place in testBullets
    bool isBulletFluid = false;                          // the current bullet is a flame
    FlameThrowerBulletController* fluidBullet = nullptr; // the flame while it burns
    rg::ParticleSystem* ps = nullptr;
    float decreaseBulletsCounter = 0; // seconds gathered towards the flame's next charge

    // The rifle's set-up, then the bullet cycle starts afresh.
    void ChangeTo(Weapon* weapon) override;
    void Fire() override;
    // The fluid step for a flame, else the stones step.
    void Shoot() override;
    // A flame has no rate limit: the level runs, the player fires and the slot can pay.
    bool CanFire() override;
    // The abilities' one-off bullets, from the muzzle along the torso's aim.
    void ShootOnce(const std::string& bulletId, float damageMultiple) override;

    // A weapon switch puts the flame out; when the whole character goes (the scene ends) the
    // flame may be gone already and is only forgotten.
    void OnDisable() override;

private:
    rg::Routine BulletCycle();
    rg::Routine BulletChange(const rg::Template* bullet);
    void FluidStep();
    void StonesStep();
    // Stops the flame's particles and damage; it goes back to the pool 10 s later.
    void PutOutFlame();
    // The pierce budget of a stone: the weapon's piercing for pierce bullets or a random
    // Pierce ability, else 1.
    int PierceBudget(const BulletController& bullet) const;
    bool FlameBurns() const;
};

} // namespace game
