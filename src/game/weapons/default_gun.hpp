#pragma once

namespace rg {
class Runtime;
}

namespace game {

struct Slot;
class Weapon;

// A level started with a slot that holds no weapon in any open inventory slot (a new slot
// that never passed the menu's store) would have nothing to fire: the slot is given the
// default gun (the weapon record with id 0) as the store gives it, owned with its first bullet
// type at the slot's bullet level, in the first open inventory slot (slot 0 is opened when
// none is). Logged; null when no record has id 0.
Weapon* GiveDefaultGun(rg::Runtime& runtime, Slot& slot);

} // namespace game
