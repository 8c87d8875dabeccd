#pragma once
#include "runtime/runtime.hpp"

namespace game {

// The menu's shop and inventory windows. It holds the flag a won level leaves for the next
// menu start.
class WindowsManager {
public:
    struct Flags {
        bool openShop = false;
    };
    // Set by a won level that granted points: the next menu start blinks the shop button.
    // Per run: a fresh runtime starts with it false.
    static bool& OPEN_SHOP() { return rg::CurrentSession<Flags>().openShop; }
};

} // namespace game
