#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "game/enemies/bullet_effect.hpp"
#include "runtime/component.hpp"
#include "runtime/physics/raycast_hit_2d.hpp"

namespace rg {
class AudioClip;
class Collider;
class PhysicsWorld;
class SceneObject;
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
//
// A bullet comes from the pool, is handed its weapon (SetWeapon) and fired (Fire); each
// physics step it tests for hits where it stands, hurts what it meets for the first time,
// and goes back to the pool (Die) when its pierce budget is spent or it has left the
// visible area. The kinds decide how they move and how they test.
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
    // The hit points of the last hit test that found anything.
    std::vector<glm::vec2> hitpos;
    // Half the visible area plus a margin of 1 unit, in world units; set at first use.
    glm::vec2 visiblityMin{0, 0};
    int hitTime = 0;
    int shootThrough = 1;
    // Factor on the weapon's current damage; kept by a pooled bullet until set again.
    float damageMultiplier = 1;
    // Targets already hit by this flight; each is hit at most once. A collider without a
    // target counts as the empty target (null).
    std::vector<IHitable*> whoWeHit;

    // --- the operations of every kind, in order ---
    // Takes the visible area from the main camera.
    void Start() override;
    // Starts a flight for `weapon` with the weapon's current piercing.
    virtual void SetWeapon(Weapon* weapon);
    virtual void SetWeapon(Weapon* weapon, int shootThrough);
    // Shows the hit effect at `pos` for `seconds` game seconds.
    virtual void Hit(float seconds, glm::vec2 pos);
    // The physics step: the hit test where the bullet stands, then the out-of-screen test.
    void FixedUpdate() override;
    // Back to the pool, ready for the next flight.
    virtual void Die();
    // True when the hit test used up the pierce budget.
    virtual bool DidHit();
    virtual void Damage(float damage, IHitable* hitable);
    virtual bool IsOutScreen();
    virtual void SetController(WeaponController* weaponController) { controller = weaponController; }
    // Starts the flight along `movement` (kinds read it differently).
    virtual void Fire(glm::vec2 movement) = 0;
    // The one-shot impact sound.
    virtual void PlaySound();

    // Replaces the damage factor (it does not multiply).
    void MultiplyDamage(float dmg) { damageMultiplier = dmg; }
    BulletEffect Effect() const { return effect; }
    const rg::Sprite* ShopPreview() const { return shopPreview; }
    Weapon* WeaponFiredFrom() const { return weaponFiredFrom; }

    // The store's one-line text for a bullet effect, in black.
    static std::string Discription(BulletEffect effect);

protected:
    // The target a collider belongs to: its object's or its nearest parent's; null when none.
    static IHitable* HitableOf(const rg::Collider* collider);
    // Whether a collider's layer is one of the weapon's targets.
    bool Allowed(const rg::Collider& collider) const;
    // The current bullet type's effect time; 0 without one.
    float EffectTime() const;
    glm::vec2 Position2D() const;
    glm::vec2 Right2D() const;
    rg::PhysicsWorld& Physics() const;
    // Plays `clip` from the weapon manager's sound template at the origin; the object is
    // returned to the pool after `lifetime` game seconds (-1: never). Null when muted, without
    // a clip or without the template.
    rg::SceneObject* PlayClip(const rg::AudioClip* clip, bool loop, float lifetime);

    std::vector<rg::RaycastHit2D> rayHits_; // reused from step to step

private:
    void TakeVisibleArea();
    bool visibilityKnown_ = false;
};

} // namespace game
