/*
 * Drives the inventory manager and compares three views of the same state: the weapon slots of the
 * loaded save slot, the entries shown for them, and the slot's file. SetUp writes the content,
 * starts the runtime, opens the menu, fills in the manager's lists and templates and loads a slot
 * last. The tests then set the weapon slots directly or buy weapons through the store, which
 * should turn up in the inventory by themselves. Parts of an entry are found by child name, so
 * renaming a child in the shipped templates breaks these tests.
 */
#include <fstream>
#include <sstream>

#include "game/store/store_fixture.hpp"
#include "runtime/render/sprite.hpp"
#include "runtime/template.hpp"
#include "runtime/ui/button.hpp"
#include "runtime/ui/canvas_group.hpp"
#include "runtime/ui/text.hpp"

namespace {

// Reads a whole file from the source tree's content folder. A file that cannot be opened gives an
// empty string and no error here, so the trouble shows only when the template is loaded.
std::string Shipped(const std::string& path) {
    std::ifstream in(std::string(RIFTGUARD_SOURCE_DIR) + "/content/" + path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The menu with the shipped inventory slot and list entry templates.
class InventoryTest : public StoreTest {
protected:
    // The files have to be in place before Start(), and the menu's objects are created in the
    // runtime afterwards. The inventory gets its lists and templates before a slot is loaded.
    void SetUp() override {
        StoreTest::SetUp();
        WriteCatalogue();
        Write("templates/store/inventory_slot.json", Shipped("templates/store/inventory_slot.json"));
        Write("templates/store/shop_entry.json", Shipped("templates/store/shop_entry.json"));
        Start();
        OpenMenu();
        rg::Assets& assets = runtime->GetAssets();
        inventory->weaponSlots = MakeList("WeaponSlots");
        inventory->weaponInventory = MakeList("WeaponInventory");
        inventory->inventorySlotTemplate = assets.Get<rg::Template>("templates/store/inventory_slot.json");
        // Which sprite this is does not matter: the tests only compare the pointer with what an
        // empty entry shows.
        inventory->emptyGunPreview = assets.Get<rg::Sprite>("ui/disc.png");
        windows->itemTemplate = assets.Get<rg::Template>("templates/store/shop_entry.json");
        ASSERT_NE(inventory->inventorySlotTemplate, nullptr);
        ASSERT_NE(windows->itemTemplate, nullptr);
        slot = &LoadSlot();
    }
    // Gives null when the entry has no child of that name. Most callers use the result unchecked,
    // so a wrong name ends the test run rather than failing one check.
    template <class T>
    T* Part(size_t entry, const char* name) {
        rg::SceneObject* child = inventory->Entries().at(entry)->FindChild(name);
        return child ? child->GetComponent<T>() : nullptr;
    }
    // The child that is active while an entry's slot is closed.
    rg::SceneObject* Locked(size_t entry) {
        return inventory->Entries().at(entry)->FindChild("BuyForRealMoney");
    }
    std::string ChangeText(size_t entry) {
        return inventory->Entries()
            .at(entry)
            ->FindChild("ChangeButton")
            ->FindChild("ChangeText")
            ->GetComponent<rg::Text>()
            ->GetText();
    }
    // The rows sit in the grid, the first child of the content, as MakeList builds it. Rows that
    // are switched off do not count as listed.
    int ActiveEntries(rg::ScrollRect* list) {
        int n = 0;
        for (rg::Transform* t : list->content->Object().GetTransform().Children().front()->Children())
            n += t->Object().ActiveSelf();
        return n;
    }

    // Refers to the database's current slot and is not owned here; changes made through it are
    // what the managers work on.
    game::Slot* slot = nullptr;
};

} // namespace

// The third slot is closed and gets no entry. For the content height n is the 3 weapon slots: 10 x
// 1 + 200 x 2 = 410, just the room the two entries take.
TEST_F(InventoryTest, ANewSlotShowsItsTwoOpenSlotsAndNeverTheClosedOne) {
    ASSERT_EQ(slot->weaponSlots.size(), 3u);
    EXPECT_TRUE(slot->weaponSlots[0].open && slot->weaponSlots[1].open && !slot->weaponSlots[2].open);
    // Called before the store has given out the default gun, so both entries show an empty slot.
    inventory->InitializeInventory();
    ASSERT_EQ(inventory->Entries().size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_FALSE(Locked(i)->ActiveSelf());
        EXPECT_EQ(Part<rg::Text>(i, "DescriptionText")->GetText(), "Choose a weapon!");
        EXPECT_EQ(ChangeText(i), "Choose");
        EXPECT_FALSE(Part<rg::Button>(i, "InspectButton")->Interactable());
        EXPECT_EQ(Part<rg::Image>(i, "WeaponLook")->GetSprite(), inventory->emptyGunPreview);
    }
    // Spacing x (n - 2) + cell height x (n - 1).
    EXPECT_EQ(inventory->weaponSlots->content->Size().y, 410);

    // The default gun goes into the first slot, which shows it.
    store->InitializeITEMS();
    // Still two: the store's set-up must bring the entries up to date and not add a second set.
    ASSERT_EQ(inventory->Entries().size(), 2u);
    EXPECT_EQ(Part<rg::Text>(0, "DescriptionText")->GetText(), Starter()->Description());
    EXPECT_EQ(ChangeText(0), "Change");
    EXPECT_EQ(Part<rg::Image>(0, "WeaponLook")->GetSprite(), Starter()->ShopPreview());
    auto* inspect = Part<rg::Button>(0, "InspectButton");
    EXPECT_TRUE(inspect->Interactable());
    inspect->onClick.Invoke();
    EXPECT_EQ(windows->OpenedWeapon(), Starter());
    EXPECT_EQ(ChangeText(1), "Choose");
    EXPECT_TRUE(slot->weaponSlots[2].IsEmpty());
}

TEST_F(InventoryTest, AClosedSlotIsShownLockedAndEndsTheEntries) {
    // The second argument is the open flag. Two open slots follow the closed one and still get no
    // entry, so two entries stand for four slots.
    slot->weaponSlots = {game::WeaponSlot(nullptr, true), game::WeaponSlot(nullptr, false),
                         game::WeaponSlot(nullptr, true), game::WeaponSlot(nullptr, true)};
    inventory->InitializeInventory();
    ASSERT_EQ(inventory->Entries().size(), 2u);
    EXPECT_FALSE(Locked(0)->ActiveSelf());
    EXPECT_TRUE(Locked(1)->ActiveSelf());
    auto* group = inventory->Entries()[1]->GetComponent<rg::CanvasGroup>();
    EXPECT_FALSE(group->Interactable());
    // A slot bought since becomes usable when the inventory opens.
    slot->weaponSlots[1].justBought = true;
    // The open flag was not touched; justBought is enough to unlock the entry. The group fetched
    // earlier is checked again below, so the entry has to be changed in place.
    inventory->UpdateSlotsIfNeeded();
    EXPECT_FALSE(Locked(1)->ActiveSelf());
    EXPECT_TRUE(group->Interactable());
}

TEST_F(InventoryTest, BoughtWeaponsGoToAnOpenSlotOrInPlaceOfTheDefaultGun) {
    store->InitializeITEMS();
    // Covers all three prices, 5 + 3 + 7 = 15, so no purchase here can fail for want of points.
    slot->Points = 100;
    ASSERT_TRUE(store->BuyItem(Blaster(), 5, game::PayementMethod::Points));
    EXPECT_EQ(slot->weaponSlots[0].weapon, Starter());
    EXPECT_EQ(slot->weaponSlots[1].weapon, Blaster());
    // Both open slots full: the new weapon replaces the default gun.
    ASSERT_TRUE(store->BuyItem(Bow(), 3, game::PayementMethod::Points));
    EXPECT_EQ(slot->weaponSlots[0].weapon, Bow());
    EXPECT_EQ(slot->weaponSlots[1].weapon, Blaster());
    EXPECT_FALSE(inventory->IsPartOfInventory(Starter()));
    // No slot holds the default gun: the next weapon stays out; the closed slot stays empty.
    ASSERT_TRUE(store->BuyItem(Flamer(), 7, game::PayementMethod::Points));
    // The bow took slot 0 and the blaster slot 1. The purchase itself still succeeds; only the
    // placing is left out.
    EXPECT_FALSE(inventory->IsPartOfInventory(Flamer()));
    EXPECT_TRUE(slot->weaponSlots[2].IsEmpty());
    EXPECT_EQ(OnDisk()->weaponSlots[0].weaponID, Bow()->ID());

    // Taking a weapon out empties its slot and the entry shows the empty slot.
    inventory->RemoveWeaponFromSlot(Blaster());
    EXPECT_TRUE(slot->weaponSlots[1].IsEmpty());
    // -1 is the weapon id of an empty slot, so the id has to be cleared along with the pointer.
    EXPECT_EQ(slot->weaponSlots[1].weaponID, -1);
    EXPECT_EQ(ChangeText(1), "Choose");
    inventory->PutWeaponToAnyOpenSlot(Flamer());
    EXPECT_EQ(slot->weaponSlots[1].weapon, Flamer());
}

TEST_F(InventoryTest, ChangingASlotListsTheOtherOwnedWeapons) {
    store->InitializeITEMS();
    slot->Points = 100;
    ASSERT_TRUE(store->BuyItem(Blaster(), 5, game::PayementMethod::Points));
    ASSERT_TRUE(store->BuyItem(Bow(), 3, game::PayementMethod::Points));
    inventory->InitializeInventory();
    inventory->Entries()[1]->FindChild("ChangeButton")->GetComponent<rg::Button>()->onClick.Invoke();
    // The manager holds the address of the element itself, so the slots must not be resized while
    // a change is under way.
    EXPECT_EQ(inventory->CurrentChanginSlot(), &slot->weaponSlots[1]);
    ASSERT_FALSE(windows->Windows().empty());
    EXPECT_EQ(windows->Windows().back().title, "Change Weapon");
    // Of the three owned weapons the bow already sits in slot 0 and is listed all the same; only
    // the weapon of the slot being changed is left out.
    EXPECT_EQ(windows->Windows().back().window, &inventory->weaponInventory->Object());
    // Starter and bow: every owned weapon but the blaster in that slot.
    EXPECT_EQ(ActiveEntries(inventory->weaponInventory), 2);
}

TEST_F(InventoryTest, AbilitiesAndBulletTypesAreRecordedOnlyForOwnedWeapons) {
    store->InitializeITEMS();
    // A copy of the file's state, compared whole below: a refused change must not alter anything
    // that is saved.
    const std::optional<game::Slot> before = OnDisk();
    game::Projectile* ice = &Blaster()->projectilesCanHave[1];
    EXPECT_FALSE(inventory->SetCurrentProjectile(ice, Blaster()));
    EXPECT_FALSE(inventory->SetModificationToWeapon(&Blaster()->modificationsCanHave[0], Blaster()));
    EXPECT_EQ(OnDisk(), before);

    ice = &Starter()->projectilesCanHave[1];
    EXPECT_TRUE(inventory->SetCurrentProjectile(ice, Starter()));
    EXPECT_EQ(Starter()->CurrentProjectile(), ice);
    EXPECT_EQ(OnDisk()->WeaponsOwned[0].currentProjectile,
              (game::ProjectileSave{"ice", game::ProjectileLevel::One}));
}
