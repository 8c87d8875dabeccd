#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "faulty_files.hpp"
#include "game/persistence/slot_files.hpp"
#include "game/persistence/slot_format.hpp"
#include "runtime/files.hpp"
#include "runtime/log.hpp"
#include "runtime_fixture.hpp"

namespace {
namespace fs = std::filesystem;

game::Slot SlotWithGold(int gold) {
    game::Slot slot;
    slot.Gold = gold;
    return slot;
}

void WriteRaw(const fs::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

std::string ReadRaw(const fs::path& path) {
    std::string text;
    rg::ReadFile(path, text);
    return text;
}

} // namespace

// The process dies after `cut` bytes of a write, for every `cut`. A write through a
// temporary file leaves the old slot in place; a write straight over the file (as a crash
// of any other writer would) leaves a damaged file that the last good copy replaces.
TEST_F(RuntimeTest, WriteInterruptedAtEveryByteLeavesTheOldOrTheNewSlot) {
    const fs::path path = dataDir / "Slot1.json";
    const game::Slot oldSlot = SlotWithGold(10), newSlot = SlotWithGold(20);
    const std::string newText = game::SlotToFileText(newSlot);
    rg::Logger log;
    // Above every level: the thousands of expected damage reports stay out of the output.
    log.SetEchoLevel(static_cast<rg::LogLevel>(int(rg::LogLevel::Error) + 1));
    game::SlotFiles setup(log);

    for (bool throughTemporary : {true, false}) {
        for (size_t cut = 0; cut <= newText.size(); ++cut) {
            fs::remove_all(dataDir);
            fs::create_directories(dataDir);
            ASSERT_TRUE(setup.Write(oldSlot, path));
            setup.KeepGoodCopy(path);

            const bool finished = cut == newText.size();
            FaultyFiles disk;
            disk.write = [&](const fs::path& p, std::string_view data, std::string* error) {
                if (finished) return rg::WriteFileAtomic(p, data, error);
                fs::path target = p;
                if (throughTemporary) target += ".tmp";
                WriteRaw(target, data.substr(0, cut));
                *error = "the process died";
                return false;
            };
            game::SlotFiles dying(log, disk);
            dying.Write(newSlot, path);

            // What the next run finds.
            std::optional<game::SlotFiles::Loaded> found = game::SlotFiles(log).Load(path, true);
            ASSERT_TRUE(found) << "cut " << cut;
            EXPECT_EQ(found->slot.Gold, finished ? 20 : 10)
                << "cut " << cut << (throughTemporary ? " (temporary)" : "");
        }
    }
}

TEST_F(RuntimeTest, FailedWriteIsLoggedAndKeepsThePreviousFile) {
    const fs::path path = dataDir / "Slot2.json";
    game::SlotFiles files(runtime->Log());
    ASSERT_TRUE(files.Write(SlotWithGold(5), path));
    const std::string before = ReadRaw(path);

    FaultyFiles full;
    full.failWrites = "No space left on device";
    game::SlotFiles failing(runtime->Log(), full);
    EXPECT_FALSE(failing.Write(SlotWithGold(6), path));
    EXPECT_TRUE(runtime->Log().Contains("No space left on device"));
    EXPECT_EQ(ReadRaw(path), before);

    // A real failure: the data folder is a file.
    WriteRaw(dataDir / "blocked", "x");
    EXPECT_FALSE(files.Write(SlotWithGold(7), dataDir / "blocked" / "Slot1.json"));
    EXPECT_TRUE(runtime->Log().Contains("Not a directory"));
}

TEST_F(RuntimeTest, DamagedSlotIsKeptAsideAndItsGoodCopyRestored) {
    const fs::path path = dataDir / "Slot1.json";
    game::SlotFiles files(runtime->Log());
    ASSERT_TRUE(files.Write(SlotWithGold(30), path));
    files.KeepGoodCopy(path);
    const std::string goodCopy = ReadRaw(game::SlotFiles::GoodCopyPath(path));
    EXPECT_EQ(goodCopy, ReadRaw(path));

    WriteRaw(path, "{ \"Gold\": 99 }"); // not scrambled: no slot
    EXPECT_FALSE(files.Read(path));
    std::optional<game::SlotFiles::Loaded> restored = files.RestoreGoodCopy(path);
    ASSERT_TRUE(restored);
    EXPECT_EQ(restored->slot.Gold, 30);
    EXPECT_TRUE(restored->written);
    EXPECT_EQ(files.Read(path), restored->slot);
    EXPECT_EQ(ReadRaw(dataDir / "Slot1.json.corrupt"), "{ \"Gold\": 99 }");

    // A second damaged file does not overwrite the first one kept aside.
    WriteRaw(path, "garbage");
    ASSERT_TRUE(files.RestoreGoodCopy(path));
    EXPECT_EQ(ReadRaw(dataDir / "Slot1.json.corrupt.1"), "garbage");
}

// The last good copy is replaced only by a slot that has just been read, and a copy that is
// no slot is kept aside rather than written over.
TEST_F(RuntimeTest, TheLastGoodCopyIsReplacedOnlyByASlotThatRead) {
    const fs::path path = dataDir / "Slot1.json";
    const fs::path copy = game::SlotFiles::GoodCopyPath(path);
    game::SlotFiles files(runtime->Log());
    ASSERT_TRUE(files.Write(SlotWithGold(1), path));
    WriteRaw(copy, "damaged copy");
    ASSERT_TRUE(files.Load(path, false));
    EXPECT_EQ(ReadRaw(copy), ReadRaw(path));
    EXPECT_EQ(ReadRaw(dataDir / "Slot1.json.bak.corrupt"), "damaged copy");

    WriteRaw(path, "damaged slot");
    files.KeepGoodCopy(path);
    EXPECT_EQ(files.Read(copy)->Gold, 1);
    EXPECT_FALSE(files.Load(path, false)); // without restoring, a damaged slot is no slot
    EXPECT_EQ(files.Read(copy)->Gold, 1);
}
