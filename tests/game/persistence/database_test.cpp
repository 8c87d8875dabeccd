#include <cstdio>
#include <ctime>
#include <fstream>
#include <memory>
#include <string>

#include "faulty_files.hpp"
#include "game/persistence/database.hpp"
#include "game/persistence/save_scrambling.hpp"
#include "game/persistence/slot_files.hpp"
#include "game/persistence/slot_format.hpp"
#include "game/persistence/start_with_slot.hpp"
#include "game/tutorial/tutorial.hpp"
#include "runtime/files.hpp"
#include "runtime_fixture.hpp"

namespace {
namespace fs = std::filesystem;

std::string ReadRaw(const fs::path& path) {
    std::string text;
    rg::ReadFile(path, text);
    return text;
}

void WriteRaw(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string TodayDdMmYyyy() {
    std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    char text[48];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d", t.tm_mday, t.tm_mon + 1, t.tm_year + 1900);
    return text;
}

class DatabaseTest : public RuntimeTest {
protected:
    void SetUp() override { RuntimeTest::SetUp(); }
    void TearDown() override {
        RuntimeTest::TearDown();
        EXPECT_EQ(game::Database::Instance(), nullptr);
    }
    game::Database* MakeDatabase() { return Make("Database")->AddComponent<game::Database>(); }
    // A new run over the same data folder, whose writes go through `disk`.
    void Restart() {
        runtime.reset();
        rg::RuntimeOptions o;
        o.dataFolder = dataDir;
        o.files = disk;
        runtime = std::make_unique<rg::Runtime>(o);
        runtime->Log().SetEchoLevel(static_cast<rg::LogLevel>(int(rg::LogLevel::Error) + 1));
        scene = runtime->CreateScene("Test");
    }
    // A slot with `gold` in Slot1.json and the same in its last good copy.
    void SavedSlotWithGoodCopy(int gold) {
        game::Slot slot;
        slot.Gold = gold;
        game::SlotFiles files(runtime->Log());
        ASSERT_TRUE(files.Write(slot, dataDir / "Slot1.json"));
        files.KeepGoodCopy(dataDir / "Slot1.json");
    }
    std::shared_ptr<FaultyFiles> disk = std::make_shared<FaultyFiles>();
    std::optional<game::Slot> OnDisk(const std::string& name) {
        return game::SlotFiles(runtime->Log()).Read(dataDir / (name + ".json"));
    }
    rg::Settings& Settings() { return runtime->GetSettings(); }
};

} // namespace

TEST_F(DatabaseTest, StartsTheRunAndSurvivesSceneChanges) {
    Settings().SetString("Slot3", "Ada\n01/02/2024");
    Settings().SetInt("MuteMusic", 1);
    game::Database* db = MakeDatabase();
    EXPECT_EQ(game::Database::Instance(), db);
    EXPECT_EQ(runtime->TargetFrameRate(), 60);
    EXPECT_TRUE(runtime->ScreenNeverSleeps());
    EXPECT_TRUE(db->Object().GetScene()->IsPersistent());
    EXPECT_EQ(db->PathS2(), (dataDir / "Slot2.json").string());
    EXPECT_TRUE(db->CurrentPath().empty());
    EXPECT_EQ(db->CurrentSlot(), nullptr);
    EXPECT_EQ(db->Slot1LastPlayTime(), "New Game");
    EXPECT_EQ(db->Slot3LastPlayTime(), "Ada\n01/02/2024");
    EXPECT_TRUE(game::Database::MuteMusic());
    EXPECT_FALSE(game::Database::MuteSound());

    Frames(1);
    ASSERT_NE(runtime->ActiveScene(), nullptr);
    EXPECT_EQ(runtime->ActiveScene()->Name(), "Menu");
    EXPECT_EQ(game::Database::Instance(), db);
    EXPECT_FALSE(fs::exists(dataDir / "Slot1.json"));
}

TEST_F(DatabaseTest, ASecondDatabaseReportsAndRemovesItself) {
    game::Database* first = MakeDatabase();
    Frames(1); // the menu is loaded
    runtime->CreateObject("Database copy")->AddComponent<game::Database>();
    EXPECT_TRUE(runtime->Log().Contains("more than 1 database available in game!"));
    EXPECT_EQ(game::Database::Instance(), first);
    // Outside a frame the copy goes as soon as its creation call is over; the menu stays.
    EXPECT_EQ(runtime->FindByName("Database copy"), nullptr);
    Frames(1);
    EXPECT_EQ(runtime->ActiveScene()->Name(), "Menu");
    EXPECT_EQ(game::Database::Instance(), first);
    runtime->Destroy(&first->Object());
    EXPECT_EQ(game::Database::Instance(), nullptr);
}

TEST_F(DatabaseTest, LoadingANewSlotCreatesItWithItsTutorialFlag) {
    game::Tutorial::StartPhase() = game::TutorialPhase::Boss;
    game::Database* db = MakeDatabase();
    db->LoadSlot("Slot2");
    EXPECT_EQ(db->CurrentSlotName(), "Slot2");
    EXPECT_EQ(db->CurrentSlotIndex(), 1);
    EXPECT_EQ(db->CurrentPath(), db->PathS2());
    ASSERT_NE(db->CurrentSlot(), nullptr);
    EXPECT_EQ(*db->CurrentSlot(), game::Slot());
    EXPECT_EQ(OnDisk("Slot2"), game::Slot());
    EXPECT_EQ(Settings().GetInt("TutorialTime:Slot2"), 1);
    EXPECT_EQ(game::Tutorial::StartPhase(), game::TutorialPhase::None);
    EXPECT_TRUE(db->SlotExists(db->PathS2()));
    EXPECT_FALSE(db->SlotExists(db->PathS1()));
    EXPECT_FALSE(db->LoadSlot(db->PathS1(), false));
    EXPECT_FALSE(fs::exists(db->PathS1()));

    // Loading it again reads it; the tutorial flag is not set again.
    db->CurrentSlot()->Gold = 12;
    db->SaveAllCurrent();
    Settings().SetInt("TutorialTime:Slot2", 0);
    db->LoadSlot("Slot2");
    EXPECT_EQ(db->CurrentSlot()->Gold, 12);
    EXPECT_EQ(Settings().GetInt("TutorialTime:Slot2"), 0);
}

TEST_F(DatabaseTest, CaptionsFollowTheStoredName) {
    game::Database* db = MakeDatabase();
    db->LoadSlot("Slot2");
    EXPECT_FALSE(Settings().HasKey("Slot2"));
    EXPECT_EQ(db->Slot2LastPlayTime(), "New Game");

    Settings().SetString("Slot2private", "Ada");
    const std::string before = TodayDdMmYyyy();
    db->LoadSlot("Slot2");
    const std::string after = TodayDdMmYyyy();
    const std::string caption = Settings().GetString("Slot2");
    EXPECT_TRUE(caption == "Ada\n" + before || caption == "Ada\n" + after) << caption;
    EXPECT_EQ(db->Slot2LastPlayTime(), caption);
    EXPECT_EQ(db->Slot1LastPlayTime(), "New Game");
    EXPECT_EQ(db->GetPrivateNameOfSlot("Slot2"), "Ada");
}

TEST_F(DatabaseTest, SaveAllCurrentWritesOnlyOverAValidSlot) {
    game::Database* db = MakeDatabase();
    db->SaveAllCurrent(); // no slot is current
    EXPECT_FALSE(fs::exists(db->PathS1()));

    db->LoadSlot("Slot1");
    db->CurrentSlot()->Gold = 77;
    WriteRaw(db->PathS1(), "damaged");
    db->SaveAllCurrent();
    EXPECT_EQ(ReadRaw(db->PathS1()), "damaged");

    fs::remove(db->PathS1());
    db->SaveAllCurrent();
    EXPECT_FALSE(fs::exists(db->PathS1()));
}

TEST_F(DatabaseTest, AnUnreadableSlotIsKeptAsideAndReplaced) {
    struct Case {
        const char* what;
        bool goodCopy;
        int expectedGold;
    };
    for (const Case& c : {Case{"with a last good copy", true, 55}, Case{"without one", false, 0}}) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dataDir);
        fs::create_directories(dataDir);
        rg::RuntimeOptions o;
        o.dataFolder = dataDir;
        runtime = std::make_unique<rg::Runtime>(o);
        runtime->Log().SetEchoLevel(rg::LogLevel::Error);
        game::Database* db = runtime->CreateObject("Database")->AddComponent<game::Database>();
        db->LoadSlot("Slot1");
        db->CurrentSlot()->Gold = 55;
        db->SaveAllCurrent();
        db->LoadSlot("Slot1"); // a successful load refreshes the last good copy
        if (!c.goodCopy) fs::remove(game::SlotFiles::GoodCopyPath(db->PathS1()));
        Settings().SetInt("TutorialTime:Slot1", 0);

