#pragma once
#include <vector>

#include "runtime/runtime.hpp"

namespace game {

// What the menu leaves for the levels, per run: the entry fee of every level (index = level
// number - 1), filled when the menu builds its level list and read by a level's restart and
// retry (an index past the end means the menu has not listed that level: no fee).
struct MenuStatics {
    std::vector<int> EntryFees;

    static MenuStatics& Get() { return rg::CurrentSession<MenuStatics>(); }
    static int EntryFee(int level) {
        const std::vector<int>& fees = Get().EntryFees;
        return level >= 1 && size_t(level) <= fees.size() ? fees[size_t(level - 1)] : 0;
    }
};

} // namespace game
