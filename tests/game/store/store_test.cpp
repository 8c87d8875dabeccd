// The store: the catalogue, the default gun of a new slot, purchases in each currency, what
// is owned already, ability upgrades, the fourth weapon, list sorting and signs, look-ups;
// then a slot and its file: re-linking, ids without a record, levels past the last one.
#include "game/store/store_fixture.hpp"
#include "runtime/template.hpp"

namespace {

using game::PayementMethod;

// A store item that is only a name, a price and an owner flag.
class Item final : public game::IItem {
public:
    Item(std::string n, int c, bool b) : name_(std::move(n)), cost_(c), bought_(b) {}
    // Sorting looks at the name, the price and the owner flag, so the sprite and the description
    // can stay empty.
    const rg::Sprite* ShopPreview() const override { return nullptr; }
    int Cost() const override { return cost_; }
    std::string Description() const override { return ""; }
    std::string Name() const override { return name_; }
    bool IsBought() const override { return bought_; }
    void SetIsBought(bool b) override { bought_ = b; }

private:
    std::string name_;
    int cost_;
    bool bought_;
};

// The menu without the lists and entry templates of the inventory, so the managers have to work
// with those unset. No slot is loaded here: tests that need one call LoadSlot() themselves, which
// lets some of them put a prepared file in place first.
class StoreManagerTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        WriteCatalogue();
        Start();
        OpenMenu();
    }
};

} // namespace

TEST_F(StoreManagerTest, TheCatalogueIsTheWeaponsNotKeptOutOfTheStoreInLoadOrder) {
    // Five weapons are written and e_secret is kept out. The order expected is that of the file
    // names, a_ to d_.
    ASSERT_EQ(store->allWeapons.size(), 4u);
    EXPECT_EQ(store->allWeapons[0], Starter());
    EXPECT_EQ(store->allWeapons[3], Flamer());
    // The catalogue's weapons fire only bolts and ice shards, and the rocket is found all the
    // same: bullets come from the templates, not from what the weapons use.
    EXPECT_EQ(game::StoreManager::AllBullets().size(), 3u);
    EXPECT_EQ(game::StoreManager::GetBullet("rocket")->Name(), "Rocket");
    EXPECT_EQ(game::StoreManager::GetBullet("nothing"), nullptr);
    EXPECT_TRUE(runtime->Log().Contains("No bullet template in \"Bullets\" has the id 'nothing'"));
}

TEST_F(StoreManagerTest, ANewSlotGetsTheDefaultGunForNothing) {
    game::Slot& slot = LoadSlot();
    // Has to be set before InitializeITEMS(), which gives the default gun's bullet types this
    // level.
    slot.LastProjectileLevel = game::ProjectileLevel::Three;
    store->InitializeITEMS();

    ASSERT_EQ(slot.WeaponsOwned.size(), 1u);
    EXPECT_EQ(slot.WeaponsOwned[0].weapon, Starter());
    EXPECT_EQ(slot.Points, 0);
    EXPECT_TRUE(Starter()->IsBought());
    EXPECT_EQ(slot.weaponSlots[0].weapon, Starter());
    EXPECT_TRUE(slot.weaponSlots[1].IsEmpty());
    // Its first bullet type, every bullet type at the slot's bullet level, no ability.
    EXPECT_EQ(Starter()->CurrentProjectile(), &Starter()->projectilesCanHave[0]);
    for (const game::Projectile& p : Starter()->projectilesCanHave) {
        EXPECT_TRUE(p.IsBought());
        // Ice shards have stats for two levels only and still stand at Three: the slot's level is
        // taken as it is here, while a level saved for a weapon is clamped when the slot is
        // loaded.
        EXPECT_EQ(p.Level(), game::ProjectileLevel::Three);
    }
    EXPECT_EQ(slot.WeaponsOwned[0].currentProjectile,
              (game::ProjectileSave{"bolt", game::ProjectileLevel::Three}));
    EXPECT_EQ(slot.WeaponsOwned[0].currentModification, game::ModificationSave());
    EXPECT_EQ(Starter()->CurrentModification(), nullptr);
    // The level's damage and piercing of the selected type.
    EXPECT_EQ(Starter()->CurrentDamage(), 14);
    // Level Three picks the third stats entry of the bolts: damage 14, shootThrough 2.
    EXPECT_EQ(Starter()->CurrentShootThrough(), 2);
    // Saved, and given only once.
    EXPECT_EQ(OnDisk()->WeaponsOwned.size(), 1u);
    // A second run finds the gun among the owned weapons and must not add it again.
    store->InitializeITEMS();
    EXPECT_EQ(slot.WeaponsOwned.size(), 1u);
    // Weapons not owned are reset, with their bullet types at level One.
    EXPECT_FALSE(Blaster()->IsBought());
    // The slot's bullet level is Three, but it reaches only owned weapons.
    EXPECT_EQ(Blaster()->projectilesCanHave[1].Level(), game::ProjectileLevel::One);
}

