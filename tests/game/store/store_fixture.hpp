#pragma once
#include <string>

#include "game/persistence/database.hpp"
#include "game/persistence/slot_files.hpp"
#include "game/store/inventory_manager.hpp"
#include "game/store/store_manager.hpp"
#include "game/store/windows_manager.hpp"
#include "game/weapons/arsenal_fixture.hpp"
#include "runtime/ui/grid_layout.hpp"
#include "runtime/ui/image.hpp"
#include "runtime/ui/rect_transform.hpp"
#include "runtime/ui/scroll_rect.hpp"

// A catalogue of four weapons for sale and one kept out of the store, a database with a
// loaded save slot, and the menu's store, inventory and window managers.
class StoreTest : public ArsenalTest {
protected:
    // Bolts and ice shards; a damage ability of three levels costing 2, 3 and 4.
    static std::string Loadout() {
        return R"("projectilesCanHave": [
            {"projectile": "Bullets/bolt.json", "stats": [{"cost": 0, "shootThrough": 1, "damage": 10},
                {"cost": 1, "shootThrough": 1, "damage": 12}, {"cost": 1, "shootThrough": 2, "damage": 14},
                {"cost": 2, "shootThrough": 2, "damage": 16}]},
            {"projectile": "Bullets/ice.json", "stats": [{"cost": 1, "shootThrough": 1, "damage": 8, "freezeTime": 1},
                {"cost": 2, "shootThrough": 3, "damage": 9, "freezeTime": 2}]}],
            "modificationsCanHave": [{"type": "Damage", "values": [
                {"level": "I", "cost": 2, "damage": 2}, {"level": "II", "cost": 3, "damage": 3},
                {"level": "III", "cost": 4, "damage": 4}]}])";
    }
    void WriteCatalogue() {
        WriteWeapon("a_starter", "Gun", 0, "Starter", R"("cost": 0, )" + Loadout());
        WriteWeapon("b_blaster", "Gun", 1, "Blaster", R"("cost": 5, )" + Loadout());
        WriteWeapon("c_bow", "Bow", 2, "Bow", R"("cost": 3, "bulletsPerSecond": 0, )" + Loadout());
        WriteWeapon("d_flamer", "FlameThrower", 3, "Flamer", R"("cost": 7, )" + Loadout());
        WriteWeapon("e_secret", "Gun", 100, "Secret", R"("dontLoadWeaponToStore": true, )" + Loadout());
    }

    // The database (the start scene's), then the menu's managers in the scene it loads.
    void OpenMenu() {
        database = runtime->CreateObject("Database", scene)->AddComponent<game::Database>();
        rg::SceneObject* menu = runtime->CreateObject("Shop");
        windows = menu->AddComponent<game::WindowsManager>();
        windows->inventoryButton = runtime->CreateObject("InventoryButton")->AddComponent<rg::Image>();
        inventory = menu->AddComponent<game::InventoryManager>();
        store = menu->AddComponent<game::StoreManager>();
    }
    game::Slot& LoadSlot(const std::string& name = "Slot1") {
        database->LoadSlot(name);
        return *database->CurrentSlot();
    }
    // The slot as its file holds it.
    std::optional<game::Slot> OnDisk(const std::string& name = "Slot1") {
        return game::SlotFiles(runtime->Log()).Read(runtime->DataFolder() / (name + ".json"));
    }
    // A scroll view whose content's first child is a grid of cells 200 high, 10 apart.
    rg::ScrollRect* MakeList(const std::string& name) {
        rg::SceneObject* view = runtime->CreateObject(name);
        view->AddComponent<rg::RectTransform>();
        auto* scroll = view->AddComponent<rg::ScrollRect>();
        rg::SceneObject* content = runtime->CreateObject("Content");
        content->GetTransform().SetParent(&view->GetTransform(), false);
        scroll->content = content->AddComponent<rg::RectTransform>();
        rg::SceneObject* grid = runtime->CreateObject("Grid");
        grid->GetTransform().SetParent(&content->GetTransform(), false);
        grid->AddComponent<rg::RectTransform>();
        auto* layout = grid->AddComponent<rg::GridLayout>();
        layout->cellSize = {700, 200};
        layout->spacing = {0, 10};
        return scroll;
    }
    game::Weapon* Starter() { return Record("a_starter"); }
    game::Weapon* Blaster() { return Record("b_blaster"); }
    game::Weapon* Bow() { return Record("c_bow"); }
    game::Weapon* Flamer() { return Record("d_flamer"); }

    game::Database* database = nullptr;
    game::WindowsManager* windows = nullptr;
    game::InventoryManager* inventory = nullptr;
    game::StoreManager* store = nullptr;
};
