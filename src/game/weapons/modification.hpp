#pragma once
#include <string>
#include <vector>

#include "game/weapons/item.hpp"
#include "game/weapons/modification_type.hpp"
#include "runtime/record.hpp"

namespace game {

struct ModificationList;

// One level of an ability: its price and the values the ability works with at that level.
// Which values an ability reads depends on its type (see Weapon::ApplyAbility).
class ModificationValue final : public IItem {
public:
    ModificationLevel level = ModificationLevel::None;
    const rg::Sprite* look = nullptr;
    // Ability points: the first level's cost buys the ability, later ones buy upgrades.
    int cost = 0;
    float useTime = 0;                // seconds the effect stays on; 0: removed at once
    float repeatUseTime = 0;          // seconds of cooldown after the effect
    float damage = 1;                 // damage factor (Damage, Projectile) or of the bullet fired once
    float attackSpeed = 1;            // rate-of-fire factor (AttackSpeed, Projectile)
    int pierce = 1;                   // targets per bullet while a Pierce ability is on
    int bulletsPerFire = 1;           // bullets per shot while a BulletsPerFire ability is on
    float heal = 0;                   // heal per second added to a healer
    float healTime = 0;               // heal seconds added to a healer
    float freezeTime = 0;             // seconds the water ball's area freezes
    float range = 0;                  // full size (diameter) of the water ball's area
    ModificationList* list = nullptr; // the abilities a random ability draws from
    std::string projectile;           // bullet identifier fired once or switched to

    const rg::Sprite* ShopPreview() const override { return look; }
    int Cost() const override { return cost; }
    std::string Description() const override { return ""; }
    // "I" to "X"; "None" for no level.
    std::string Name() const override { return EnumText(level); }
    bool IsBought() const override { return isBought_; }
    void SetIsBought(bool bought) override { isBought_ = bought; }

private:
    bool isBought_ = false;
};

// An ability a weapon may carry: bought with ability points, upgraded through its levels
// (I to X), used with the special button in a level.
class Modification final : public IItem {
public:
    // --- authored ---
    const rg::Sprite* uiButton = nullptr; // the special button's picture
    std::string name;                     // may be empty: the type's name is shown
    ModificationType type = ModificationType::None;
    std::vector<ModificationValue> values; // one entry per level, index = level
    bool feedback = false;                 // using it shows the touch feedback

    ModificationType Type() const { return type; }
    void SetType(ModificationType t) { type = t; }
    const std::vector<ModificationValue>& Values() const { return values; }
    std::vector<ModificationValue>& Values() { return values; }

    // The owned level when bought, else the first entry; null without entries.
    const ModificationValue* CurrentValues() const;
    ModificationValue* CurrentValues();
    // The entry after the current level (the first one when no level is owned); null at the
    // last level. It does not look at IsBought.
    const ModificationValue* NextValues() const;
    ModificationValue* NextValues();

    ModificationLevel CurrentLevel() const { return currentLevel_; }
    void SetCurrentLevel(ModificationLevel level) { currentLevel_ = level; }
    // The highest level the authored values reach; None without values.
    ModificationLevel LastLevel() const;
    bool IsUseable() const { return isUseable_; }
    void SetIsUseable(bool useable) { isUseable_ = useable; }
    bool InUse() const { return inUse_; }
    void SetInUse(bool inUse) { inUse_ = inUse; }

    const rg::Sprite* ShopPreview() const override;
    int Cost() const override;
    std::string Name() const override { return name.empty() ? EnumText(type) : name; }
    bool IsBought() const override { return isBought_; }
    void SetIsBought(bool bought) override { isBought_ = bought; }

    // The type's sentence, in black.
    std::string GetGenaralDescription() const;
    // The general sentence, duration, cooldown and the type's values, with the next level's
    // differences in green while an upgrade is possible.
    std::string Description() const override;

private:
    bool isBought_ = false;
    ModificationLevel currentLevel_ = ModificationLevel::None;
    bool isUseable_ = false;
    bool inUse_ = false;
};

// The abilities a random ability draws from; a record file of its own.
struct ModificationList final : rg::Record {
    std::vector<Modification> list;
};

} // namespace game
