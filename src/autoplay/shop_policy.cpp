/*
 * Plays a shopping trip through the menu as a chain of small steps, each looking at the current
 * Screen and queueing taps on Hands. A step returns Wait while the screen it needs is not there,
 * and Done once it has acted or has nothing to do. ShopVisit lays out the fixed route with Then;
 * steps whose number or content depends on what the screen shows are added with Next while the
 * visit runs. The Loadout is shared by reference: buying weapons fills it, and the later steps
 * read from it which weapons to equip and improve.
 */
#include "autoplay/shop_policy.hpp"

#include <algorithm>
#include <memory>

namespace autoplay {

namespace {

using Result = Errand::Result;

// PickBullets taps the first of these it finds, so the order decides the level. Find compares
// whole labels, so "I" does not match "II".
constexpr const char* kBulletLevels[] = {"IV", "III", "II", "I"}; // the level buttons, highest first

// The number written just before `icon` in a rich text ("12 <sprite=2>" gives 12); -1 without.
int NumberBefore(const std::string& rich, const std::string& icon) {
    // Works backwards from the icon, over the spaces and then over digits and commas: in "P 1,200
    // <sprite=2>" it cuts out "1,200" and returns 1200. An icon with no digits before it gives 0.
    const size_t at = rich.find(icon);
    if (at == std::string::npos) return -1;
    size_t end = at;
    while (end > 0 && rich[end - 1] == ' ')
        --end;
    size_t begin = end;
    while (begin > 0 && (std::isdigit(static_cast<unsigned char>(rich[begin - 1])) || rich[begin - 1] == ','))
        --begin;
    return begin == end ? 0 : LeadingNumber(rich.substr(begin, end - begin));
}

// The price after "Explore " / "Buy " / "Upgrade " on a button; 0 when none is written.
int PriceOn(const Control& c) {
    // "Explore 1,500" gives 1500. A result of 0 passes every affordability check here, so a button
    // without a price counts as free.
    const size_t space = c.label.find(' ');
    return space == std::string::npos ? 0 : LeadingNumber(c.label.substr(space + 1));
}

// A list entry's button: the entry's texts begin with the item's name.
const Control* EntryOf(const Screen& s, const std::string& item, const std::string& labelPrefix) {
    // The space after the name keeps "Rifle" from matching an entry that begins with "Rifles". An
    // empty `labelPrefix` accepts any label.
    for (const Control& c : s.controls)
        if (c.name == "ExploreButton" && c.label.starts_with(labelPrefix) &&
            (c.context == item || c.context.starts_with(item + " ")))
            return &c;
    return nullptr;
}

// The item's name of a list entry (its texts up to the button's).
std::string EntryName(const Control& c) {
    // The context ends with the button's own label: "Scatter Gun Explore 500" with the label
    // "Explore 500" is 23 characters, less 11 and the space, which leaves "Scatter Gun". A context
    // that ends otherwise is returned whole.
    if (c.context.size() > c.label.size() && c.context.ends_with(" " + c.label))
        return c.context.substr(0, c.context.size() - c.label.size() - 1);
    return c.context;
}

// The title bar of the shop and the inventory (the windows' panels have titles of their own,
// but those are not open together with it).
bool Titled(const Screen& s, const std::string& title) {
    for (const ScreenText& t : s.texts)
        if (t.name == "Title" && t.text == title) return true;
    return false;
}

Errand::Act WaitForTitle(std::string title) {
    return
        [title](const Screen& s, Hands&, Errand&) { return Titled(s, title) ? Result::Done : Result::Wait; };
}

// The menu is recognised by its Shop and Inventory buttons showing together. Until then each run
// taps Back if there is one, so it works from any depth of windows.
Errand::Act BackToMenu() {
    return [](const Screen& s, Hands& h, Errand&) {
        if (s.Find("Shop") && s.Find("Inventory")) return Result::Done;
        if (const Control* back = s.Find("Back")) h.Tap(back->at);
        return Result::Wait;
    };
}

// The title is checked before the button, so a window that is already open gets no further tap.
Errand::Act OpenWindow(std::string button, std::string title) {
    return [button, title](const Screen& s, Hands& h, Errand&) {
        if (Titled(s, title)) return Result::Done;
        if (const Control* c = s.Find(button)) h.Tap(c->at);
        return Result::Wait;
    };
}

Errand::Act TapBack() {
    return Errand::TapLabel("Back");
}

// The weapons the bot cannot work, as the policy says.
bool Usable(const std::string& weapon) {
    return weapon != "Healer" && weapon != "Grenade Launcher" && weapon != "Longbow";
}

// Step 1: the cheapest affordable weapon, again until none is left.
Result BuyWeapons(Loadout& loadout, const Screen& s, Hands& h, Errand& e) {
    if (!Titled(s, "Weapon Store")) return Result::Wait;
    // Read anew on each round, so the price of the weapon just bought is already off once the
    // title bar shows it.
    const Balance balance = ReadBalance(s);
    const Control* best = nullptr;
    std::string bestName;
    for (const Control& c : s.controls) {
        if (c.name != "ExploreButton" || !c.label.starts_with("Explore")) continue;
        const std::string name = EntryName(c);
        if (!Usable(name) || loadout.Owns(name) || PriceOn(c) > balance.points) continue;
        // With 500 points and prices of 300, 200 and 900, the 900 is passed over and the 200 wins.
        // On equal prices the first listed stays.
        if (!best || PriceOn(c) < PriceOn(*best)) best = &c, bestName = name;
    }
    if (!best) return Result::Done;
    // The price and the name are copied because `best` points into this Screen, while the steps
    // below run later with another one.
    const int price = PriceOn(*best);
    h.Tap(best->at);
    e.Next("buy " + bestName, Errand::TapStarting("Buy"));
    // The weapon is recorded only once the shop says it is owned. Owns then skips it in the next
    // round, and Equipped can choose it.
    e.Next("see " + bestName + " owned", [&loadout, bestName, price](const Screen& s2, Hands& h2, Errand&) {
        if (!s2.Shows("You own it!")) return Result::Wait;
        loadout.owned.push_back({bestName, price});
        loadout.purchases.push_back(bestName);
        if (const Control* back = s2.Find("Back")) h2.Tap(back->at);
        return Result::Done;
    });
    // Runs the same search again on the list. Each round adds a weapon to `owned`, and the chain
    // ends when no candidate is left.
    e.Next("the next weapon",
           [&loadout](const Screen& s2, Hands& h2, Errand& e2) { return BuyWeapons(loadout, s2, h2, e2); });
    return Result::Done;
}

// Step 2: one open slot of the inventory (0 the upper) gets `weapon`.
Errand::Act EquipSlot(int slot, std::string weapon) {
    return [slot, weapon](const Screen& s, Hands& h, Errand& e) {
        if (!Titled(s, "Inventory")) return Result::Wait;
        std::vector<const Control*> slots;
        for (const Control& c : s.controls)
            if (c.name == "ChangeButton") slots.push_back(&c);
        // Screen positions count from the lower left, so the largest y is the upper slot, index 0.
        std::sort(slots.begin(), slots.end(), [](auto* a, auto* b) { return a->at.y > b->at.y; });
        if (int(slots.size()) <= slot) return Result::Wait;
        const Control& change = *slots[size_t(slot)];
        // The right weapon is already in the slot, so nothing is tapped. The space after the name
        // stops a longer name with the same beginning from matching.
        if (change.context.find("Name: " + weapon + " ") != std::string::npos) return Result::Done;
        h.Tap(change.at);
        e.Next("choose " + weapon, [weapon](const Screen& s2, Hands& h2, Errand&) {
            if (!Titled(s2, "Change Weapon")) return Result::Wait;
            const Control* entry = EntryOf(s2, weapon, "");
            // The list is open but does not offer the weapon, so the step gives up instead of
            // waiting.
            if (!entry) return Result::Fail;
            h2.Tap(entry->at);
            return Result::Done;
        });
        e.Next("use " + weapon, Errand::TapLabel("Use"));
        e.Next("back in the inventory", WaitForTitle("Inventory"));
        return Result::Done;
    };
}

// Step 3, in the weapon's ability list.
Result SpendAbilityPoints(Loadout& loadout, const std::string& weapon, const Screen& s, Hands& h, Errand& e) {
    if (!Titled(s, "Abilities")) return Result::Wait;
    const Balance balance = ReadBalance(s);
    const Control* held = nullptr;
    const Control* cheapest = nullptr;
    for (const Control& c : s.controls) {
        if (c.name != "ExploreButton") continue;
        // "Inspect" marks the ability the weapon holds. It takes precedence below: a cheapest one
        // is bought only when none is held.
        if (c.label == "Inspect")
            held = &c;
        else if (c.label.starts_with("Explore") && PriceOn(c) <= balance.abilityPoints &&
                 (!cheapest || PriceOn(c) < PriceOn(*cheapest)))
            cheapest = &c;
    }
    if (held) {
        const std::string ability = EntryName(*held);
        h.Tap(held->at);
        e.Next("upgrade " + ability, [&loadout, weapon, ability](const Screen& s2, Hands& h2, Errand&) {
            const Control* up = s2.FindStarting("Upgrade");
            // Only the Back button is waited for, as the upgrade button may be absent. Without an
            // affordable upgrade the step just leaves, and otherwise it upgrades once.
            if (!s2.Find("Back")) return Result::Wait;
            if (up && PriceOn(*up) <= ReadBalance(s2).abilityPoints) {
                h2.Tap(up->at);
                loadout.purchases.push_back(weapon + ": " + ability + " upgrade");
                // Lets ten frames pass between the upgrade tap and the tap on Back, so the screen
                // can answer the first.
                h2.Wait(10);
            }
            h2.Tap(s2.Find("Back")->at);
            return Result::Done;
        });
        return Result::Done;
    }
    if (!cheapest) return Result::Done;
    const std::string ability = EntryName(*cheapest);
    h.Tap(cheapest->at);
    e.Next("buy " + ability, Errand::TapStarting("Buy"));
    e.Next("accept " + ability, [&loadout, weapon, ability](const Screen& s2, Hands& h2, Errand&) {
        const Control* accept = s2.FindNamed("AcceptButton");
        if (!accept) return Result::Wait;
        h2.Tap(accept->at);
        loadout.purchases.push_back(weapon + ": " + ability);
        h2.Wait(10);
        return Result::Done;
    });
    e.Next("leave " + ability, TapBack());
    return Result::Done;
}

// Step 4, in the weapon's ammunition list: its first bullet type at the highest open level.
Result PickBullets(const Screen& s, Hands& h, Errand& e) {
    if (!Titled(s, "Ammunition")) return Result::Wait;
    const Control* first = nullptr;
    for (const Control& c : s.controls)
        if (c.name == "ExploreButton" && (!first || c.at.y > first->at.y)) first = &c;
    if (!first) return Result::Done;
    h.Tap(first->at);
    e.Next("bullet level", [](const Screen& s2, Hands& h2, Errand&) {
        // Either kind of button shows that the bullet's page is open. The level is tapped before
        // Use, with pauses in between.
        if (!s2.FindNamed("LevelButton1") && !s2.Find("Use")) return Result::Wait;
        for (const char* level : kBulletLevels)
            if (const Control* c = s2.Find(level)) {
                h2.Tap(c->at);
                h2.Wait(6);
                break;
            }
        if (const Control* use = s2.Find("Use")) h2.Tap(use->at);
        h2.Wait(6);
        return Result::Done;
    });
    e.Next("leave the bullets", TapBack());
    return Result::Done;
}

} // namespace

// `owned` must not be empty, and its first entry is the one it starts with. Rifle 0, then weapons
// at 300 and 500, gives the rifle and the 500 one; on equal prices the earlier bought stays. With
// the rifle alone a single name comes back, so only one slot is filled.
std::vector<std::string> Loadout::Equipped() const {
    std::vector<std::string> names{owned.front().name};
    const Weapon* dearest = nullptr;
    for (size_t i = 1; i < owned.size(); ++i)
        if (!dearest || owned[i].price > dearest->price) dearest = &owned[i];
    if (dearest) names.push_back(dearest->name);
    return names;
}

bool Loadout::Owns(const std::string& name) const {
    return std::any_of(owned.begin(), owned.end(), [&](const Weapon& w) { return w.name == name; });
}

// Without a "Currency" text both numbers stay 0, and a missing icon's -1 is raised to 0, so only
// things priced at 0 look affordable.
Balance ReadBalance(const Screen& screen) {
    Balance b;
    if (const ScreenText* t = screen.TextNamed("Currency")) {
        b.points = std::max(0, NumberBefore(t->rich, "<sprite=2>"));
        b.abilityPoints = std::max(0, NumberBefore(t->rich, "<sprite=3>"));
    }
    return b;
}

// The steps keep a reference to `loadout`, so it must outlive the returned errand. The purchases
// are cleared here, when the errand is built, not when it starts to run.
Errand ShopVisit(Loadout& loadout) {
    loadout.purchases.clear();
    Errand e("shop");
    e.Then("open the shop", OpenWindow("Shop", "Weapon Store"));
    e.Then("weapons",
           [&loadout](const Screen& s, Hands& h, Errand& e2) { return BuyWeapons(loadout, s, h, e2); });
    e.Then("back to the menu", BackToMenu());
    e.Then("open the inventory", OpenWindow("Inventory", "Inventory"));
    // The slots are filled when the visit reaches them, from what was bought by then.
    e.Then("fill the slots", [&loadout](const Screen&, Hands&, Errand& e2) {
        const std::vector<std::string> equip = loadout.Equipped();
        for (size_t i = 0; i < equip.size(); ++i)
            e2.Next("slot " + std::to_string(i + 1), EquipSlot(int(i), equip[i]));
        return Result::Done;
    });
    e.Then("back to the menu", BackToMenu());
    // Equipped is asked again here, after the buying. Each weapon gets its own round from the shop
    // to the menu, so the next one starts from the same place.
    e.Then("abilities and ammunition", [&loadout](const Screen&, Hands&, Errand& e2) {
        for (const std::string& weapon : loadout.Equipped()) {
            e2.Next("open the shop", OpenWindow("Shop", "Weapon Store"));
            e2.Next("inspect " + weapon, [weapon](const Screen& s, Hands& h, Errand&) {
                const Control* entry = EntryOf(s, weapon, "Inspect");
                if (!entry) return Result::Wait;
                h.Tap(entry->at);
                return Result::Done;
            });
            e2.Next("its abilities", [&loadout, weapon](const Screen& s, Hands& h, Errand& e3) {
                // The weapon's own page carries its name as the title.
                if (!Titled(s, weapon)) return Result::Wait;
                const Control* abilities = s.Find("Abilities");
                if (!abilities) return Result::Done; // a weapon without abilities
                h.Tap(abilities->at);
                e3.Next("spend", [&loadout, weapon](const Screen& s2, Hands& h2, Errand& e4) {
                    return SpendAbilityPoints(loadout, weapon, s2, h2, e4);
                });
                // Taps Back until the weapon's page shows with its Ammunition button, which the
                // next step needs.
                e3.Next("back to " + weapon, [weapon](const Screen& s2, Hands& h2, Errand&) {
                    if (Titled(s2, weapon) && s2.Find("Ammunition")) return Result::Done;
                    if (const Control* back = s2.Find("Back")) h2.Tap(back->at);
                    return Result::Wait;
                });
                return Result::Done;
            });
            e2.Next("its ammunition", OpenWindow("Ammunition", "Ammunition"));
            e2.Next("bullets", [](const Screen& s, Hands& h, Errand& e3) { return PickBullets(s, h, e3); });
            e2.Next("back to the menu", BackToMenu());
        }
        return Result::Done;
    });
    return e;
}

} // namespace autoplay
