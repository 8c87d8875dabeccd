/*
 * Checks the game's typed settings against the raw key-value store they wrap, in both directions.
 * The first test runs a table of readers: it puts values straight into the store and reads them
 * back through the settings object. The second writes through the settings object and looks the
 * results up in the store by literal key, so a key spelled differently on either side shows up.
 * Both work on the store of the fixture's runtime.
 */
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "game/persistence/game_settings.hpp"
#include "runtime/settings.hpp"
#include "runtime_fixture.hpp"

namespace {
using Value = std::variant<int, float, std::string>;
// One row of the table. The alternative held by absent does double duty: it is the expected
// fallback and it selects the type that the test stores under the key.
struct Key {
    const char* key; // as stored in the settings file
    std::function<Value(const game::GameSettings&)> read;
    Value absent;
};
} // namespace

TEST_F(RuntimeTest, EverySettingsKeyHasItsTypeAndAbsentValue) {
    using G = game::GameSettings;
    // AimSensitivity is listed twice because its two readers differ only in their fallback: 13 for
    // the applied value, 0 for the shown one. With 5 stored, both must return 5.
    const std::vector<Key> keys = {
        {"Slot1", [](const G& g) { return Value(g.SlotCaption("Slot1")); }, std::string("New Game")},
        {"Slot3", [](const G& g) { return Value(g.SlotCaption("Slot3")); }, std::string("New Game")},
        {"Slot2private", [](const G& g) { return Value(g.PrivateName("Slot2")); }, std::string()},
        {"TutorialTime:Slot1", [](const G& g) { return Value(g.TutorialTime("Slot1")); }, 0},
        {"GameEndedSlot2", [](const G& g) { return Value(g.GameEnded("Slot2")); }, 0},
        {"MuteMusic", [](const G& g) { return Value(g.MuteMusic()); }, 0},
        {"MuteSound", [](const G& g) { return Value(g.MuteSound()); }, 0},
        {"Laser", [](const G& g) { return Value(g.Laser()); }, 0},
        {"AimSensitivity", [](const G& g) { return Value(g.AimSensitivityApplied()); }, 13.0f},
        {"AimSensitivity", [](const G& g) { return Value(g.AimSensitivityShown()); }, 0.0f},
        {"InvertControllers", [](const G& g) { return Value(g.InvertControllers()); }, 0},
        {"selectedMode", [](const G& g) { return Value(g.SelectedMode()); }, std::string("aimshoot")},
        {"FirstTime", [](const G& g) { return Value(g.FirstTime()); }, 1},
    };
    rg::Settings& store = runtime->GetSettings();
    game::GameSettings settings(store);
    for (const Key& k : keys) {
        SCOPED_TRACE(k.key);
        // Drops what the previous row left behind, which matters where two rows share a key.
        store.DeleteAll();
        EXPECT_EQ(k.read(settings), k.absent);
        // The key holds a value of the table's type; one of another type reads as absent.
        std::visit(
            [&](const auto& absent) {
                using T = std::decay_t<decltype(absent)>;
                // Both branches end by storing a value of the wrong type, which the check after
                // the visit expects to read as absent.
                if constexpr (std::is_same_v<T, std::string>) {
                    store.SetString(k.key, "stored");
                    EXPECT_EQ(k.read(settings), Value(std::string("stored")));
                    store.SetInt(k.key, 5);
                } else {
                    // Text that looks like a number must not be converted: "5" reads as the
                    // fallback, not as 5.
                    store.SetString(k.key, "5");
                    EXPECT_EQ(k.read(settings), k.absent);
                    if constexpr (std::is_same_v<T, int>)
                        store.SetInt(k.key, 5);
                    else
                        store.SetFloat(k.key, 5.0f);
                    // 5 differs from the numeric fallbacks in the table (0, 1 and 13), so a reader
                    // that ignores the store cannot pass.
                    EXPECT_EQ(k.read(settings), Value(T(5)));
                    store.SetString(k.key, "5");
                }
            },
            k.absent);
        EXPECT_EQ(k.read(settings), k.absent);
    }
}

TEST_F(RuntimeTest, WritersUseTheSameKeysAndRemovingASlotKeepsItsTutorialFlag) {
    rg::Settings& store = runtime->GetSettings();
    game::GameSettings settings(store);
    settings.SetSlotCaption("Slot2", "Ada\n01/01/2025");
    settings.SetPrivateName("Slot2", "Ada");
    settings.SetTutorialTime("Slot2", 1);
    settings.SetGameEnded("Slot2", 1);
    settings.SetMuteMusic(1);
    settings.SetMuteSound(1);
    settings.SetLaser(1);
    settings.SetAimSensitivity(4.5f);
    settings.SetSelectedMode(game::GameSettings::kUpDown);
    settings.SetFirstTime(0);
    EXPECT_EQ(store.GetString("Slot2"), "Ada\n01/01/2025");
    EXPECT_EQ(store.GetString("Slot2private"), "Ada");
    EXPECT_EQ(store.GetInt("TutorialTime:Slot2"), 1);
    EXPECT_EQ(store.GetInt("GameEndedSlot2"), 1);
    EXPECT_EQ(store.GetInt("MuteMusic"), 1);
    EXPECT_EQ(store.GetInt("MuteSound"), 1);
    EXPECT_EQ(store.GetInt("Laser"), 1);
    EXPECT_EQ(store.GetFloat("AimSensitivity"), 4.5f);
    EXPECT_EQ(store.GetString("selectedMode"), "updown");
    // The fallback 1 differs from the written 0, so a key that was never written cannot pass for a
    // stored 0.
    EXPECT_EQ(store.GetInt("FirstTime", 1), 0);

    settings.RemoveSlotKeys("Slot2");
    EXPECT_FALSE(store.HasKey("Slot2"));
    EXPECT_FALSE(store.HasKey("Slot2private"));
    EXPECT_FALSE(store.HasKey("GameEndedSlot2"));
    EXPECT_EQ(store.GetInt("TutorialTime:Slot2"), 1);
}
