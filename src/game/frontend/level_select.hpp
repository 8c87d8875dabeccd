#pragma once

namespace rg {
class Sprite;
}

namespace game {

struct Slot;

// One level of the menu's level list, authored in level order.
struct LevelSelect {
    // --- authored ---
    const rg::Sprite* image = nullptr; // the level button's picture
    int entryFee = 0;                  // gold taken when the level is started from the menu
    int minimumPlayGold = 0;           // gold recommended to play it (a warning threshold)
    bool alwaysOpen = true;

    // --- set by the menu ---
    bool open = false;
    int Level = 0; // the level's number: its position in the list + 1

    // Open when always open or the slot has unlocked it.
    void OpenCloseLevel(const Slot* slot);
    int EntryFee() const { return entryFee; }
    const rg::Sprite* Image() const { return image; }
    bool Open() const { return open; }
    int MinimumPlayGold() const { return minimumPlayGold; }
};

} // namespace game