// Each currency with enough, exactly enough and not enough in the balance.
TEST_F(StoreManagerTest, PurchasesTakeThePriceOnlyWhenTheSlotCanPay) {
    game::Slot& slot = LoadSlot();
    store->InitializeITEMS();
    struct Row {
        PayementMethod method;
        int balance;
        bool bought;
        int left;
    };
    // Three rows for each currency: one above the price, the exact price and one below. The prices
    // are 5, 2 and 7, so 6 points leave 1, 5 leave 0, and 4 stay untouched because the purchase is
    // refused.
    const Row rows[] = {
        {PayementMethod::Points, 6, true, 1},        {PayementMethod::Points, 5, true, 0},
        {PayementMethod::Points, 4, false, 4},       {PayementMethod::AbilityPoints, 3, true, 1},
        {PayementMethod::AbilityPoints, 2, true, 0}, {PayementMethod::AbilityPoints, 1, false, 1},
        {PayementMethod::Gold, 10, true, 3},         {PayementMethod::Gold, 7, true, 0},
        {PayementMethod::Gold, 6, false, 6}};
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(int(row.method)) + " with " + std::to_string(row.balance));
        // Only the starter owned, every record back to the slot's state.
        slot.WeaponsOwned.resize(1);
        // The starter stays in front as entry 0. The second weapon slot is emptied as well, since
        // the blaster of an earlier row went there.
        slot.weaponSlots[1].RemoveFromSlot();
        // Runs after the slot has been cut back, so the records follow it. Without this the
        // blaster and the ability would still count as bought, and the next row would be refused
        // for that and not for the price.
        store->InitializeITEMS();
        // Points at the balance this row pays with, so the checks below are the same for all
        // currencies; gold is what remains after the other two.
        int* balance = row.method == PayementMethod::Points          ? &slot.Points
                       : row.method == PayementMethod::AbilityPoints ? &slot.AbilityPoints
                                                                     : &slot.Gold;
        *balance = row.balance;
        // A weapon for points, the starter's ability for ability points, a level for gold.
        game::IItem* item = nullptr;
        int cost = 0;
        if (row.method == PayementMethod::Points) {
            item = Blaster(), cost = 5;
        } else if (row.method == PayementMethod::AbilityPoints) {
            // BuyItem() is not told which weapon an ability belongs to, so the starter is opened
            // in the info window first.
            windows->OpenInfo(Starter(), game::WindowType::Store);
            item = &Starter()->modificationsCanHave[0], cost = 2;
        } else {
            // A single level of an ability is an item too. The record prices this one at 3, but
            // the 7 passed in is what gets charged: 10 gold leaves 3.
            item = &Starter()->modificationsCanHave[0].values[1], cost = 7;
            // Cleared by hand, so that a purchase in an earlier gold row cannot get this one
            // refused.
            item->SetIsBought(false);
        }
        EXPECT_EQ(store->BuyItem(item, cost, row.method), row.bought);
        // A refused purchase must leave the balance as it was, not just return false.
        EXPECT_EQ(*balance, row.left);
        EXPECT_EQ(item->IsBought(), row.bought);
        if (row.bought) {
            // The slot is saved after each purchase.
            std::optional<game::Slot> disk = OnDisk();
            // Stops here when the file cannot be read, since the optional is dereferenced next.
            ASSERT_TRUE(disk);
            EXPECT_EQ(disk->Points, slot.Points);
            EXPECT_EQ(disk->AbilityPoints, slot.AbilityPoints);
            EXPECT_EQ(disk->Gold, slot.Gold);
            EXPECT_EQ(disk->WeaponsOwned.size(), slot.WeaponsOwned.size());
        }
    }
}

