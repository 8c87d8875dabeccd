#pragma once
#include <string>
#include <vector>

#include "game/store/payement_method.hpp"
#include "game/weapons/modification_type.hpp"
#include "runtime/component.hpp"
#include "runtime/runtime.hpp"

namespace rg {
class ScrollRect;
class Template;
} // namespace rg

namespace game {

class IItem;
class Modification;
class Projectile;
struct Slot;
class Weapon;

// The menu's store: the catalogue of weapon records and bullet templates, kept in line with
// the current save slot, the shop's lists, and purchases in the three currencies. Its static
// look-ups (bullet template by id, ability by type, bullet type by id, currency sign) serve
// the weapons as well.
class StoreManager : public rg::Component {
public:
    static StoreManager* Instance() { return rg::CurrentInstance<StoreManager>(); }

    // --- authored ---
    rg::ScrollRect* weaponStore = nullptr;
    rg::ScrollRect* modificationStore = nullptr;
    rg::ScrollRect* bulletsStore = nullptr;

    // --- run time ---
    // The weapons sold, in load order (the records not kept out of the store).
    std::vector<Weapon*> allWeapons;

    void OnCreate() override;

    // Gives a new slot its default gun, aligns the catalogue with the current slot and
    // refreshes the weapon list.
    void InitializeITEMS();
    // Takes `cost` in `pm` from the current slot and marks the item bought; a weapon joins the
    // slot (and an open inventory slot) with its first bullet type, an ability is fitted to
    // the weapon open in the shop. Saves the slot. False, and nothing taken, when the slot
    // cannot pay or already owns the weapon or ability.
    bool BuyItem(IItem* item, int cost, PayementMethod pm);
    // Buys the ability's next level; false at the last level or when it cannot be paid.
    bool UpgradeModification(Modification* mod);
    // A slot without the weapon with id 0 gets it for nothing.
    void GetDefaultGun();
    void UpdateWeaponStore();
    void UpdateModificationStore(Weapon* wep);

    // Not bought, no ability or bullet type selected, current values rebuilt; its abilities
    // unbought and without a level.
    static void ResetWeapon(Weapon* wep);
    static void ResetProjectile(Projectile* proj);
    // Bought items first, then by name, then by cost; stable.
    static std::vector<IItem*> SortStoreList(std::vector<IItem*> list);

    // The bullet templates of the run (the "Bullets" folder), loaded once.
    static const std::vector<const rg::Template*>& AllBullets();
    // The first bullet template whose bullet has this id; null (and an error in the log) when
    // none has: content must name only bullets that exist.
    static const rg::Template* GetBullet(const std::string& id);
    static Modification* GetModificationByType(Weapon* wep, ModificationType type);
    static Projectile* GetProjectileById(Weapon* wep, const std::string& id);
    static std::string GetSignFromPayMethod(PayementMethod pm);

private:
    // Messages to the player go through the alert cards once they exist; until then the log.
    void Alert(const std::string& text);
    // Whether the slot can pay, and the payment taken when it can.
    bool Pay(Slot& slot, int cost, PayementMethod pm);
    void SetUpBoughtWeapon(Slot& slot, Weapon* weapon);
};

} // namespace game
