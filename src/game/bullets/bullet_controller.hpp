#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "game/enemies/bullet_effect.hpp"
#include "runtime/component.hpp"

namespace rg {
class AudioClip;
class Sprite;
class Template;
} // namespace rg

namespace game {

class IHitable;
class Weapon;
class WeaponController;

// The bullet component on the root of every bullet template: the bullet's identity, what it
// deals and the state of one flight. Bullet types and abilities find their templates by `ID`
// (StoreManager::GetBullet); the store shows `shopPreview` and describes `effect`.
class BulletController : public rg::Component {
public:
    // --- authored ---
    std::string ID;
    const rg::Sprite* shopPreview = nullptr;
    // Size of the hit test: x is the length of the hit ray for ray-tested bullets, the box is
    // (x, y) for box-tested bullets, x is the radius for circle-tested bullets.
    glm::vec2 hitbox{0.3f, 0.1f};
    const rg::Template* hitEffect = nullptr;
    BulletEffect effect = BulletEffect::None;
    const rg::AudioClip* impact = nullptr;

    // --- one flight ---
    // The controller that fired the bullet (area bullets only are told).
    WeaponController* controller = nullptr;
    // A bullet without a weapon does nothing.
    Weapon* weaponFiredFrom = nullptr;
    std::vector<glm::vec2> hitpos;
    glm::vec2 visiblityMin{0, 0};
    int hitTime = 0;
    int shootThrough = 1;
    // Factor on the weapon's current damage; kept by a pooled bullet until set again.
    float damageMultiplier = 1;
    std::vector<IHitable*> whoWeHit;

    // Starts a flight for `weapon` with the weapon's current piercing.
    virtual void SetWeapon(Weapon* weapon);
    virtual void SetWeapon(Weapon* weapon, int shootThrough);
    virtual void SetController(WeaponController* weaponController) { controller = weaponController; }

    // Replaces the damage factor (it does not multiply).
    void MultiplyDamage(float dmg) { damageMultiplier = dmg; }
    BulletEffect Effect() const { return effect; }
    const rg::Sprite* ShopPreview() const { return shopPreview; }
    Weapon* WeaponFiredFrom() const { return weaponFiredFrom; }

    // The store's one-line text for a bullet effect, in black.
    static std::string Discription(BulletEffect effect);
};

} // namespace game
