/*
 * Turns a held fire input into a charged shot. ChangeTo looks up the display and the animator and
 * clears any charge; Fire then starts a charge when CanFire passes, raises powerCount on each call
 * and shoots once CanFire fails. Shoot reads powerCount for both speed and damage, so it has to
 * run before the next charge sets it back to zero.
 */
#include "game/weapons/bow_controller.hpp"

#include <algorithm>

#include "game/animation/sprite_animator.hpp"
#include "game/bullets/arrow_controller.hpp"
#include "game/player/player_controller.hpp"
#include "game/weapons/weapon_kinds.hpp"
#include "game/weapons/weapon_manager.hpp"
#include "game/weapons/weapon_sound.hpp"
#include "runtime/audio/audio_clip.hpp"
#include "runtime/field_traits.hpp"
#include "runtime/runtime.hpp"
#include "runtime/ui/image.hpp"

namespace game {

RG_REGISTER_TYPE(BowController, "BowController") {
    type.Base<WeaponController>()
        .State("powerCount", &BowController::powerCount)
        .State("start", &BowController::start);
}

void BowController::ChangeTo(Weapon* w) {
    WeaponController::ChangeTo(w);
    // The parts are looked up on the first call only. One that is missing then stays null, which
    // is why their uses check for it.
    if (!partsTaken_) {
        partsTaken_ = true;
        WeaponManager* manager = WeaponManager::Instance();
        player = manager ? manager->PlayerController() : nullptr;
        animator = manager ? manager->Animator() : nullptr;
        rg::SceneObject* display = player ? player->PowerDisplay() : nullptr;
        rg::SceneObject* fill = display ? display->FindChild("Fill") : nullptr;
        powerFill = fill ? fill->GetComponent<rg::Image>() : nullptr;
        if (!powerFill)
            GetRuntime().Log().Warning(Object().Name() + ": no power display \"Fill\" for the bow.");
    }
    // A weapon of another kind gives null; the charge then stays at 0 and Shoot returns without
    // firing.
    bow = dynamic_cast<Bow*>(w);
    ShowPowerDisplay(false);
    if (powerFill) powerFill->SetFillAmount(0);
    // A charge still held when the weapon changes is dropped, not fired.
    start = false;
}

// With a rate of fire above 0 the second CanFire of the starting frame fails (its counter was
// just reset) and the arrow leaves at once, nearly uncharged: a bow charges only at rate 0.
void BowController::Fire() {
    if (!start) {
        if (!CanFire()) return;
        ShowPowerDisplay(true);
        powerCount = 0;
        PlayTorso("Hold");
        start = true;
    }
    const float full = bow ? bow->CurrentProjectileSpeed() : 0.0f;
    const float perSecond = bow ? bow->PowerPerSecond() : 0.0f;
    // At 10 per second and a full charge of 20, half a second gives 5. The bar then stands at a
    // quarter and its colour is (0.75, 0.25, 0); after two seconds the clamp holds the charge at
    // 20.
    powerCount = std::clamp(powerCount + perSecond * DeltaTime(), 0.0f, full);
    const float amount = full > 0 ? powerCount / full : 0.0f;
    if (powerFill) {
        powerFill->SetFillAmount(amount);
        powerFill->SetColor(rg::Color{1 - amount, amount, 0, 1});
    }
    if (start && !CanFire()) {
        ShowPowerDisplay(false);
        Shoot();
        start = false;
    }
}

void BowController::Shoot() {
    rg::Transform* muzzle = Muzzle();
    const rg::Template* bullet = BulletTemplate();
    if (!muzzle || !bullet || !bow) return;
    const glm::vec2 p = MuzzlePosition();
    const int n = bow->CurrentProjectilesPerFire();
    glm::vec2 step{0, 0}, at = p;
    // Several arrows are spread along the offset, turned with the muzzle. For two arrows and an
    // offset of (0, 1) the step is -0.5, so they start 0.25 above and 0.25 below the muzzle.
    if (n > 1) {
        const glm::vec2 o(muzzle->Rotation() * glm::vec3(bow->ProjectilesOffset(), 0));
        step = -o / float(n);
        at = p + o / float(n) / 2.0f;
    }
    const float full = bow->CurrentProjectileSpeed();
    const float charge = full > 0 ? powerCount / full : 0.0f;
    for (int i = 0; i < n; ++i, at += step) {
        auto* arrow = SpawnBullet<ArrowController>(*bullet, at);
        if (!arrow) break;
        Hold(*arrow, muzzle->Rotation());
        arrow->SetWeapon(bow);
        // The charge itself is the speed, so a full one gives CurrentProjectileSpeed.
        arrow->Fire(MuzzleRight() * powerCount);
        // Runs from 1 uncharged to 3 at full charge; a quarter charge gives 1.5.
        arrow->damageMultiplier = 1 + (3 - 1) * charge;
        if (!InfinityAmmo()) {
            Pay();
            // The gold is checked after each payment, so the volley may end early, but its first
            // arrow has already left.
            if (!EnoughGold()) break;
        }
    }
    PlayTorso("Shoot");
    PlaySound();
}

void BowController::PlaySound() {
    const rg::AudioClip* clip = bow ? bow->UseSound() : nullptr;
    if (clip) PlayWeaponSound(GetRuntime(), clip, false, 1, clip->Length() + 0.01f);
}

void BowController::ShowPowerDisplay(bool show) {
    if (rg::SceneObject* display = player ? player->PowerDisplay() : nullptr) display->SetActive(show);
}

void BowController::PlayTorso(const char* name) {
    if (animator) animator->Play(animator->GetAnimationByName(name), nullptr);
}

} // namespace game
