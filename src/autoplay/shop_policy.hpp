#pragma once
#include <string>
#include <vector>

#include "autoplay/errand.hpp"

namespace autoplay {

// What the bot remembers of its own shopping, as a player would: the weapons it owns with
// the price it paid (its measure of how strong a weapon is), and what it bought on the
// last visit.
struct Loadout {
    struct Weapon {
        std::string name;
        int price = 0;
    };
    std::vector<Weapon> owned{{"Rifle", 0}}; // a new slot carries the default rifle
    std::vector<std::string> purchases;      // this visit's, in order ("Scatter Gun", ...)

    // The weapons to take into a level: the one it started with, the rifle (the bot's aim
    // is made for its fast bullets, and its first bullet level is free), and the dearest
    // other weapon owned.
    std::vector<std::string> Equipped() const;
    bool Owns(const std::string& name) const;
};

// The shop policy, one visit between levels, all through the menu's buttons:
//  1. Weapons (paid in points): buy the cheapest weapon not owned that the points pay for,
//     and again while the points last. Three are left alone, as the bot cannot work them:
//     the Healer (it mends walls but kills nothing), the Grenade Launcher (its grenades burst
//     on a second tap) and the Longbow (it shoots when the finger is lifted); the bot holds
//     its finger down and wins by killing.
//  2. Inventory: the rifle in the upper slot, the dearest other weapon owned in the lower.
//  3. Abilities (paid in ability points), for each weapon taken into the level: upgrade the
//     ability it holds when the next level is affordable; a weapon without one buys the
//     cheapest affordable one.
//  4. Ammunition: each weapon taken uses its first bullet type at the highest level open.
// The errand starts and ends on the menu's play buttons.
Errand ShopVisit(Loadout& loadout);

// The numbers of the title bar's currency line "P <points> A <ability points>".
struct Balance {
    int points = 0;
    int abilityPoints = 0;
};
Balance ReadBalance(const Screen& screen);

} // namespace autoplay
