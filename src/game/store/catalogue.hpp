#pragma once
#include <string>
#include <vector>

namespace rg {
class Logger;
class Runtime;
class Template;
} // namespace rg

namespace game {

struct Slot;
class Weapon;

// The bullet templates of the "Bullets" folder, loaded once per run on first use.
const std::vector<const rg::Template*>& BulletTemplates(rg::Runtime& runtime);
// The bullet identifier of a template's bullet component; empty without one.
std::string BulletId(const rg::Template* bullet);

// Brings the shared weapon records into line with a save slot: every weapon is reset, then
// the owned ones are bought, linked to the slot's records and inventory slots, and fitted
// with the saved ability and bullet type at their saved levels (clamped to the authored
// levels, and the slot corrected). Saved entries that name no weapon of `weapons` are left
// as they are. With `log`, a saved ability or bullet type the weapon does not have and a
// clamped level are reported there.
void AlignWeaponsWithSlot(Slot& slot, const std::vector<Weapon*>& weapons,
                          const std::vector<const rg::Template*>& bullets, rg::Logger* log = nullptr);

// Links a slot just read from its file to the run's records: every weapon record of the
// "Weapons" folder, its abilities and its bullet types. A saved weapon, ability or bullet
// type that no record has is logged and skipped; it stays in the slot for the file, and the
// rest of the slot works as usual.
void RelinkSlot(rg::Runtime& runtime, Slot& slot);

} // namespace game