        const std::string plain = game::SlotToJson(db->CurrentSlot() ? *db->CurrentSlot() : game::Slot());
        WriteRaw(db->PathS1(), plain); // readable JSON, but not scrambled
        EXPECT_FALSE(db->SlotExists(db->PathS1()));
        db->LoadSlot("Slot1");
        EXPECT_EQ(db->CurrentSlot()->Gold, c.expectedGold);
        EXPECT_EQ(OnDisk("Slot1")->Gold, c.expectedGold);
        EXPECT_EQ(ReadRaw(dataDir / "Slot1.json.corrupt"), plain);
        // Only a fresh slot starts the tutorial again.
        EXPECT_EQ(Settings().GetInt("TutorialTime:Slot1"), c.goodCopy ? 0 : 1);
        runtime->Destroy(&db->Object());
    }
}

TEST_F(DatabaseTest, DeleteSlotRemovesAValidSlotOnly) {
    game::Database* db = MakeDatabase();
    for (const char* key : {"Slot1", "Slot1private", "GameEndedSlot1"})
        Settings().SetString(key, "x");
    db->DeleteSlot("Slot1"); // no file: nothing changes
    EXPECT_TRUE(Settings().HasKey("Slot1"));
    EXPECT_TRUE(Settings().HasKey("Slot1private"));
    EXPECT_TRUE(Settings().HasKey("GameEndedSlot1"));
    db->DeleteSlot("Slot9");

    Settings().SetString("Slot1private", "Ada");
    db->LoadSlot("Slot1");
    db->LoadSlot("Slot1"); // leaves a last good copy beside it
    ASSERT_TRUE(fs::exists(game::SlotFiles::GoodCopyPath(db->PathS1())));
    EXPECT_NE(db->Slot1LastPlayTime(), "New Game");
    db->DeleteSlot("Slot1");
    EXPECT_FALSE(fs::exists(db->PathS1()));
    EXPECT_FALSE(fs::exists(game::SlotFiles::GoodCopyPath(db->PathS1())));
    EXPECT_FALSE(Settings().HasKey("Slot1"));
    EXPECT_FALSE(Settings().HasKey("Slot1private"));
    EXPECT_FALSE(Settings().HasKey("GameEndedSlot1"));
    EXPECT_EQ(Settings().GetInt("TutorialTime:Slot1"), 1);
    EXPECT_EQ(db->Slot1LastPlayTime(), "New Game");

    // Created again, the slot is fresh: the deleted one does not come back from its copy.
    db->LoadSlot("Slot1");
    EXPECT_EQ(*db->CurrentSlot(), game::Slot());
}