TEST_F(StoreManagerTest, WhatIsOwnedAlreadyIsNotSoldAgain) {
    game::Slot& slot = LoadSlot();
    store->InitializeITEMS();
    // More than any price below, so a refusal can only come from the item being owned.
    slot.Points = slot.AbilityPoints = 20;
    EXPECT_FALSE(store->BuyItem(Starter(), 5, PayementMethod::Points));
    windows->OpenInfo(Starter(), game::WindowType::Store);
    game::Modification* ability = &Starter()->modificationsCanHave[0];
    ASSERT_TRUE(store->BuyItem(ability, 2, PayementMethod::AbilityPoints));
    EXPECT_FALSE(store->BuyItem(ability, 2, PayementMethod::AbilityPoints));
    EXPECT_EQ(slot.Points, 20);
    // The price of 2 is taken once: 20 - 2 = 18.
    EXPECT_EQ(slot.AbilityPoints, 18);
    EXPECT_EQ(slot.WeaponsOwned.size(), 1u);
}

TEST_F(StoreManagerTest, ABoughtAbilityIsFittedAndUpgradesToItsLastLevel) {
    game::Slot& slot = LoadSlot();
    store->InitializeITEMS();
    // Enough for all three levels: 10 - 2 leaves 8, level II takes 3 and leaves 5, level III takes
    // 4 and leaves 1.
    slot.AbilityPoints = 10;
    game::Modification* ability = &Starter()->modificationsCanHave[0];
    // The info window has to show the starter before the ability is bought, because the purchase
    // call names no weapon.
    windows->OpenInfo(Starter(), game::WindowType::Store);
    ASSERT_TRUE(store->BuyItem(ability, ability->Cost(), PayementMethod::AbilityPoints));
    EXPECT_EQ(ability->CurrentLevel(), game::ModificationLevel::I);
    // The purchase alone fits the ability; SetModificationToWeapon() has not been called yet.
    EXPECT_EQ(Starter()->CurrentModification(), ability);
    ASSERT_TRUE(inventory->SetModificationToWeapon(ability, Starter()));
    EXPECT_EQ(OnDisk()->WeaponsOwned[0].currentModification,
              (game::ModificationSave{game::ModificationType::Damage, game::ModificationLevel::I}));

    EXPECT_TRUE(store->UpgradeModification(ability));
    EXPECT_EQ(ability->CurrentLevel(), game::ModificationLevel::II);
    // Each level carries its own owner flag, and an upgrade sets that of the level reached.
    EXPECT_TRUE(ability->values[1].IsBought());
    EXPECT_EQ(slot.AbilityPoints, 5);
    // Level III costs 4; only 5 - 4 = 1 is left after it, and there is no level IV.
    EXPECT_TRUE(store->UpgradeModification(ability));
    EXPECT_EQ(ability->CurrentLevel(), game::ModificationLevel::III);
    EXPECT_EQ(slot.AbilityPoints, 1);
    // Level III is the last of the three values, so the upgrade is refused and neither the level
    // nor the balance moves.
    EXPECT_FALSE(store->UpgradeModification(ability));
    EXPECT_EQ(ability->CurrentLevel(), game::ModificationLevel::III);
    EXPECT_EQ(slot.AbilityPoints, 1);
    // Not enough for the next level: nothing changes.
    ability->SetCurrentLevel(game::ModificationLevel::I);
    // Level II costs 3 and a single point is left.
    EXPECT_FALSE(store->UpgradeModification(ability));
    EXPECT_EQ(ability->CurrentLevel(), game::ModificationLevel::I);
}

