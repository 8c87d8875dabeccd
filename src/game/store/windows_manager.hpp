#pragma once

namespace game {

// The menu's shop and inventory windows. For now it holds the flag a won level leaves
// for the next menu start.
class WindowsManager {
public:
    // Set by a won level that granted points: the next menu start blinks the shop button.
    static inline bool OPEN_SHOP = false;

    // Back to program start (tests make a fresh runtime each).
    static void ResetStatics() { OPEN_SHOP = false; }
};

} // namespace game
