#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace game {

// Every UTF-16 code unit of a save file's JSON text is XOR-ed with this key. A key below
// 1024 changes only the low ten bits of a unit: the ASCII text the game writes maps to
// U+0280..U+02FF (never to NUL), and surrogate halves stay halves of the same kind, so any
// valid UTF-8 text scrambles to valid UTF-8 and back.
inline constexpr char16_t kScrambleKey = 0x2A7;
static_assert(kScrambleKey >= 128 && kScrambleKey < 1024);

// Scrambles or descrambles UTF-8 text (the operation is its own inverse). A byte that does
// not belong to valid UTF-8 is read as U+FFFD, as a text reader would.
std::string EncryptDecrypt(std::string_view text);

// As EncryptDecrypt, but none when `text` is not valid UTF-8 (a damaged file).
std::optional<std::string> DescrambleStrict(std::string_view text);

} // namespace game
