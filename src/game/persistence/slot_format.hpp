#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "game/persistence/save_records.hpp"

namespace game {

// The Slot record as pretty-printed JSON (four-space indent, one member per line, members
// in save-file order, enumerations as integers, non-ASCII escaped). Weapon references are
// written as null: they carry no identity that survives the run.
std::string SlotToJson(const Slot& slot);

// Reads save-file JSON. Absent members keep their fresh-slot value and unknown members are
// ignored; a member of the wrong type, an integer outside 32 bits, a non-finite number or an
// enumeration value the game does not know make the text no slot (`error` names the member).
std::optional<Slot> SlotFromJson(std::string_view json, std::string* error = nullptr);

// The text of a save file: the JSON scrambled (see save_scrambling.hpp).
std::string SlotToFileText(const Slot& slot);
// None unless `text` is valid UTF-8 that descrambles into JSON that reads as a Slot.
std::optional<Slot> SlotFromFileText(std::string_view text, std::string* error = nullptr);

} // namespace game