TEST_F(DatabaseTest, AutosaveEveryTenGameSecondsAfterTheFirstFive) {
    game::Database* db = MakeDatabase();
    db->LoadSlot("Slot1");
    const auto savedGold = [&] { return OnDisk("Slot1")->Gold; };
    db->CurrentSlot()->Gold = 1;
    Frames(299); // 4.98 s
    EXPECT_EQ(savedGold(), 0);
    Frames(1); // 5 s
    EXPECT_EQ(savedGold(), 1);

    db->CurrentSlot()->Gold = 2;
    Frames(599);
    EXPECT_EQ(savedGold(), 1);
    Frames(1); // 15 s
    EXPECT_EQ(savedGold(), 2);

    // Time scale 0 holds the routine; game time resumes where it stopped.
    db->CurrentSlot()->Gold = 3;
    runtime->GetClock().SetTimeScale(0);
    Frames(1200);
    EXPECT_EQ(savedGold(), 2);
    runtime->GetClock().SetTimeScale(1);
    Frames(599);
    EXPECT_EQ(savedGold(), 2);
    Frames(1); // 25 s of game time
    EXPECT_EQ(savedGold(), 3);
}

TEST_F(DatabaseTest, QuittingOrGoingToTheBackgroundSaves) {
    game::Database* db = MakeDatabase();
    db->LoadSlot("Slot3");
    db->CurrentSlot()->EnemiesKilled = 9;
    runtime->RunQuitHooks();
    EXPECT_EQ(OnDisk("Slot3")->EnemiesKilled, 9);
}

