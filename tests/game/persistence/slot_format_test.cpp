/*
 * Pins down the slot file format: a slot becomes indented JSON, and each unit of that text is
 * XORed with a fixed key. The tests follow this path in both directions, comparing the output with
 * a literal text and reading it back into an equal slot. Others cover the scrambling alone, the
 * inputs that must be refused and the gaps that reading tolerates. SampleSlot and kSampleJson
 * describe the same slot and have to be changed together.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/persistence/save_scrambling.hpp"
#include "game/persistence/slot_format.hpp"

namespace {

// Sets a few members to values other than their defaults and leaves the rest alone, so the
// expected text also shows how untouched members are written.
game::Slot SampleSlot() {
    game::Slot slot;
    slot.Gold = 40;
    slot.DamageDone = 12.5f;
    game::WeaponData wd;
    wd.idWeapon = 3;
    wd.currentModification = {game::ModificationType::Damage, game::ModificationLevel::II};
    // The accented letter is given as UTF-8 bytes to show that text beyond ASCII is written as a
    // JSON escape.
    wd.currentProjectile = {"rocket \xC3\xA9", game::ProjectileLevel::Three};
    slot.WeaponsOwned.push_back(wd);
    slot.weaponSlots[0].weaponID = 3;
    return slot;
}

const char* const kSampleJson = R"({
    "Points": 0,
    "AbilityPoints": 0,
    "Gold": 40,
    "LastLevel": 1,
    "EnemiesKilled": 0,
    "DamageDone": 12.5,
    "PlayTime": 0.0,
    "GoldEarned": 0,
    "PointsEarned": 0,
    "WeaponsOwned": [
        {
            "weapon": null,
            "idWeapon": 3,
            "currentModification": {
                "Type": 1,
                "Level": 1
            },
            "currentProjectile": {
                "ID": "rocket \u00e9",
                "Level": 2
            }
        }
    ],
    "weaponSlots": [
        {
            "weapon": null,
            "weaponID": 3,
            "open": true,
            "justBought": false
        },
        {
            "weapon": null,
            "weaponID": -1,
            "open": true,
            "justBought": false
        },
        {
            "weapon": null,
            "weaponID": -1,
            "open": false,
            "justBought": false
        }
    ],
    "HasDefaultGun": false,
    "LastProjectileLevel": 0,
    "CurrentDifficultyIndex": 0
})";

// The two UTF-8 bytes of a code point below U+0800.
std::string TwoByteUtf8(char32_t cp) {
    // The lead byte carries the upper five bits and the second byte the lower six. U+00E9 gives
    // 0xC0 | 3 = 0xC3 and 0x80 | 0x29 = 0xA9.
    return {static_cast<char>(0xC0 | (cp >> 6)), static_cast<char>(0x80 | (cp & 0x3F))};
}

} // namespace

TEST(SlotFormat, FreshSlotReadsBackWithItsDefaults) {
    std::optional<game::Slot> back = game::SlotFromFileText(game::SlotToFileText(game::Slot()));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, game::Slot());
    EXPECT_TRUE(back->WeaponsOwned.empty());
    EXPECT_EQ(back->LastLevel, 1);
    EXPECT_EQ(back->LastProjectileLevel, game::ProjectileLevel::One);
    ASSERT_EQ(back->weaponSlots.size(), 3u);
    EXPECT_TRUE(back->weaponSlots[0].open);
    EXPECT_TRUE(back->weaponSlots[1].open);
    EXPECT_FALSE(back->weaponSlots[2].open);
    for (const auto& ws : back->weaponSlots) {
        EXPECT_TRUE(ws.IsEmpty());
        EXPECT_EQ(ws.weaponID, -1);
        EXPECT_FALSE(ws.justBought);
    }
    // An empty list stays on one line as [], unlike a filled one, which is spread over several.
    EXPECT_NE(game::SlotToJson(game::Slot()).find("\"WeaponsOwned\": [],"), std::string::npos);
}

TEST(SlotFormat, FileIsThePrettyJsonWithEveryUnitXoredWithTheKey) {
    game::Slot slot = SampleSlot();
    std::string file = game::SlotToFileText(slot);
    // XOR with the same key undoes itself, so the scrambling function also serves to read the
    // file.
    EXPECT_EQ(game::EncryptDecrypt(file), kSampleJson);
    // Independently of the scrambler: the JSON is ASCII, so each character becomes the two
    // UTF-8 bytes of (character XOR key), with no byte-order mark in front.
    std::string expected;
    for (char c : std::string(kSampleJson))
        expected += TwoByteUtf8(char32_t(c) ^ game::kScrambleKey);
    EXPECT_EQ(file, expected);
    EXPECT_EQ(game::SlotFromFileText(file), slot);
}

TEST(SlotFormat, FloatsKeepTheirValueAndShortestForm) {
    game::Slot slot;
    // 0.1f has no exact binary form; widened to double it would print extra digits, so the text
    // must come from the float itself.
    slot.DamageDone = 0.1f;
    // The largest finite float: rounding it up while writing or reading would overflow.
    slot.PlayTime = 3.4028235e38f;
    EXPECT_NE(game::SlotToJson(slot).find("\"DamageDone\": 0.1,"), std::string::npos);
    EXPECT_EQ(game::SlotFromJson(game::SlotToJson(slot)), slot);
}

TEST(SlotFormat, ScramblingTwiceGivesBackTheText) {
    // The text with an embedded NUL passes its length of 12, since building it from the bare
    // literal would stop at the NUL.
    const std::vector<std::string> texts = {
        "",
        kSampleJson,
        std::string("nul \0 inside", 12),
        "\xC3\xA9t\xC3\xA9 \xE6\x97\xA5\xE6\x9C\xAC", // Latin-1 and CJK
        "\xF0\x9F\x98\x80 \xF4\x8F\xBF\xBF",          // outside the BMP: surrogate pairs
        "\xEF\xBF\xBF \xCA\xA7 \xE2\x80\x8B",         // U+FFFF, the key itself, U+200B
    };
    for (const std::string& text : texts) {
        std::string scrambled = game::EncryptDecrypt(text);
        // Checked before the round trip because the game's reader needs valid UTF-8. The key fits
        // in ten bits, so XOR with it keeps a UTF-16 surrogate in its own half of the surrogate
        // range and pairs stay pairs.
        ASSERT_TRUE(game::DescrambleStrict(scrambled)) << "scrambled text is not valid UTF-8: " << text;
        EXPECT_EQ(game::EncryptDecrypt(scrambled), text);
    }
    // Nothing the game writes (ASCII) scrambles to NUL.
    for (int c = 0; c < 128; ++c)
        EXPECT_EQ(game::EncryptDecrypt(std::string(1, char(c))).find('\0'), std::string::npos) << c;
}

TEST(SlotFormat, BrokenBytesAreReadAsReplacementCharacters) {
    // A text reader would see U+FFFD; descrambled, that is U+FFFD XOR key.
    std::string once = game::EncryptDecrypt("a\xFF"
                                            "b");
    // The original byte is lost, so scrambling twice restores only valid UTF-8. The literals are
    // split before the b because it would otherwise be taken as another digit of the hex escape.
    EXPECT_EQ(game::EncryptDecrypt(once), "a\xEF\xBF\xBD"
                                          "b");
    // The strict variant refuses such input instead of substituting a character.
    EXPECT_FALSE(game::DescrambleStrict("a\xFF"
                                        "b"));
}

TEST(SlotFormat, AnythingButAScrambledSlotIsNoSlot) {
    const std::string good = game::SlotToFileText(SampleSlot());
    const auto scrambled = [](const std::string& json) { return game::EncryptDecrypt(json); };
    struct Case {
        const char* what;
        std::string text;
    };
    // Several cases sit just past a limit: 2147483648 is one more than a 32-bit int holds, and
    // 1e39 exceeds the largest float, about 3.4e38. The 100000 nested brackets must end in an
    // error, not in exhausted stack space.
    const std::vector<Case> cases = {
        {"empty", ""},
        {"unscrambled JSON", kSampleJson},
        {"invalid UTF-8", std::string("\xCB\x9C\xFF", 3)},
        {"an array", scrambled("[]")},
        {"a string member as number", scrambled(R"({"Gold": "many"})")},
        {"a fraction in an int member", scrambled(R"({"Gold": 1.5})")},
        {"an int past 32 bits", scrambled(R"({"Gold": 2147483648})")},
        {"an unknown enumeration value", scrambled(R"({"LastProjectileLevel": 10})")},
        {"an unknown ability type",
         scrambled(R"({"WeaponsOwned": [{"currentModification": {"Type": 13}}]})")},
        {"a number as a bool", scrambled(R"({"HasDefaultGun": 1})")},
        {"a float out of range", scrambled(R"({"DamageDone": 1e39})")},
        {"slots not an array", scrambled(R"({"weaponSlots": {}})")},
        {"deeply nested",
         scrambled(R"({"Gold": )" + std::string(100000, '[') + std::string(100000, ']') + "}")},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(game::SlotFromFileText(c.text, &error)) << c.what;
        // A refusal has to come with a reason, even for empty text.
        EXPECT_FALSE(error.empty()) << c.what;
    }
    // Cut anywhere before its end, a slot file is no slot.
    for (size_t n = 0; n < good.size(); ++n)
        ASSERT_FALSE(game::SlotFromFileText(good.substr(0, n))) << n;
}

TEST(SlotFormat, ReadingIsLenientWhereTheRecordSerialiserIs) {
    // Absent members keep their fresh-slot value, unknown ones and weapon references are skipped.
    std::optional<game::Slot> slot = game::SlotFromJson(
        R"({"Gold": 7, "Future": [1, 2], "WeaponsOwned": [{"weapon": {"instanceID": 12}, "idWeapon": 2}]})");
    ASSERT_TRUE(slot);
    EXPECT_EQ(slot->Gold, 7);
    EXPECT_EQ(slot->LastLevel, 1);
    ASSERT_EQ(slot->WeaponsOwned.size(), 1u);
    // The reference is dropped although the JSON holds an object there; the weapon is known by its
    // idWeapon alone.
    EXPECT_EQ(slot->WeaponsOwned[0].weapon, nullptr);
    EXPECT_EQ(slot->WeaponsOwned[0].idWeapon, 2);
    EXPECT_FALSE(game::WeaponData::WeaponHasCurrentModification(slot->WeaponsOwned[0]));
    // The weaponSlots member is missing from the input, so the three slots of a fresh record
    // remain.
    EXPECT_EQ(slot->weaponSlots.size(), 3u);
}
