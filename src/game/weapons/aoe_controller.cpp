/*
 * Throws grenades and sets them off by tap. Shoot spawns a grenade, gives it this controller and
 * appends it to closedBullets, while OpenBullet takes the front entry and explodes it. New entries
 * go to the back, so the front is the oldest throw still listed.
 */
#include "game/weapons/aoe_controller.hpp"

#include <algorithm>
#include <cmath>

#include "game/bullets/aoe_bullet_controller.hpp"
#include "game/player/player_controller.hpp"
#include "game/weapons/weapon.hpp"
#include "runtime/field_traits.hpp"
#include "runtime/runtime.hpp"

namespace game {

RG_REGISTER_TYPE(AoeController, "AoeController") {
    type.Base<RifleController>();
}

void AoeController::Fire() {
    // Runs first, so a grenade thrown by this call is already listed when the tap is checked.
    RifleController::Fire();
    OpenBullet();
}

// No kick and no shot sound.
void AoeController::Shoot() {
    const rg::Template* bullet = BulletTemplate();
    PlayerController* player = PlayerController::Instance();
    rg::Transform* torso = player ? player->PlayerTorso() : nullptr;
    if (!bullet || !Muzzle()) return;
    const glm::vec2 p = MuzzlePosition();
    auto* grenade = SpawnBullet<AoeBulletController>(*bullet, p);
    if (!grenade) return;
    Hold(*grenade, torso ? torso->Rotation() : Muzzle()->Rotation());
    const glm::vec2 d = MuzzleRight();
    // Upside down when thrown to the left; a pooled grenade thrown right again stands upright.
    glm::vec3 s = grenade->GetTransform().LocalScale();
    // The absolute value ignores the sign left by the last throw: -0.5 becomes 0.5 when thrown
    // right and stays -0.5 when thrown left.
    s.y = d.x < 0 ? -std::abs(s.y) : std::abs(s.y);
    grenade->GetTransform().SetLocalScale(s);
    grenade->SetWeapon(weapon);
    grenade->Fire(d);
    Pay();
    MuzzleFlash(p, Muzzle()->Rotation());
    grenade->SetController(this);
    closedBullets.push_back(grenade);
}

void AoeController::OpenBullet() {
    PlayerController* player = PlayerController::Instance();
    if (closedBullets.empty() || !player || !player->TapOnScreen()) return;
    AoeBulletController* oldest = closedBullets.front();
    // Taken off the list before it explodes, so a RemoveClosedBullet call during the explosion
    // finds nothing left to remove.
    closedBullets.erase(closedBullets.begin());
    oldest->Explode();
}

void AoeController::RemoveClosedBullet(AoeBulletController* bullet) {
    std::erase(closedBullets, bullet);
}

} // namespace game