TEST_F(DatabaseTest, SoundSwitchesReadOnlyTheValueOne) {
    struct Case {
        bool present;
        int value;
        bool muted;
    };
    for (Case c : {Case{false, 0, false}, Case{true, 0, false}, Case{true, 1, true}, Case{true, 2, false}}) {
        Settings().DeleteAll();
        if (c.present) {
            Settings().SetInt("MuteMusic", c.value);
            Settings().SetInt("MuteSound", c.value);
        }
        game::Database::UpdateVoice(Settings());
        EXPECT_EQ(game::Database::MuteMusic(), c.muted) << c.value;
        EXPECT_EQ(game::Database::MuteSound(), c.muted) << c.value;
    }
}

TEST_F(DatabaseTest, DifficultyComesFromTheSlot) {
    game::Database* db = MakeDatabase();
    db->difficulties = {{game::DifficultyState::Normal, 1}, {game::DifficultyState::Hard, 1.5f}};
    EXPECT_EQ(db->GetCurrentDifficulty().state, game::DifficultyState::Normal);
    db->LoadSlot("Slot1");
    db->CurrentSlot()->CurrentDifficultyIndex = 1;
    EXPECT_EQ(db->GetCurrentDifficulty().multiplier, 1.5f);
    // An index the list does not have (a save file from elsewhere) plays at the normal one.
    db->CurrentSlot()->CurrentDifficultyIndex = 5;
    EXPECT_EQ(db->GetCurrentDifficulty().multiplier, 1.0f);
    EXPECT_TRUE(runtime->Log().Contains("Difficulty 5 is not in the database's list"));
}

TEST_F(DatabaseTest, TheStartSceneCarriesTheDatabaseAndLoadsTheMenu) {
    ASSERT_NE(runtime->LoadSceneNow("Start"), nullptr);
    game::Database* db = game::Database::Instance();
    ASSERT_NE(db, nullptr);
    EXPECT_EQ(db->difficulties.size(), 3u);
    Frames(1);
    EXPECT_EQ(runtime->ActiveScene()->Name(), "Menu");
    EXPECT_EQ(game::Database::Instance(), db);
    EXPECT_EQ(runtime->Log().CountAtLeast(rg::LogLevel::Error), 0u);
}

// The last good copy is the player's progress when the slot file is gone: it is restored,
// never replaced by a fresh slot.
TEST_F(DatabaseTest, AMissingSlotFileGivesWayToItsLastGoodCopy) {
    for (bool folderInTheWay : {false, true}) {
        SCOPED_TRACE(folderInTheWay ? "a folder at the slot's path" : "the slot file missing");
        fs::remove_all(dataDir);
        fs::create_directories(dataDir);
        Restart();
        SavedSlotWithGoodCopy(40);
        const std::string copy = ReadRaw(dataDir / "Slot1.json.bak");
        fs::remove(dataDir / "Slot1.json");
        if (folderInTheWay) fs::create_directories(dataDir / "Slot1.json" / "inside");

        game::Database* db = MakeDatabase();
        db->LoadSlot("Slot1");
        EXPECT_EQ(db->CurrentSlot()->Gold, 40);
        EXPECT_EQ(ReadRaw(dataDir / "Slot1.json.bak"), copy);
        EXPECT_EQ(OnDisk("Slot1")->Gold, 40);
        EXPECT_TRUE(runtime->Log().Contains("restored from its last good copy"));
        EXPECT_EQ(Settings().GetInt("TutorialTime:Slot1"), 0); // not a new slot
        EXPECT_EQ(fs::is_directory(dataDir / "Slot1.json.corrupt" / "inside"), folderInTheWay);
    }
}

// A full disk while a damaged slot is loaded: the good copy that was read is the slot in
// play, and it is saved as soon as the disk has room again, also in the next run.
TEST_F(DatabaseTest, AFullDiskWhileRestoringKeepsTheGoodCopyInPlay) {
    Restart();
    SavedSlotWithGoodCopy(40);
    WriteRaw(dataDir / "Slot1.json", "damaged");
    disk->failWrites = "No space left on device";

    game::Database* db = MakeDatabase();
    db->LoadSlot("Slot1");
    ASSERT_NE(db->CurrentSlot(), nullptr);
    EXPECT_EQ(db->CurrentSlot()->Gold, 40);
    EXPECT_EQ(ReadRaw(dataDir / "Slot1.json.corrupt"), "damaged");
    EXPECT_EQ(game::SlotFiles(runtime->Log()).Read(dataDir / "Slot1.json.bak")->Gold, 40);

    db->CurrentSlot()->Gold = 41;
    db->SaveAllCurrent(); // still full
    EXPECT_FALSE(fs::exists(dataDir / "Slot1.json"));
    disk->failWrites.clear();
    db->SaveAllCurrent();
    EXPECT_EQ(OnDisk("Slot1")->Gold, 41);
    db->CurrentSlot()->Gold = 42;
    db->SaveAllCurrent();
    EXPECT_EQ(OnDisk("Slot1")->Gold, 42);

    // The disk fills up again before the next run, whose load finds the slot file missing.
    fs::remove(dataDir / "Slot1.json");
    disk->failWrites = "No space left on device";
    Restart();
    db = MakeDatabase();
    db->LoadSlot("Slot1");
    EXPECT_EQ(db->CurrentSlot()->Gold, 40);
    disk->failWrites.clear();
    Restart();
    db = MakeDatabase();
    db->LoadSlot("Slot1");
    EXPECT_EQ(db->CurrentSlot()->Gold, 40);
    EXPECT_EQ(OnDisk("Slot1")->Gold, 40);
}

