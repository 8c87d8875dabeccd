// The shop and inventory windows and the item info panels in the shipped "Menu" scene with
// the shipped arsenal: the window stack under one title and back button, the currency line,
// list entries per kind and balance, an ability of no type ending a list, the blinking shop
// button, and each panel's action button for each context and balance.
#include <fstream>

#include "game/bullets/bullet_controller.hpp"
#include "game/weapons/weapon.hpp"
#include "menu_fixture.hpp"
#include "runtime/render/sprite.hpp"
#include "runtime/template.hpp"
#include "runtime/ui/image.hpp"
#include "runtime/ui/rect_transform.hpp"
#include "runtime/ui/scroll_rect.hpp"

namespace {

// Each test starts on the opened menu with a played save slot loaded. The three pointers are
// borrowed from the running game, so a test that reloads the scene has to fetch what it uses
// again, as the blinking test does for `windows`.
class WindowsTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        OpenMenu();
        slot = &LoadPlayedSlot();
        windows = game::WindowsManager::Instance();
        store = game::StoreManager::Instance();
        // A fatal failure in SetUp makes googletest skip the test body, so the tests use both
        // managers without checking them again.
        ASSERT_TRUE(windows && store);
    }
    // Finds a weapon by its shown name, with an exact match, and gives null when there is none.
    // Most callers use the result unchecked, so renaming a weapon in the arsenal data means
    // changing the names here too.
    game::Weapon* Weapon(const std::string& name) {
        for (game::Weapon* w : store->allWeapons)
            if (w->Name() == name) return w;
        return nullptr;
    }
    // The entries a list shows, in order.
    std::vector<rg::SceneObject*> Entries(rg::ScrollRect* scroll) {
        std::vector<rg::SceneObject*> out;
        // The entries hang under the first child of the scroll content, not under the content
        // itself, and `front()` needs that child to exist. Inactive entries are left out, so the
        // sizes compared in the tests count only what is switched on.
        for (rg::Transform* t : scroll->content->Object().GetTransform().Children().front()->Children())
            if (t->Object().ActiveSelf()) out.push_back(&t->Object());
        return out;
    }
    rg::SceneObject* Explore(rg::SceneObject* entry) { return entry->FindChild("ExploreButton"); }
    std::string Label(rg::SceneObject* entry) { return TextOf(Explore(entry)->FindChild("ExploreText")); }
    // The sprite is compared by address with the button pictures held by the windows manager, so
    // it must be the same sprite object and not just one that looks alike.
    const rg::Sprite* Look(rg::SceneObject* entry) {
        return Explore(entry)->GetComponent<rg::Image>()->GetSprite();
    }
    std::string Title() { return windows->title->GetText(); }
    // The current panel's action button: its text and whether it takes presses.
    std::string BuyText(const char* panel) {
        return TextOf(Find(panel)->FindChild("BuyButton")->FindChild("BuyText"));
    }
    bool BuyEnabled(const char* panel) {
        return ButtonOf(Find(panel)->FindChild("BuyButton"))->Interactable();
    }

    game::Slot* slot = nullptr;
    game::WindowsManager* windows = nullptr;
    game::StoreManager* store = nullptr;
};

// Three windows are stacked, shop, weapon panel and abilities, and three presses of the one back
// button take them off in reverse. The title is checked after each step because it shows which
// window is on top.
TEST_F(WindowsTest, WindowsStackUnderOneTitleAndTheBackButtonUnwindsThem) {
    windows->OpenStoreButton();
    EXPECT_EQ(Title(), "Weapon Store");
    EXPECT_TRUE(Shown("ItemsParent"));
    EXPECT_TRUE(Shown("ShopBg"));
    EXPECT_FALSE(Shown("PlayButtons"));
    // Both balances are zero in this slot. Sprite 2 is the mark that also follows weapon prices,
    // so the first number is the points.
    EXPECT_EQ(TextOf(Find("Currency")), "0 <sprite=2> 0 <sprite=3>");
    game::Weapon* rifle = Weapon("Rifle");
    windows->OpenInfo(rifle, game::WindowType::Store);
    EXPECT_EQ(Title(), "Rifle");
    Press(Find("WeaponInfo")->FindChild("ModificationsButton"));
    EXPECT_EQ(Title(), "Abilities");
    EXPECT_TRUE(Shown("ModificationStore"));
    // A panel covered by the next window is hidden rather than left beneath it, and the first back
    // press has to show it again.
    EXPECT_FALSE(Shown("WeaponInfo"));
    Press(&windows->backButton->Object());
    EXPECT_EQ(Title(), "Rifle");
    EXPECT_TRUE(Shown("WeaponInfo"));
    Press(&windows->backButton->Object());
    EXPECT_EQ(Title(), "Weapon Store");
    Press(&windows->backButton->Object());
    EXPECT_TRUE(windows->Windows().empty());
    EXPECT_FALSE(Shown("ItemsParent"));
    EXPECT_FALSE(Shown("ShopBg"));
    EXPECT_TRUE(Shown("PlayButtons"));
}

