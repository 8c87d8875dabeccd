#pragma once
#include "game/weapons/weapon_controller.hpp"

namespace rg {
class Image;
}

namespace game {

class Bow;
class PlayerController;
class SpriteAnimator;

// Fires the bow: the charge grows while the player holds the fire input (shown on the
// player's power display, red to green) and the arrows leave when it is let go, faster and
// up to three times as strong at full charge.
class BowController final : public WeaponController {
public:
    rg::Image* powerFill = nullptr; // the power display's "Fill"
    Bow* bow = nullptr;
    float powerCount = 0; // the charge, 0 to the bow's CurrentProjectileSpeed
    game::PlayerController* player = nullptr;
    SpriteAnimator* animator = nullptr;
    bool start = false; // a charge is in progress

    void ChangeTo(Weapon* weapon) override;
    void Fire() override;
    void Shoot() override;
    // The bow's release sound, once, at full volume.
    void PlaySound() override;

private:
    void ShowPowerDisplay(bool show);
    void PlayTorso(const char* name);
    bool partsTaken_ = false;
};

} // namespace game