TEST_F(StoreManagerTest, AFourthWeaponAsksToBePutIntoTheInventory) {
    game::Slot& slot = LoadSlot();
    store->InitializeITEMS();
    // Covers the three purchases, 5 + 3 + 7 = 15.
    slot.Points = 100;
    ASSERT_TRUE(store->BuyItem(Blaster(), 5, PayementMethod::Points));
    ASSERT_TRUE(store->BuyItem(Bow(), 3, PayementMethod::Points));
    // The bow is the third owned weapon, counting the starter, and took the starter's place in the
    // inventory, so there is nothing to remind the player of.
    EXPECT_FALSE(runtime->Log().Contains("Alert: Don't forget to put the weapon in your inventory."));
    ASSERT_TRUE(store->BuyItem(Flamer(), 7, PayementMethod::Points));
    EXPECT_TRUE(runtime->Log().Contains("Alert: Don't forget to put the weapon in your inventory."));
    // The inventory button blinks yellow and white every half second.
    EXPECT_EQ(windows->inventoryButton->GetColor(), rg::Color::Yellow());
    // At 60 frames a second half a second is 30 frames; one more makes sure the change has
    // happened. After the next 32 frames, 63 in all, the second change is due as well and the
    // third is not.
    Frames(31);
    EXPECT_EQ(windows->inventoryButton->GetColor(), rg::Color::White());
    Frames(32);
    EXPECT_EQ(windows->inventoryButton->GetColor(), rg::Color::Yellow());
    // A bought weapon starts with its first bullet type at the slot's level and no ability.
    EXPECT_EQ(Flamer()->CurrentProjectile(), &Flamer()->projectilesCanHave[0]);
    // A purchase is added at the end of the owned weapons, so the last entry is the flamer's.
    EXPECT_EQ(slot.WeaponsOwned.back().currentProjectile,
              (game::ProjectileSave{"bolt", game::ProjectileLevel::One}));
}

// Both bought items come first, A before B although A costs more, and the cheapest item goes last
// because it is not owned. The price decides only between items alike in flag and name, which no
// two of these are.
TEST(StoreListsTest, SortingPutsBoughtItemsFirstThenNamesThenPrices) {
    Item boughtB("B", 5, true), freeA("A", 1, false), boughtA("A", 9, true);
    std::vector<game::IItem*> sorted = game::StoreManager::SortStoreList({&boughtB, &freeA, &boughtA});
    EXPECT_EQ(sorted, (std::vector<game::IItem*>{&boughtA, &boughtB, &freeA}));
}

// The sign is a sprite tag for the text, except for the dollar. The casts reach values without
// using a name: 2 has a sign of its own, and 7, which has none, gives an empty string.
TEST(StoreListsTest, CurrencySigns) {
    EXPECT_EQ(game::StoreManager::GetSignFromPayMethod(PayementMethod::Points), "<sprite=2>");
    EXPECT_EQ(game::StoreManager::GetSignFromPayMethod(PayementMethod::Gold), "<sprite=0>");
    EXPECT_EQ(game::StoreManager::GetSignFromPayMethod(PayementMethod(2)), "<sprite=1>");
    EXPECT_EQ(game::StoreManager::GetSignFromPayMethod(PayementMethod::AbilityPoints), "<sprite=3>");
    EXPECT_EQ(game::StoreManager::GetSignFromPayMethod(PayementMethod::Dollar), "$");
    EXPECT_EQ(game::StoreManager::GetSignFromPayMethod(PayementMethod(7)), "");
}

// A look-up that finds nothing gives null, and so does one on a null weapon, so callers need not
// check the weapon first but must check the result. Type None and an empty id match nothing.
TEST_F(StoreManagerTest, LookUpsOfAbilitiesAndBulletTypes) {
    LoadSlot();
    store->InitializeITEMS();
    game::Weapon* starter = Starter();
    EXPECT_EQ(game::StoreManager::GetModificationByType(starter, game::ModificationType::Damage),
              &starter->modificationsCanHave[0]);
    EXPECT_EQ(game::StoreManager::GetModificationByType(starter, game::ModificationType::Pierce), nullptr);
    EXPECT_EQ(game::StoreManager::GetModificationByType(starter, game::ModificationType::None), nullptr);
    EXPECT_EQ(game::StoreManager::GetModificationByType(nullptr, game::ModificationType::Damage), nullptr);
    EXPECT_EQ(game::StoreManager::GetProjectileById(starter, "ice"), &starter->projectilesCanHave[1]);
    EXPECT_EQ(game::StoreManager::GetProjectileById(starter, ""), nullptr);
    EXPECT_EQ(game::StoreManager::GetProjectileById(nullptr, "ice"), nullptr);
}

// ---------------------------------------------------------------- a slot and its file