TEST_F(WindowsTest, ShopEntriesFollowOwnershipAndThePoints) {
    // Four points lie between the Scatter Gun's price of 2 and the Flame Thrower's 8, so the loop
    // below meets both an affordable and a disabled button.
    slot->Points = 4;
    windows->OpenStoreButton();
    store->UpdateWeaponStore();
    std::vector<rg::SceneObject*> entries = Entries(store->weaponStore);
    ASSERT_EQ(entries.size(), store->allWeapons.size());
    EXPECT_EQ(TextOf(entries[0]->FindChild("ItemShopName")), "Rifle") << "the bought weapon first";
    EXPECT_EQ(Label(entries[0]), "Inspect");
    EXPECT_FALSE(Explore(entries[0])->FindChild("PointsText")->ActiveSelf());
    EXPECT_EQ(Look(entries[0]), windows->inspectItemButton);
    // Entry 0 is the owned Rifle, checked above, so the loop covers the weapons still for sale.
    // Each is looked up by the name its entry shows, which ties the price and picture to that
    // weapon whatever the order of the list.
    for (size_t i = 1; i < entries.size(); ++i) {
        game::Weapon* w = Weapon(TextOf(entries[i]->FindChild("ItemShopName")));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(Label(entries[i]), "Explore");
        EXPECT_EQ(TextOf(Explore(entries[i])->FindChild("PointsText")),
                  std::to_string(w->Cost()) + " <sprite=2>");
        // The balance changes only the picture: a weapon that is too dear still says "Explore". A
        // price equal to the balance counts as affordable, hence `<=`.
        EXPECT_EQ(Look(entries[i]), w->Cost() <= 4 ? windows->exploreItemButton : windows->disabledItemButton)
            << w->Name();
    }
    // A bullet type is always inspected.
    windows->OpenInfo(Weapon("Rifle"), game::WindowType::Store);
    Press(Find("WeaponInfo")->FindChild("BulletsButton"));
    for (rg::SceneObject* e : Entries(store->bulletsStore))
        EXPECT_EQ(Label(e), "Inspect");
}

TEST_F(WindowsTest, AnAbilityOfNoTypeEndsAList) {
    // The vector gets its full size at once because `items` keeps pointers to its elements, and
    // growing it later could move them.
    std::vector<game::Modification> mods(4);
    mods[0].type = game::ModificationType::Damage;
    mods[1].type = game::ModificationType::Pierce;
    mods[2].type = game::ModificationType::None;
    mods[3].type = game::ModificationType::AttackSpeed;
    std::vector<game::IItem*> items;
    for (game::Modification& m : mods)
        items.push_back(&m);
    windows->UpdateUIList(items, store->modificationStore);
    // The entry without a type sits at index 2, so Damage and Pierce remain. Skipping it instead
    // of stopping there would also show AttackSpeed and give 3.
    EXPECT_EQ(Entries(store->modificationStore).size(), 2u);
}

