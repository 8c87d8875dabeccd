/*
 * Registers the ability records and works out what the store shows of them: picture, price and
 * description. CurrentValues and NextValues choose an entry of the values list from the bought
 * flag and the current level, and the price, picture and description are read through them.
 * Setting a level alone does not move CurrentValues; the ability must be bought as well. The
 * functions here only read that state.
 */
#include "game/weapons/modification.hpp"

#include "game/weapons/item_text.hpp"
#include "runtime/audio/audio_clip.hpp"
#include "runtime/field_traits.hpp"
#include "runtime/render/sprite.hpp"

namespace game {

RG_REGISTER_TYPE(ModificationValue, "ModificationValue") {
    type.Field("level", &ModificationValue::level)
        .Field("look", &ModificationValue::look)
        .Field("cost", &ModificationValue::cost)
        .Field("useTime", &ModificationValue::useTime)
        .Field("repeatUseTime", &ModificationValue::repeatUseTime)
        .Field("damage", &ModificationValue::damage)
        .Field("attackSpeed", &ModificationValue::attackSpeed)
        .Field("pierce", &ModificationValue::pierce)
        .Field("bulletsPerFire", &ModificationValue::bulletsPerFire)
        .Field("heal", &ModificationValue::heal)
        .Field("healTime", &ModificationValue::healTime)
        .Field("freezeTime", &ModificationValue::freezeTime)
        .Field("range", &ModificationValue::range)
        .Field("list", &ModificationValue::list)
        .Field("projectile", &ModificationValue::projectile);
}

RG_REGISTER_TYPE(Modification, "Modification") {
    type.Field("uiButton", &Modification::uiButton)
        .Field("name", &Modification::name)
        .Required("type", &Modification::type)
        .Field("values", &Modification::values)
        .Field("feedback", &Modification::feedback);
}

RG_REGISTER_TYPE(ModificationList, "ModificationList") {
    type.Field("list", &ModificationList::list);
}

// ---------------------------------------------------------------- levels

const ModificationValue* Modification::CurrentValues() const {
    // The null result is part of the contract: ShopPreview, Cost and Description each test for it.
    if (values.empty()) return nullptr;
    if (isBought_ && currentLevel_ != ModificationLevel::None) {
        // A level past the authored values (a hand-edited slot) reads the last one.
        size_t index = std::min(size_t(std::max(int(currentLevel_), 0)), values.size() - 1);
        // With three entries, level II (1) reads entry 1, while level X (9) is cut down to entry
        // 2. Negative levels are raised to 0 before the cast, because as a size_t they would
        // become huge and select the last entry.
        return &values[index];
    }
    // An ability that is not bought shows its first entry, so its price is that of level I. A
    // bought one without a level reads the same entry.
    return &values.front();
}

ModificationValue* Modification::CurrentValues() {
    // std::as_const selects the const overload; without it this function would call itself
    // forever. Casting the const away is valid because the entry belongs to this non-const object.
    return const_cast<ModificationValue*>(std::as_const(*this).CurrentValues());
}

const ModificationValue* Modification::NextValues() const {
    // None is -1, so an ability without a level gets entry 0 as its next one. With three entries,
    // level II (1) gives entry 2, and level III (2) gives index 3, which is past the end and
    // returns null.
    int next = int(currentLevel_) + 1;
    if (next < 0 || size_t(next) >= values.size()) return nullptr;
    return &values[size_t(next)];
}

ModificationValue* Modification::NextValues() {
    return const_cast<ModificationValue*>(std::as_const(*this).NextValues());
}

ModificationLevel Modification::LastLevel() const {
    // No entries give 0 - 1 = -1, which is None; three give 2, level III; twelve are limited to
    // ten and give 9, level X.
    return ModificationLevel(int(std::min(values.size(), size_t(kModificationLevelCount))) - 1);
}

const rg::Sprite* Modification::ShopPreview() const {
    const ModificationValue* v = CurrentValues();
    return v ? v->look : nullptr;
}

int Modification::Cost() const {
    // For a bought ability this is the price of the level it already has; the price of an upgrade
    // is the cost in NextValues.
    const ModificationValue* v = CurrentValues();
    return v ? v->cost : 0;
}

// ---------------------------------------------------------------- texts

std::string Modification::GetGenaralDescription() const {
    // Stays empty for None and for a number that matches no enumerator.
    const char* sentence = "";
    switch (type) {
    case ModificationType::Damage:
    case ModificationType::Ammo:
        sentence = "It will increase your weapon's damage.";
        break;
    case ModificationType::AttackSpeed:
        sentence = "You shoot faster basically.";
        break;
    case ModificationType::Heal:
        sentence = "Heals more health per second for a longer duration.";
        break;
    case ModificationType::FireBall:
        sentence = "Shoot a powerful fireball.";
        break;
    case ModificationType::BulletsPerFire:
        sentence = "More bullets will come out of your gun per shot.";
        break;
    case ModificationType::Projectile:
        sentence = "Once activated, your weapon bullet's will be changed to something more powerful.";
        break;
    case ModificationType::BigRocket:
        sentence = "Shoots a powerful big rocket which makes a lot more damage.";
        break;
    case ModificationType::Pierce:
        sentence = "Your bullets will go through more enemies.";
        break;
    case ModificationType::Invulnerable:
        sentence = "All the walls in the level are invulnerable for a period of time.";
        break;
    case ModificationType::RandomAbility:
        sentence = "Everytime used, random ability starts.";
        break;
    case ModificationType::WaterBall:
        sentence = "Shoots a waterball which on impact freezes the enemy inside the range.";
        break;
    case ModificationType::None:
        break;
    }
    return rg::ColoredText(sentence, rg::Color::Black());
}

namespace {

// One value line: label, the shown value in the info colour, and while an upgrade is possible
// the next level's difference in green (shown even when it is 0).
std::string ValueLine(const char* label, const std::string& shown, bool upgradable, float difference) {
    // The value is printed as a whole number but the difference keeps its fraction: 1250 now and
    // 1300.5 next gives "1,250" followed by " +50.5".
    std::string line = label + InfoColored(shown);
    if (upgradable) line += UpgradeDifference(difference);
    return line + "\n";
}

} // namespace

std::string Modification::Description() const {
    std::string text = GetGenaralDescription() + "\n";
    // A random ability stops after its sentence: what it does comes from the abilities in its
    // list, so it has no values of its own to show.
    if (type == ModificationType::RandomAbility) return text;
    const ModificationValue* v = CurrentValues();
    if (!v) return text;
    // Upgradable: bought with a next level. Without one, `n` reads the current values so that
    // every difference below is 0 and none is shown.
    const ModificationValue* next = isBought_ ? NextValues() : nullptr;
    const bool up = next != nullptr;
    const ModificationValue& n = up ? *next : *v;

    // Grouped returns an empty text for 0, so an effect without duration gets a word instead.
    text += "Duration: " + InfoColored(v->useTime == 0 ? std::string("immediate") : Grouped(v->useTime));
    // Unlike ValueLine, the duration and cooldown lines leave out a difference of 0: 5 to 5 adds
    // nothing, 5 to 7 adds " +2".
    if (up && n.useTime - v->useTime != 0) text += UpgradeDifference(n.useTime - v->useTime);
    text += "\n";
    text += "Cooldown: " + InfoColored(Grouped(v->repeatUseTime));
    if (up && n.repeatUseTime - v->repeatUseTime != 0)
        text += UpgradeDifference(n.repeatUseTime - v->repeatUseTime);
    text += "\n";

    // A new ability type needs a case here to show its own values, and one in
    // GetGenaralDescription for its sentence.
    switch (type) {
    case ModificationType::Damage:
        text += ValueLine("Damage Multiplier: ", Grouped(v->damage), up, n.damage - v->damage);
        break;
    case ModificationType::AttackSpeed:
        text += ValueLine("Shooting speed Multiplier: ", Grouped(v->attackSpeed), up,
                          n.attackSpeed - v->attackSpeed);
        break;
    case ModificationType::Heal:
        text += ValueLine("Heal per Second: ", "+" + Grouped(v->heal), up, n.heal - v->heal);
        text += ValueLine("Heal Duration: ", "+" + Grouped(v->healTime), up, n.healTime - v->healTime);
        break;
    case ModificationType::FireBall:
        text += ValueLine("Damage per second: ", Grouped(v->damage), up, n.damage - v->damage);
        break;
    case ModificationType::BulletsPerFire:
        text += ValueLine("Bullets per Shot: ", Grouped(v->bulletsPerFire), up,
                          float(n.bulletsPerFire - v->bulletsPerFire));
        break;
    case ModificationType::BigRocket:
        text += ValueLine("Explosion Damage: ", Grouped(v->damage), up, n.damage - v->damage);
        break;
    case ModificationType::Pierce:
        text += ValueLine("Pierce through: ", Grouped(v->pierce), up, float(n.pierce - v->pierce));
        break;
    case ModificationType::WaterBall:
        text += ValueLine("Freeze duration: ", Grouped(v->freezeTime), up, n.freezeTime - v->freezeTime);
        // The range is a diameter, so the value and its difference are both halved: 6 now and 8
        // next shows a radius of 3 and " +1".
        text += ValueLine("Radius: ", Grouped(v->range * 0.5f), up, (n.range - v->range) * 0.5f);
        break;
    // Ammo, Projectile, Invulnerable and None end here, with only the duration and cooldown lines.
    default:
        break;
    }
    return text;
}

} // namespace game