TEST_F(StoreManagerTest, ASlotWrittenAndReadBackIsLinkedToTheRecordsAgain) {
    game::Slot& slot = LoadSlot();
    // Level Two differs from the level One given to the ice shards below, so after loading it can
    // be told which of the two a bullet type received.
    slot.LastProjectileLevel = game::ProjectileLevel::Two;
    store->InitializeITEMS();
    slot.Points = 5;
    // Pays for exactly the ability, 2, and its upgrade to level II, 3.
    slot.AbilityPoints = 5;
    ASSERT_TRUE(store->BuyItem(Blaster(), 5, PayementMethod::Points));
    // The starter's ability at level II; the blaster fires ice shards at level One.
    game::Modification* ability = &Starter()->modificationsCanHave[0];
    windows->OpenInfo(Starter(), game::WindowType::Store);
    ASSERT_TRUE(store->BuyItem(ability, 2, PayementMethod::AbilityPoints));
    ASSERT_TRUE(store->UpgradeModification(ability));
    // Records the ability in the slot again after the upgrade, now with level II.
    inventory->SetModificationToWeapon(ability, Starter());
    game::Projectile* ice = &Blaster()->projectilesCanHave[1];
    // Set before the type is recorded, because the save holds the id together with the level.
    ice->SetLevel(game::ProjectileLevel::One);
    ASSERT_TRUE(inventory->SetCurrentProjectile(ice, Blaster()));

    // A new run: new records, linked from the file alone when the slot is loaded.
    database = nullptr;
    // The slot, ability and ice shards used above belong to the earlier run and must not be
    // touched after this call.
    Start();
    // Only the database is created, with no store, inventory or window manager: LoadSlot() has to
    // do the linking on its own.
    database = runtime->CreateObject("Database", scene)->AddComponent<game::Database>();
    game::Slot& again = LoadSlot();
    ASSERT_EQ(again.WeaponsOwned.size(), 2u);
    EXPECT_EQ(again.WeaponsOwned[0].weapon, Starter());
    EXPECT_EQ(again.WeaponsOwned[1].weapon, Blaster());
    EXPECT_TRUE(Starter()->IsBought());
    EXPECT_TRUE(Blaster()->IsBought());
    EXPECT_FALSE(Bow()->IsBought());
    EXPECT_EQ(again.weaponSlots[0].weapon, Starter());
    EXPECT_EQ(again.weaponSlots[1].weapon, Blaster());
    EXPECT_TRUE(again.weaponSlots[2].IsEmpty());

    // The file names the ability by type and level; loading has to turn that into a pointer into
    // the weapon's own list.
    game::Modification* linked = Starter()->CurrentModification();
    ASSERT_EQ(linked, &Starter()->modificationsCanHave[0]);
    EXPECT_TRUE(linked->IsBought());
    EXPECT_TRUE(linked->IsUseable());
    EXPECT_EQ(linked->CurrentLevel(), game::ModificationLevel::II);
    // Both weapons offer the same abilities, but each record has its own copies, so the starter's
    // purchase must not show on the blaster.
    EXPECT_FALSE(Blaster()->modificationsCanHave[0].IsBought());

    EXPECT_EQ(Blaster()->CurrentProjectile(), &Blaster()->projectilesCanHave[1]);
    EXPECT_EQ(Blaster()->projectilesCanHave[1].Level(), game::ProjectileLevel::One);
    EXPECT_TRUE(Blaster()->projectilesCanHave[1].IsBought());
    // The selected type gets its saved level, the others get the slot's bullet level. Of the
    // blaster's two types only the selected one is marked as bought.
    EXPECT_EQ(Blaster()->projectilesCanHave[0].Level(), game::ProjectileLevel::Two);
    EXPECT_FALSE(Blaster()->projectilesCanHave[0].IsBought());
    EXPECT_EQ(Starter()->CurrentProjectile(), &Starter()->projectilesCanHave[0]);
    EXPECT_EQ(Starter()->projectilesCanHave[0].Level(), game::ProjectileLevel::Two);
    // The current values of what is fitted.
    EXPECT_EQ(Blaster()->CurrentDamage(), 8);
    // Bolts at level Two pierce 1; the 8 above is the damage of ice shards at level One.
    EXPECT_EQ(Starter()->CurrentShootThrough(), 1);
}