TEST_F(WindowsTest, WeaponPanelBuysOnlyWhatThePointsPay) {
    // Three points pay for the Scatter Gun but not for the Flame Thrower, so one balance covers
    // both states of the button.
    slot->Points = 3;
    game::Weapon* flamer = Weapon("Flame Thrower"); // 8 points
    game::Weapon* scatter = Weapon("Scatter Gun");  // 2 points
    windows->OpenInfo(flamer, game::WindowType::Store);
    EXPECT_EQ(BuyText("WeaponInfo"), "Not enough <sprite=2>");
    EXPECT_FALSE(BuyEnabled("WeaponInfo"));
    // The price stays visible when the points fall short, so the player can still see what the
    // weapon costs.
    EXPECT_TRUE(Find("WeaponInfo")->FindChild("BuyButton")->FindChild("PointsText")->ActiveSelf());

    windows->OpenInfo(scatter, game::WindowType::Store);
    EXPECT_EQ(BuyText("WeaponInfo"), "Buy");
    ASSERT_TRUE(BuyEnabled("WeaponInfo"));
    Press(Find("WeaponInfo")->FindChild("BuyButton"));
    // The same open panel must update itself after the press; the test does not reopen it. The
    // balance goes from 3 to 3 - 2 = 1.
    EXPECT_EQ(BuyText("WeaponInfo"), "You own it!");
    EXPECT_FALSE(BuyEnabled("WeaponInfo"));
    EXPECT_EQ(slot->Points, 1);
    EXPECT_TRUE(scatter->IsBought());
}

TEST_F(WindowsTest, ChoosingAWeaponForASlotMovesItAndGoesBackTwice) {
    slot->Points = 10;
    store->BuyItem(Weapon("Scatter Gun"), 2, game::PayementMethod::Points); // into the second slot
    // The move can only be shown if the weapon starts in the other slot, so the test stops here
    // when the purchase put it elsewhere. The Scatter Gun has the ID 1, and -1 marks an empty
    // slot.
    ASSERT_EQ(slot->weaponSlots[1].weaponID, 1);
    windows->OpenInventoryButton();
    auto* inventory = game::InventoryManager::Instance();
    // Picks the first slot as the one to fill and opens the weapon choice, which the "Use" press
    // below then acts on.
    inventory->ChangeWeaponSlot(0);
    EXPECT_EQ(Title(), "Change Weapon");
    // The window type passed to OpenInfo decides what the shared weapon panel offers. For
    // Inventory the button equips the weapon, and its bullet types cannot be opened from there.
    windows->OpenInfo(Weapon("Scatter Gun"), game::WindowType::Inventory);
    EXPECT_EQ(BuyText("WeaponInfo"), "Use");
    EXPECT_FALSE(ButtonOf(Find("WeaponInfo")->FindChild("BulletsButton"))->Interactable());
    Press(Find("WeaponInfo")->FindChild("BuyButton"));
    EXPECT_EQ(slot->weaponSlots[0].weaponID, 1);
    EXPECT_EQ(slot->weaponSlots[1].weaponID, -1) << "it left the slot it was in";
    // One press closes two windows, the weapon panel and "Change Weapon", which leaves the
    // inventory on top.
    EXPECT_EQ(Title(), "Inventory");

    // The same weapon in the inspecting context: the button only states that and takes no presses.
    windows->OpenInfo(Weapon("Scatter Gun"), game::WindowType::InventoryInspect);
    EXPECT_EQ(BuyText("WeaponInfo"), "Inspecting...");
    EXPECT_FALSE(BuyEnabled("WeaponInfo"));
}

