#pragma once
#include <string>
#include <vector>

#include "game/weapons/weapon.hpp"

namespace game {

// Rifle-type weapons: recoil and muzzle flashes.
class Gun : public Weapon {
public:
    std::vector<const rg::Sprite*> muzzleFlashes;
    float recoil = 1;                // largest sideways deviation of the next shot
    float recoilResetTime = 10;      // units per second of the torso's kick and return
    float recoilBackwardsAmount = 5; // length of the torso's kick

    const std::vector<const rg::Sprite*>& MuzzleFlashes() const { return muzzleFlashes; }
    float Recoil() const { return recoil; }
    float RecoilResetTime() const { return recoilResetTime; }
    float RecoilBackwardsAmount() const { return recoilBackwardsAmount; }

    // The weapon's text and the recoil.
    std::string Description() const override;
};

// Area grenades that explode on a tap.
class Aoe final : public Gun {
public:
    float radius = 1; // explosion radius
    float time = 1;   // seconds an explosion lasts, from the start of its animation

    float Radius() const { return radius; }
    float Time() const { return time; }
};

// Shoots healing darts at walls: the bullet type's damage is its heal per second.
class Healer final : public Gun {
public:
    float healTimer = 5; // seconds one dart heals

    float CurrentHealPerSecond() const { return currentHealPerSecond_; }
    float CurrentHealTimer() const { return currentHealTimer_; }

    void SetToDefaultValues() override;
    bool ApplyAbility(Modification* mod) override;
    bool RemoveAbility(Modification* mod) override;
    std::string Description() const override;

private:
    float currentHealPerSecond_ = 0;
    float currentHealTimer_ = 0;
};

// Charge while held, shoot on release; `projectileSpeed` is the full charge.
class Bow final : public Weapon {
public:
    float powerPerSecond = 5; // charge gained per second

    float PowerPerSecond() const { return powerPerSecond; }
    std::string Description() const override;
};

// A continuous flame, paid by time.
class FlameThrower final : public Weapon {
public:
    void SetToDefaultValues() override { Weapon::SetToDefaultValues(); }
    std::string Description() const override;
};

} // namespace game
