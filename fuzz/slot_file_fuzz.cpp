// libFuzzer target: the bytes of a save slot file, as the game reads them.
// The answer must be a slot or no slot; a slot must survive being written and read again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/persistence/save_scrambling.hpp"
#include "game/persistence/slot_format.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);

    std::optional<game::Slot> slot = game::SlotFromFileText(text);
    if (slot) {
        std::optional<game::Slot> again = game::SlotFromFileText(game::SlotToFileText(*slot));
        if (!again || !(*again == *slot)) std::abort();
    }

    // Scrambling is its own inverse on valid UTF-8, and always yields valid UTF-8.
    std::string once = game::EncryptDecrypt(text);
    if (!game::DescrambleStrict(once)) std::abort();
    if (game::DescrambleStrict(text) && game::EncryptDecrypt(once) != text) std::abort();
    return 0;
}