// A new slot on a full disk plays on in memory and is written once there is room.
TEST_F(DatabaseTest, ANewSlotThatCouldNotBeWrittenIsSavedLater) {
    Restart();
    disk->failWrites = "No space left on device";
    game::Database* db = MakeDatabase();
    db->LoadSlot("Slot2");
    ASSERT_NE(db->CurrentSlot(), nullptr);
    db->CurrentSlot()->Gold = 9;
    db->SaveAllCurrent();
    EXPECT_FALSE(fs::exists(dataDir / "Slot2.json"));
    disk->failWrites.clear();
    db->SaveAllCurrent();
    EXPECT_EQ(OnDisk("Slot2")->Gold, 9);
    EXPECT_EQ(Settings().GetInt("TutorialTime:Slot2"), 1);

    // Deleting it, before or after it was written, leaves nothing for the autosave to write.
    db->DeleteSlot("Slot2");
    db->SaveAllCurrent();
    EXPECT_FALSE(fs::exists(dataDir / "Slot2.json"));
}

// A slot file far larger than any real slot is refused unread, kept aside, and the last good
// copy takes its place.
TEST_F(DatabaseTest, ASlotFileLargerThanTheBoundIsRefused) {
    SavedSlotWithGoodCopy(40);
    game::Slot padded;
    padded.Gold = 99;
    // A valid slot, made larger than the bound by (scrambled) spaces after its JSON.
    const std::string text = game::EncryptDecrypt(game::SlotToJson(padded) + std::string(600000, ' '));
    ASSERT_GT(text.size(), game::SlotFiles::kMaxFileBytes);
    WriteRaw(dataDir / "Slot1.json", text);
    std::string error;
    EXPECT_FALSE(game::SlotFiles(runtime->Log()).Read(dataDir / "Slot1.json", &error));
    EXPECT_EQ(error, "larger than 1048576 bytes");

    game::Database* db = MakeDatabase();
    db->LoadSlot("Slot1");
    EXPECT_EQ(db->CurrentSlot()->Gold, 40);
    EXPECT_EQ(ReadRaw(dataDir / "Slot1.json.corrupt").size(), text.size());
    EXPECT_TRUE(runtime->Log().Contains("larger than 1048576 bytes"));
}

// What the headless runner's --slot does: the start scene's Database, then the slot as the
// menu loads it; a Database that exists already is the one used.
TEST_F(DatabaseTest, StartWithSlotLoadsTheSlotAsTheMenuDoes) {
    std::string error;
    EXPECT_FALSE(game::StartWithSlot(*runtime, "Slot4", error));
    EXPECT_EQ(error, "'Slot4' is not a save slot (Slot1, Slot2 or Slot3)");
    EXPECT_EQ(game::Database::Instance(), nullptr);

    ASSERT_TRUE(game::StartWithSlot(*runtime, "Slot3", error)) << error;
    game::Database* db = game::Database::Instance();
    ASSERT_NE(db, nullptr);
    EXPECT_EQ(db->difficulties.size(), 3u); // the authored start scene's
    EXPECT_EQ(db->CurrentSlotName(), "Slot3");
    EXPECT_EQ(OnDisk("Slot3"), game::Slot());
    EXPECT_EQ(Settings().GetInt("TutorialTime:Slot3"), 1);
    EXPECT_EQ(runtime->ActiveScene()->Name(), "Menu");

    ASSERT_TRUE(game::StartWithSlot(*runtime, "Slot1", error));
    EXPECT_EQ(game::Database::Instance(), db);
    EXPECT_EQ(db->CurrentSlotName(), "Slot1");
    EXPECT_FALSE(runtime->Log().Contains("more than 1 database"));
}
