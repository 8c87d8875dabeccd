/*
 * Loads a slot chosen by name, first making sure that a Database exists.
 */
#include "game/persistence/start_with_slot.hpp"

#include "game/persistence/database.hpp"
#include "runtime/runtime.hpp"

namespace game {

bool StartWithSlot(rg::Runtime& runtime, const std::string& slot, std::string& error) {
    if (slot != "Slot1" && slot != "Slot2" && slot != "Slot3") {
        error = "'" + slot + "' is not a save slot (Slot1, Slot2 or Slot3)";
        return false;
    }
    // An existing Database short-circuits the test, so the start scene is not loaded.
    if (!Database::Instance() && !runtime.LoadSceneNow(kStartScene)) {
        error = std::string("the start scene '") + kStartScene + "' did not load";
        return false;
    }
    // Asked afresh, since the scene load may have just made it, or succeeded without making one.
    Database* database = Database::Instance();
    if (!database) {
        error = std::string("the start scene '") + kStartScene + "' made no Database";
        return false;
    }
    database->LoadSlot(slot);
    return true;
}

} // namespace game
