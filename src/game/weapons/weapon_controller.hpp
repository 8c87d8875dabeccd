#pragma once
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "runtime/component.hpp"

namespace rg {
class SceneObject;
class Template;
class Transform;
} // namespace rg

namespace game {

class BulletController;
class LevelManager;
class PlayerController;
class Weapon;
class WeaponManager;

// Base of the components that fire one kind of weapon. The weapon manager carries one of
// each kind on its own object, hands the one that matches the weapon in hand its weapon
// (ChangeTo) and keeps only that one enabled. Each frame the enabled controller draws the
// aiming laser and, while shooting is allowed, fires when its rate, the firing state, the
// pause and the gold allow.
class WeaponController : public rg::Component {
public:
    Weapon* weapon = nullptr; // the weapon being fired
    float counter = 0;        // seconds gathered towards the next shot

    // --- the operations of every kind, in order ---
    // Takes the weapon: the muzzle moves to its projectile source, the kick is reset.
    virtual void ChangeTo(Weapon* wp);
    virtual void Fire() = 0;
    virtual void Shoot() = 0;
    virtual void PlaySound() = 0;
    // Whether a shot is due now; advances the counter while the level runs.
    virtual bool CanFire();
    // Fires one bullet of the template with identifier `bulletId` from the muzzle with the
    // damage factor `damageMultiple`, free of charge (the one-off shots of abilities).
    virtual void ShootOnce(const std::string& bulletId, float damageMultiple);

    // The per-frame step: the laser, then Fire while shooting is allowed at all.
    void Update() override;
    // The laser from the weapon's laser source on the torso to 30 units along the muzzle.
    void LaserAssist();

protected:
    // The current bullet type's gold per bullet (0 without one).
    int Cost() const;
    // Whether the slot can pay `Cost()` for one more bullet (false outside a level).
    bool EnoughGold() const;
    // Takes one bullet's gold unless the ammunition is infinite.
    void Pay() const;
    bool Paused() const;
    bool InfinityAmmo() const;
    // The muzzle (the player's bullet source); null without a player.
    rg::Transform* Muzzle() const;
    glm::vec2 MuzzlePosition() const;
    glm::vec2 MuzzleRight() const;
    // The current bullet type's template; null (logged) without one.
    const rg::Template* BulletTemplate() const;
    // A bullet of `bullet` from the pool at `at`, with no rotation; its bullet component of
    // type B, or null (the object goes back, logged) when it has none.
    template <class B>
    B* SpawnBullet(const rg::Template& bullet, glm::vec2 at);
    // Gives a spawned bullet `rotation` and parents it to the projectile holder, keeping its
    // world position.
    void Hold(BulletController& bullet, const glm::quat& rotation) const;
    // One frame of a continuous flame: it sits at the muzzle along its rotation, under the
    // projectile holder, and each attack-rate interval it burns (gathered in `paidSeconds`)
    // costs one bullet's gold unless the ammunition is infinite.
    void KeepFlameAtMuzzle(BulletController& flame, float& paidSeconds) const;
    float DeltaTime() const;

private:
    BulletController* SpawnAny(const rg::Template& bullet, glm::vec2 at);
    // A bullet of the wrong kind for this controller goes back to the pool (logged).
    void LogWrongKind(BulletController& bullet);
};

template <class B>
B* WeaponController::SpawnBullet(const rg::Template& bullet, glm::vec2 at) {
    BulletController* any = SpawnAny(bullet, at);
    B* typed = dynamic_cast<B*>(any);
    if (any && !typed) {
        LogWrongKind(*any);
        return nullptr;
    }
    return typed;
}

} // namespace game
