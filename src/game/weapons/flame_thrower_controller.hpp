#pragma once
#include <string>

#include "game/weapons/weapon_controller.hpp"

namespace rg {
class ParticleSystem;
}

namespace game {

class FlameThrower;
class FlameThrowerBulletController;

// Fires the flame thrower: one flame held at the muzzle while the player fires, paid by time
// (a bullet's gold per rate interval), put out when the player stops or the weapon changes.
// It also fires the fireball ability.
class FlameThrowerController : public WeaponController {
public:
    FlameThrower* thrower = nullptr;
    FlameThrowerBulletController* bullet = nullptr; // the flame while it burns
    float decreaseBulletsCounter = 0;
    rg::ParticleSystem* ps = nullptr;
    rg::SceneObject* soundShot = nullptr; // the looping flame sound

    void ChangeTo(Weapon* weapon) override;
    // No rate limit: the level runs, the player fires and the slot can pay.
    bool CanFire() override;
    void Fire() override;
    void Shoot() override;
    // The flame's loop: the freeze sound for a Freeze bullet type, else the shot sound.
    void PlaySound() override;
    // Puts the flame out: no more damage, the particles die down, back to the pool 1 s later.
    void DespawnBullet();
    // The fireball ability: it enters from the side behind the player and crosses the field.
    virtual void ShootFireBall(const std::string& bulletId, float damageMultiple);

    // A weapon switch puts the flame out. When the whole character goes (the scene ends), the
    // flame and its sound may be gone already: they are only forgotten.
    void OnDisable() override;
};

} // namespace game
