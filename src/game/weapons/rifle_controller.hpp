#pragma once
#include "game/weapons/weapon_controller.hpp"

namespace game {

class Gun;

// Fires rifle-type guns: bullets of the current type with the gun's spread, a sideways
// deviation that grows with quick follow-up shots and fades within a second, a kick of the
// player graphics, a muzzle flash and the shot sound. The healer, area and all-mighty
// controllers build on it, so the plain one must come first among the manager's controllers.
class RifleController : public WeaponController {
public:
    // --- authored ---
    const rg::Template* muzzleFlashTemplate = nullptr;
    // --- run time ---
    Gun* gun = nullptr;
    bool recoilingStarted = false; // a kick is in progress (out or back)
    bool recoiling = false;        // the kick still moves out
    glm::vec2 futurePos{0, 0};     // where the kick moves the player graphics to
    glm::vec2 shotDirection{0, 0}; // the flight vector of the last rifle bullet
    float timeSinceLastShot = 0;
    float currentRecoil = 0; // signed sideways deviation of the next shot

    void ChangeTo(Weapon* weapon) override;
    void Fire() override;
    void Shoot() override;
    // The gun's shot sound, once, at half volume.
    void PlaySound() override;
    virtual void StartRecoil();
    // The kick, after each frame's updates.
    void LateUpdate() override;

protected:
    // The positions of an n-bullet shot from `p`, spread along the gun's offset turned by the
    // muzzle: p for one bullet; p + o/(2n), then each next one o/n further back.
    glm::vec2 FirstSpreadPosition(glm::vec2 p, int n, glm::vec2& step) const;
    // A muzzle flash at `at` with `rotation`, gone 0.01 s later.
    void MuzzleFlash(glm::vec2 at, const glm::quat& rotation);
};

} // namespace game
