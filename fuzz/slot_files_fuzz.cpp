// libFuzzer target: the save-slot files as the game handles them, in a temporary data folder.
// The input decides what is found at "Slot1.json" and "Slot1.json.bak" (bytes, a valid slot,
// a folder, nothing, a file around the size bound, which is made small here) and after how
// many writes the disk is full.
// The run then loads the slot as the Database does (read, else restore the last good copy,
// else keep aside and create), saves a change, and loads again as the next start would.
// What must hold: a valid file is the slot that loads; a damaged one is kept aside, never
// deleted or written over; the last good copy is replaced only by a slot that read; the next start finds the
// slot that was saved, or else the one that was in play.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include <fuzzer/FuzzedDataProvider.h>

#include "game/persistence/save_scrambling.hpp"
#include "game/persistence/slot_files.hpp"
#include "game/persistence/slot_format.hpp"
#include "runtime/files.hpp"
#include "runtime/log.hpp"

namespace {
namespace fs = std::filesystem;

// The disk, full after a number of writes.
class FillingDisk final : public rg::FileSystem {
public:
    mutable int writesLeft = 0;
    bool WriteAtomic(const fs::path& path, std::string_view data, std::string* error) const override {
        if (writesLeft <= 0) {
            if (error) *error = "No space left on device";
            return false;
        }
        --writesLeft;
        return rg::FileSystem::WriteAtomic(path, data, error);
    }
};

// A tmpfs folder when there is one: the writes flush to disk, which a real disk makes slow.
fs::path Folder() {
    static const fs::path folder = [] {
        std::error_code ec;
        fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
        return base / ("riftguard-slot-fuzz-" + std::to_string(::getpid()));
    }();
    return folder;
}

enum class Found { Nothing, Bytes, ValidSlot, Folder, Oversized };

// The size bound of slot files in this run: small, so that files around it are cheap to make.
constexpr std::uintmax_t kBound = 4096;

// What the input puts at `path`; the bytes written (empty for a folder or nothing).
std::string Place(FuzzedDataProvider& in, const fs::path& path, Found what) {
    std::string bytes;
    switch (what) {
    case Found::Nothing:
        return bytes;
    case Found::Folder:
        fs::create_directories(path / "inside");
        return bytes;
    case Found::ValidSlot: {
        game::Slot slot;
        slot.Gold = in.ConsumeIntegral<int>();
        slot.LastLevel = in.ConsumeIntegralInRange(1, 10);
        bytes = game::SlotToFileText(slot);
        break;
    }
    case Found::Oversized: {
        // A valid slot padded with (scrambled) spaces to just below, at or just past the bound:
        // every character the game writes scrambles to two bytes.
        std::string json = game::SlotToJson(game::Slot());
        json.resize((kBound + 2 * in.ConsumeIntegralInRange(-1, 1)) / 2, ' ');
        bytes = game::EncryptDecrypt(json);
        break;
    }
    case Found::Bytes:
        bytes = in.ConsumeRandomLengthString(2 * kBound);
        break;
    }
    if (!rg::WriteFileAtomic(path, bytes)) std::abort();
    return bytes;
}

Found Kind(FuzzedDataProvider& in) {
    return static_cast<Found>(in.ConsumeIntegralInRange(0, 4));
}

// Every file under the folder, by content.
std::vector<std::string> Contents() {
    std::vector<std::string> out;
    for (auto& entry : fs::recursive_directory_iterator(Folder()))
        if (entry.is_regular_file()) {
            std::string text;
            if (!rg::ReadFile(entry.path(), text)) std::abort();
            out.push_back(std::move(text));
        }
    return out;
}

bool Kept(const std::vector<std::string>& files, const std::string& bytes) {
    for (const std::string& f : files)
        if (f == bytes) return true;
    return false;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Folder(); // made before the handler is registered, so destroyed after it ran
    std::atexit([] {
        std::error_code ec;
        fs::remove_all(Folder(), ec);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    std::error_code ec;
    fs::remove_all(Folder(), ec);
    fs::create_directories(Folder());
    const fs::path path = Folder() / "Slot1.json";
    const fs::path copyPath = game::SlotFiles::GoodCopyPath(path);

    const Found atPath = Kind(in), atCopy = Kind(in);
    const std::string mainBytes = Place(in, path, atPath);
    const std::string copyBytes = Place(in, copyPath, atCopy);
    FillingDisk disk;
    disk.writesLeft = in.ConsumeIntegralInRange(0, 4);

    rg::Logger log;
    log.SetEchoLevel(static_cast<rg::LogLevel>(int(rg::LogLevel::Error) + 1));
    game::SlotFiles files(log, disk, kBound);
    game::SlotFiles reader(log, rg::DiskFiles(), kBound);
    const std::optional<game::Slot> mainSlot = reader.Read(path);
    const std::optional<game::Slot> copySlot = reader.Read(copyPath);

    // Load as the Database does.
    game::Slot inPlay;
    bool written = true;
    if (std::optional<game::SlotFiles::Loaded> loaded = files.Load(path, true)) {
        inPlay = loaded->slot;
        written = loaded->written;
    } else {
        if (files.KeepDamagedAside(path))
            written = files.Write(inPlay, path);
        else
            written = false;
    }
    if (mainSlot && !(inPlay == *mainSlot)) std::abort();
    if (!mainSlot && copySlot && !(inPlay == *copySlot)) std::abort();
    if (!mainSlot && !copySlot && !(inPlay == game::Slot())) std::abort();

    // Nothing found is lost: the slot file's bytes always stay somewhere, the last good copy's
    // unless it was a slot and a valid slot file took its place.
    std::vector<std::string> after = Contents();
    if (atPath == Found::Bytes || atPath == Found::ValidSlot || atPath == Found::Oversized)
        if (!Kept(after, mainBytes)) std::abort();
    if (atCopy != Found::Nothing && atCopy != Found::Folder && (!mainSlot || !copySlot) &&
        !Kept(after, copyBytes))
        std::abort();
    if (atPath == Found::Folder && !fs::is_directory(Folder() / "Slot1.json.corrupt" / "inside"))
        std::abort();
    // The last good copy is a slot that was read, or what it was.
    std::string copyNow;
    if (rg::ReadFile(copyPath, copyNow) && copyNow != copyBytes && !(mainSlot && copyNow == mainBytes))
        std::abort();

    // Save a change as SaveAllCurrent does: over a valid slot, or in place of the one that
    // could not be written.
    inPlay.Gold ^= 1;
    bool saved = false;
    if (reader.Read(path) || !written) {
        if (reader.Read(path) || files.KeepDamagedAside(path)) saved = files.Write(inPlay, path);
    }
    if (written && !reader.Read(path)) std::abort(); // a slot file that was written reads

    // The next start, with room on the disk again.
    rg::Logger nextLog;
    nextLog.SetEchoLevel(static_cast<rg::LogLevel>(int(rg::LogLevel::Error) + 1));
    game::SlotFiles next(nextLog, rg::DiskFiles(), kBound);
    std::optional<game::SlotFiles::Loaded> again = next.Load(path, true);
    game::Slot expected = inPlay;
    if (!saved) expected.Gold ^= 1;
    if (again) {
        if (!(again->slot == expected)) std::abort();
    } else if (!(expected == game::Slot())) {
        std::abort(); // only a fresh slot that was never written may be gone
    }
    return 0;
}