// Saved ids that no record has are logged and skipped; the rest of the slot plays on and the
// file keeps them.
TEST_F(StoreManagerTest, SavedIdsWithoutARecordAreSkipped) {
    game::Slot saved;
    saved.WeaponsOwned.resize(2);
    // No record has the id 77. The second weapon is a real one, but with an ability type and a
    // bullet id that its record does not list.
    saved.WeaponsOwned[0].idWeapon = 77;
    saved.WeaponsOwned[1].idWeapon = 0;
    saved.WeaponsOwned[1].currentModification = {game::ModificationType::Pierce, game::ModificationLevel::II};
    saved.WeaponsOwned[1].currentProjectile = {"zap", game::ProjectileLevel::Two};
    saved.weaponSlots[0].weaponID = 77;
    saved.weaponSlots[1].weaponID = 0;
    // Written before LoadSlot(), which reads this same file under the name Slot1.
    ASSERT_TRUE(database->SaveSlot(saved, database->PathS1()));

    game::Slot& slot = LoadSlot();
    EXPECT_TRUE(runtime->Log().Contains("no weapon record has the id 77"));
    EXPECT_TRUE(runtime->Log().Contains("Starter has no ability of type Pierce"));
    EXPECT_TRUE(runtime->Log().Contains("Starter has no bullet type 'zap'"));
    // The entry stays in the list with a null weapon, so code that goes through the owned weapons
    // has to expect null.
    EXPECT_EQ(slot.WeaponsOwned[0].weapon, nullptr);
    EXPECT_EQ(slot.WeaponsOwned[1].weapon, Starter());
    // The unknown ability is set back to none in the loaded slot, while the weapon that carried it
    // stays usable.
    EXPECT_EQ(slot.WeaponsOwned[1].currentModification, game::ModificationSave());
    EXPECT_TRUE(slot.weaponSlots[0].IsEmpty());
    EXPECT_EQ(slot.weaponSlots[1].weapon, Starter());
    // The starter fires its first bullet type.
    Starter()->SetToDefaultValues();
    EXPECT_EQ(Starter()->CurrentProjectile(), &Starter()->projectilesCanHave[0]);

    // The store and the inventory carry on; the unknown weapon stays in the file.
    store->InitializeITEMS();
    slot.Points = 5;
    ASSERT_TRUE(store->BuyItem(Blaster(), 5, PayementMethod::Points));
    // Slot 0 was saved with the unknown id and counts as empty, so the bought weapon can go there.
    EXPECT_EQ(slot.weaponSlots[0].weapon, Blaster());
    // Nothing is checked about the result: the call has to get through although one owned entry
    // has no weapon.
    inventory->ChangeWeaponSlot(1);
    std::optional<game::Slot> disk = OnDisk();
    ASSERT_TRUE(disk);
    // The unknown weapon, the starter and the blaster.
    ASSERT_EQ(disk->WeaponsOwned.size(), 3u);
    EXPECT_EQ(disk->WeaponsOwned[0].idWeapon, 77);
}

// The last level is the number of entries in the record: Damage has three values, so IX becomes
// III, and ice shards have two stats entries, so Ten becomes Two. Both the record and the loaded
// slot must hold the clamped level, or the next save would write the old one again.
TEST_F(StoreManagerTest, SavedLevelsPastTheLastOneAreClampedAndTheSlotCorrected) {
    game::Slot saved;
    saved.WeaponsOwned.resize(1);
    saved.WeaponsOwned[0].idWeapon = 0;
    saved.WeaponsOwned[0].currentModification = {game::ModificationType::Damage, game::ModificationLevel::IX};
    saved.WeaponsOwned[0].currentProjectile = {"ice", game::ProjectileLevel::Ten};
    ASSERT_TRUE(database->SaveSlot(saved, database->PathS1()));

    game::Slot& slot = LoadSlot();
    EXPECT_EQ(Starter()->modificationsCanHave[0].CurrentLevel(), game::ModificationLevel::III);
    EXPECT_EQ(slot.WeaponsOwned[0].currentModification,
              (game::ModificationSave{game::ModificationType::Damage, game::ModificationLevel::III}));
    EXPECT_EQ(Starter()->projectilesCanHave[1].Level(), game::ProjectileLevel::Two);
    EXPECT_EQ(slot.WeaponsOwned[0].currentProjectile,
              (game::ProjectileSave{"ice", game::ProjectileLevel::Two}));
    // The second level of ice shards pierces three.
    EXPECT_EQ(Starter()->CurrentShootThrough(), 3);
}
