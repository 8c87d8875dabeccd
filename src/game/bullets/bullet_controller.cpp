#include "game/bullets/bullet_controller.hpp"

#include "game/weapons/weapon.hpp"
#include "runtime/audio/audio_clip.hpp"
#include "runtime/field_traits.hpp"
#include "runtime/render/sprite.hpp"
#include "runtime/template.hpp"
#include "runtime/text/color_text.hpp"

namespace game {

RG_REGISTER_TYPE(BulletController, "BulletController") {
    type.Required("ID", &BulletController::ID)
        .Field("shopPreview", &BulletController::shopPreview)
        .Field("hitbox", &BulletController::hitbox)
        .Field("hitEffect", &BulletController::hitEffect)
        .Field("effect", &BulletController::effect)
        .Field("impact", &BulletController::impact)
        .State("hitTime", &BulletController::hitTime)
        .State("shootThrough", &BulletController::shootThrough)
        .State("damageMultiplier", &BulletController::damageMultiplier);
}

void BulletController::SetWeapon(Weapon* weapon) {
    SetWeapon(weapon, weapon ? weapon->CurrentShootThrough() : 1);
}

void BulletController::SetWeapon(Weapon* weapon, int through) {
    hitTime = 0;
    weaponFiredFrom = weapon;
    shootThrough = through;
    whoWeHit.clear();
}

std::string BulletController::Discription(BulletEffect effect) {
    const char* sentence = "";
    switch (effect) {
    case BulletEffect::None:
        sentence = "Normal bullet. Has no special effect.";
        break;
    case BulletEffect::Freeze:
        sentence = "Freeze bullet. Once it hits the target it freezes it for some time.";
        break;
    case BulletEffect::Fire:
        sentence = "Fire bullet. When hits a target, sets it on fire!";
        break;
    case BulletEffect::Lightning:
        sentence = "Lightning bullet. Lights lightning lightner.";
        break;
    case BulletEffect::Heal:
        sentence = "Healing bullet. Heals the wall it hits. Doesn't do damage to enemies.";
        break;
    case BulletEffect::Explosion:
        sentence =
            "Explosion bullet. Once hits an enemy, it explodes and damages enemies who are in the radius "
            "of the explosion.";
        break;
    case BulletEffect::Pierce:
        sentence = "Pierce bullet. This bullet will go through more enemies than normal bullets.";
        break;
    case BulletEffect::FreezePierce:
        sentence = "Freeze Pierce bullet. This bullet will go through more enemies than normal bullets and "
                   "freeze them.";
        break;
    }
    return rg::ColoredText(sentence, rg::Color{0, 0, 0, 1});
}

} // namespace game
