/*
 * Fires one healing dart per shot through the rifle's machinery. The inherited Fire decides when
 * to call Shoot, which replaces the rifle's spread loop but reuses its recoil, muzzle flash and
 * sound. ChangeTo has to run first, since Shoot does nothing while healer is null.
 */
#include "game/weapons/healer_controller.hpp"

#include "game/bullets/healer_bullet_controller.hpp"
#include "game/player/player_controller.hpp"
#include "game/weapons/weapon_kinds.hpp"
#include "runtime/field_traits.hpp"
#include "runtime/runtime.hpp"

namespace game {

RG_REGISTER_TYPE(HealerController, "HealerController") {
    type.Base<RifleController>();
}

void HealerController::ChangeTo(Weapon* w) {
    RifleController::ChangeTo(w);
    healer = dynamic_cast<Healer*>(w);
}

// The healer never sets shotDirection: its kick target stays at rest and the torso keeps still.
void HealerController::Shoot() {
    const rg::Template* bullet = BulletTemplate();
    PlayerController* player = PlayerController::Instance();
    rg::Transform* torso = player ? player->PlayerTorso() : nullptr;
    if (!bullet || !healer || !Muzzle()) return;
    const glm::vec2 p = MuzzlePosition();
    if (auto* dart = SpawnBullet<HealerBulletController>(*bullet, p)) {
        Hold(*dart, torso ? torso->Rotation() : Muzzle()->Rotation());
        dart->SetWeapon(healer);
        dart->Fire(MuzzleRight() * healer->CurrentProjectileSpeed());
        dart->SetHealBullet(healer->CurrentHealPerSecond(), healer->CurrentHealTimer(),
                            healer->AllowedToHit());
        // Gold is taken only for a dart that was really spawned; recoil, flash and sound follow
        // even without one.
        Pay();
    }
    StartRecoil();
    MuzzleFlash(p, Muzzle()->Rotation());
    RifleController::PlaySound();
}

} // namespace game