TEST_F(WindowsTest, AbilityPanelsLockUpgradeAndStopAtTheLastLevel) {
    slot->AbilityPoints = 100;
    game::Weapon* rifle = Weapon("Rifle");
    windows->OpenStoreButton();
    windows->OpenInfo(rifle, game::WindowType::Store);
    // These are references into the weapon's own ability list, so a purchase made through the
    // panel shows up in them directly. The test relies on the first entry being Damage.
    game::Modification& damage = rifle->ModificationsCanHave()[0];
    game::Modification& speed = rifle->ModificationsCanHave()[1];
    windows->OpenInfo(&damage, game::WindowType::Store);
    EXPECT_EQ(BuyText("ModificationInfo"), "Buy");
    Press(Find("ModificationInfo")->FindChild("BuyButton"));
    // Buying an ability takes two presses: the buy button brings up a question, and the purchase
    // goes through with "AcceptButton".
    ASSERT_TRUE(Shown("ModificationAcceptBuyPannel"));
    Press("AcceptButton");
    EXPECT_TRUE(damage.IsBought());
    // The purchase has to reach the save slot as well as the weapon in memory. The Rifle is the
    // first owned weapon, hence index 0.
    EXPECT_EQ(slot->WeaponsOwned[0].currentModification.Type, game::ModificationType::Damage);
    EXPECT_FALSE(Shown("ModificationAcceptBuyPannel"));
    rg::SceneObject* upgrade = Find("ModificationInfo")->FindChild("UpgradeButton");
    EXPECT_TRUE(upgrade->ActiveSelf());
    EXPECT_TRUE(ButtonOf(upgrade)->Interactable());

    windows->OpenInfo(&speed, game::WindowType::Store);
    EXPECT_EQ(BuyText("ModificationInfo"), "Locked") << "a weapon holds one ability";
    EXPECT_FALSE(BuyEnabled("ModificationInfo"));

    // Both abilities share one panel, which was last opened for the other one, so it must show
    // Damage again before its upgrade button is pressed.
    windows->OpenInfo(&damage, game::WindowType::Store);
    // The loop ends when no further level exists. Each press has to raise the level, so the 100
    // ability points must cover the purchase and all the upgrades; if a press changed nothing, the
    // loop would never end.
    while (damage.NextValues())
        Press(upgrade);
    EXPECT_EQ(damage.CurrentLevel(), game::ModificationLevel::X);
    EXPECT_EQ(slot->WeaponsOwned[0].currentModification.Level, game::ModificationLevel::X);
    EXPECT_FALSE(ButtonOf(upgrade)->Interactable());
    EXPECT_FALSE(upgrade->FindChild("PointsText")->ActiveSelf());
    // The title writes the level as a number, so level X reads "Level 10".
    EXPECT_EQ(Title(), damage.Name() + " Level 10");
}

TEST_F(WindowsTest, BulletPanelLevelsFollowTheSlotAndDescriptionsTheirStats) {
    // The highest open bullet level comes from the save slot. It is set before InitializeITEMS so
    // that the store is set up with it.
    slot->LastProjectileLevel = game::ProjectileLevel::Two;
    store->InitializeITEMS();
    game::Weapon* rifle = Weapon("Rifle");
    windows->OpenInfo(rifle, game::WindowType::Store);
    game::Projectile& frost = rifle->ProjectilesStore()[1];
    windows->OpenInfo(&frost, game::WindowType::Store);
    EXPECT_EQ(Title(), frost.Name());
    rg::SceneObject* levels = Find("BulletLevel");
    for (int i = 1; i <= 4; ++i) {
        rg::SceneObject* b = levels->FindChild("LevelButton" + std::to_string(i));
        // With level Two reached, buttons 1 and 2 take presses while 3 and 4 are locked and tinted
        // half-transparent red.
        const bool open = i <= 2;
        EXPECT_EQ(ButtonOf(b)->Interactable(), open) << i;
        if (!open) {
            EXPECT_EQ(b->GetComponent<rg::Image>()->GetColor(), rg::Color(1, 0, 0, 0.5f)) << i;
        }
    }
    EXPECT_EQ(TextOf(Find("UseText")), "Use");
    const std::string text = frost.Description();
    EXPECT_EQ(text.find("Piercing through: "), std::string::npos) << "it hits one target";
    EXPECT_NE(text.rfind("Freeze Duration: "), std::string::npos);
    // "</color>" is 8 characters long, so this also proves that no line break follows the freeze
    // line. A text shorter than that would make `substr` throw.
    EXPECT_EQ(text.substr(text.size() - 8), "</color>") << "the freeze line ends it: " << text;

    Press(Find("UseButton"));
    EXPECT_EQ(rifle->CurrentProjectile(), &frost);
    // The slot stores the bullet type by its template ID, not by its place in the weapon's list.
    EXPECT_EQ(slot->WeaponsOwned[0].currentProjectile.ID, frost.TemplateID);
    EXPECT_EQ(TextOf(Find("UseText")), "In Use");
    EXPECT_FALSE(ButtonOf(Find("UseButton"))->Interactable());
    Press(levels->FindChild("LevelButton1"));
    EXPECT_EQ(frost.Level(), game::ProjectileLevel::One);
    EXPECT_EQ(slot->WeaponsOwned[0].currentProjectile.Level, game::ProjectileLevel::One);
}

