#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "game/animation/sprite_animation.hpp"
#include "game/weapons/item.hpp"
#include "game/weapons/modification.hpp"
#include "game/weapons/projectile.hpp"
#include "runtime/record.hpp"

namespace rg {
class AudioClip;
class Sprite;
} // namespace rg

namespace game {

// A gun the player can buy, equip and fire: a long-lived record read from the "Weapons"
// folder, one object per file shared by the store, the save slot and the weapon manager.
// It holds the authored stats and the current values the controllers fire with; the current
// values are rebuilt by SetToDefaultValues and changed while an ability or the attack-rate
// power-up is on. Each kind (Gun, Aoe, Healer, Bow, FlameThrower) names itself in its file's
// "type".
class Weapon : public rg::Record, public IItem, public ISound {
public:
    // --- authored, in this order ---
    bool dontLoadWeaponToStore = false; // true keeps the weapon out of the store
    int id = 0;                         // saved slots refer to the weapon by it; 100 is the all-mighty weapon
    std::string theName;
    const rg::AudioClip* useSound = nullptr;
    const rg::Sprite* look = nullptr; // the player's torso while held
    const rg::Sprite* legs = nullptr;
    const rg::Sprite* shopPreview = nullptr;
    float bulletsPerSecond = 10; // 0: no minimum interval between shots
    uint32_t allowedToHit = 0;   // layer mask of what the bullets may hit
    std::vector<SpriteAnimation> animations;
    const rg::Sprite* buttonUiLook = nullptr; // icon of the weapon-switch button
    glm::vec2 projectileSource{0, 0};         // muzzle, in the torso's space
    int projectilesPerFire = 1;
    glm::vec2 projectilesOffset{0, 0}; // spread of a multi-bullet shot
    // World units per second; the bow's full charge; the throw power of thrown bullets.
    float projectileSpeed = 10;
    const rg::AudioClip* freezeSound = nullptr; // flame sound with a freeze bullet
    glm::vec2 laserSource{0, 0};
    std::vector<Modification> modificationsCanHave;
    std::vector<Projectile> projectilesCanHave; // at least one
    int cost = 30;                              // points

    // --- run time ---
    std::string oldBulletId;        // template id restored when a bullet-changing ability ends
    int lastRandomAbilityIndex = 0; // the random ability's next pick starts from it

    ~Weapon() override = 0;

    // --- the virtual operations, in order ---
    // Rebuilds the current values from the authored stats and the selected bullet type (the
    // first one when none is selected). Keeps the laser, the bullet size, the fitted ability
    // and the random ability's last pick.
    virtual void SetToDefaultValues();
    // Switches an ability's effect on and off at the ability's current level. False (and
    // nothing changes) for no ability or one of type None.
    virtual bool ApplyAbility(Modification* mod);
    virtual bool RemoveAbility(Modification* mod);
    std::string Description() const override;

    // Selects a bullet type; its damage becomes the current damage (piercing and speed are
    // left to SetToDefaultValues).
    void SetProjectile(Projectile* proj);
    // The attack-rate power-up: factor when it starts, 1 / factor when it ends.
    void ChangeAttackRate(float multiplier) { currentBulletsPerSecond_ *= multiplier; }
    void SetAbility(Modification* mod) { currentModification_ = mod; }
    // The ability in effect: the random ability's last pick when the fitted one is random.
    Modification* GetCurrentAbility() const;

    // --- authored values ---
    int ID() const { return id; }
    bool LoadWeaponToStore() const { return dontLoadWeaponToStore; }
    const rg::Sprite* Look() const { return look; }
    const rg::Sprite* Legs() const { return legs; }
    const rg::AudioClip* FreezeSound() const { return freezeSound; }
    const std::vector<SpriteAnimation>& Animations() const { return animations; }
    glm::vec2 ProjectileSource() const { return projectileSource; }
    glm::vec2 LaserSource() const { return laserSource; }
    glm::vec2 ProjectilesOffset() const { return projectilesOffset; }
    const rg::Sprite* ButtonUiLook() const { return buttonUiLook; }
    uint32_t AllowedToHit() const { return allowedToHit; }
    std::vector<Modification>& ModificationsCanHave() { return modificationsCanHave; }
    const std::vector<Modification>& ModificationsCanHave() const { return modificationsCanHave; }
    std::vector<Projectile>& ProjectilesStore() { return projectilesCanHave; }
    const std::vector<Projectile>& ProjectilesStore() const { return projectilesCanHave; }

    // --- current values ---
    float CurrentDamage() const { return currentDamage_; }
    int CurrentShootThrough() const { return currentShootThrough_; }
    float CurrentProjectileSpeed() const { return currentProjectileSpeed_; }
    float CurrentBulletsPerSecond() const { return currentBulletsPerSecond_; }
    int CurrentProjectilesPerFire() const { return currentProjectilesPerFire_; }
    // Seconds between shots; 0 when the weapon has no rate limit.
    float CurrentAttackRate() const {
        return currentBulletsPerSecond_ == 0 ? 0.0f : 1.0f / currentBulletsPerSecond_;
    }
    bool CurrentLaserAimAssist() const { return currentLaserAimAssist_; }
    void SetCurrentLaserAimAssist(bool on) { currentLaserAimAssist_ = on; }
    glm::vec3 CurrentProjectileSize() const { return currentProjectileSize_; }
    void SetCurrentProjectileSize(glm::vec3 size) { currentProjectileSize_ = size; }
    Modification* CurrentModification() const { return currentModification_; }
    Projectile* CurrentProjectile() const { return currentProjectile_; }
    Modification* RandomAbilityChosen() const { return randomAbilityChosen_; }

    // --- IItem and ISound ---
    const rg::Sprite* ShopPreview() const override { return shopPreview; }
    int Cost() const override { return cost; }
    std::string Name() const override { return theName; }
    bool IsBought() const override { return isBought_; }
    void SetIsBought(bool bought) override { isBought_ = bought; }
    const rg::AudioClip* UseSound() const override { return useSound; }

protected:
    // The weapon's text: name, damage, piercing, freeze duration and fire rate.
    std::string BaseDescription() const;
    // The current bullet type's stats (all zero without one).
    ProjectileStats CurrentStats() const;

    float currentDamage_ = 0;
    int currentShootThrough_ = 0;
    float currentProjectileSpeed_ = 0;
    float currentBulletsPerSecond_ = 0;
    int currentProjectilesPerFire_ = 0;

private:
    // The random ability's pick and the use of the picked ability.
    void ApplyRandomAbility(const ModificationValue& values);
    // Replaces the selected bullet type's template by the one with `bulletId`.
    void SwapBulletTemplate(const std::string& bulletId);

    bool currentLaserAimAssist_ = false;
    glm::vec3 currentProjectileSize_{1, 1, 1};
    bool isBought_ = false;
    Modification* currentModification_ = nullptr;
    Projectile* currentProjectile_ = nullptr;
    Modification* randomAbilityChosen_ = nullptr;
};

} // namespace game