// A rocket bullet type names its explosion radius, in the shortest form, after the damage.
TEST_F(WindowsTest, ARocketBulletTypeDescribesItsExplosionRadius) {
    const auto extra = dataDir / "content";
    std::filesystem::create_directories(extra / "Bullets");
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // on disk before the asset is loaded.
    std::ofstream(extra / "Bullets/wide_rocket.json") << R"({"objects": [{"name": "Wide Rocket",
        "components": [{"type": "RpgRocketController", "ID": "wide_rocket", "effect": "Explosion",
                        "radius": 2.25}]}]})";
    // Adds the folder as another asset root, so the new bullet is found by the same kind of
    // relative path as the shipped rocket.
    runtime->GetAssets().AddRoot(extra);
    windows->OpenInfo(Weapon("Rifle"), game::WindowType::Store);
    // The expected text in order: effect sentence, cost, damage, radius, pierce. The numbers come
    // from the stats {2, 3, 30, 0} below, where 2 is the cost, 3 the pierce count and 30 the
    // damage.
    const std::string head = game::BulletController::Discription(game::BulletEffect::Explosion) +
                             "\nCost per shot: <color=#6600FF>2</color> <sprite=0>\n"
                             "Damage: <color=#6600FF>30</color>\n";
    const std::string pierce = "Piercing through: <color=#6600FF>3</color>\n";
    struct Case {
        const char* bullet;
        const char* radius;
    };
    // A radius of 2 must print as "2" without decimals, and 2.25 must keep both of its own.
    for (const Case c : {Case{"Bullets/rocket.json", "2"}, Case{"Bullets/wide_rocket.json", "2.25"}}) {
        SCOPED_TRACE(c.bullet);
        game::Projectile rocket;
        rocket.projectile = runtime->GetAssets().Get<rg::Template>(c.bullet);
        ASSERT_NE(rocket.projectile, nullptr);
        rocket.stats = {{2, 3, 30, 0}};
        windows->OpenInfo(&rocket, game::WindowType::Store);
        EXPECT_EQ(rocket.Description(),
                  head + "Explosion Radius: <color=#6600FF>" + c.radius + "</color>\n" + pierce);
    }
    game::Projectile& plain = Weapon("Rifle")->ProjectilesStore()[0];
    windows->OpenInfo(&plain, game::WindowType::Store);
    EXPECT_EQ(plain.Description().find("Explosion Radius: "), std::string::npos) << "only rockets";
}

TEST_F(WindowsTest, AShopWonLevelBlinksTheShopButtonUntilItIsPressed) {
    // The flag is static and outlives the scene, so it is set before the load. The new scene's
    // manager uses it up, which is why it reads false afterwards.
    game::WindowsManager::OPEN_SHOP() = true; // a won level leads to the shop

    runtime->LoadScene("Menu");
    Frames(2);
    // Loading the scene brings a new manager, so the pointer from SetUp must not be used any more.
    windows = game::WindowsManager::Instance();
    ASSERT_NE(windows, nullptr);
    EXPECT_FALSE(game::WindowsManager::OPEN_SHOP());
    EXPECT_EQ(windows->shopButton->GetColor(), rg::Color::Yellow());
    Frames(30);
    EXPECT_EQ(windows->shopButton->GetColor(), rg::Color::White());
    Frames(30);
    EXPECT_EQ(windows->shopButton->GetColor(), rg::Color::Yellow());
    windows->OpenStoreButton();
    // The button was yellow just before and blinks with a period of 60 frames, so a blink still
    // running would be yellow again here. White therefore means that it stopped.
    Frames(60);
    EXPECT_EQ(windows->shopButton->GetColor(), rg::Color::White());
}

} // namespace
