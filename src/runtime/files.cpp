/*
 * Writes, reads, sets aside and deletes whole files on disk, and picks the folder for saved data.
 * The free functions can be called directly; the FileSystem methods forward atomic writes and
 * setting aside to them, and do limited reads, deletion and type checks themselves. DiskFiles
 * hands out one shared FileSystem.
 */
#include "runtime/files.hpp"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <unistd.h>

namespace rg {
namespace fs = std::filesystem;

namespace {
// Reads errno, so it has to run before the close and unlink of a clean-up, which may overwrite it.
bool fail(std::string* error, const std::string& what) {
    if (error) *error = what + ": " + std::strerror(errno);
    return false;
}
} // namespace

bool WriteFileAtomic(const fs::path& path, std::string_view data, std::string* error) {
    std::error_code ec;
    // An error here is not checked: if the folder is still missing, the open below fails and
    // reports it.
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
    fs::path tmp = path;
    // Beside the target, so that both are in one folder and the rename need not cross file
    // systems. A leftover from a crash is emptied by O_TRUNC.
    tmp += ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail(error, "cannot create " + tmp.string());
    size_t done = 0;
    // One write may take only part of the data: if 6 of 10 bytes go out, the next call sends 4
    // from offset 6. Empty data skips the loop and gives an empty file.
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            fail(error, "cannot write " + tmp.string());
            ::close(fd);
            ::unlink(tmp.c_str());
            return false;
        }
        done += size_t(n);
    }
    // Must come before the rename, or a crash could leave the new name pointing at content that
    // never reached the disk.
    if (::fsync(fd) != 0) {
        fail(error, "cannot flush " + tmp.string());
        ::close(fd);
        ::unlink(tmp.c_str());
        return false;
    }
    if (::close(fd) != 0) {
        fail(error, "cannot close " + tmp.string());
        ::unlink(tmp.c_str());
        return false;
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        fail(error, "cannot rename " + tmp.string() + " to " + path.string());
        ::unlink(tmp.c_str());
        return false;
    }
    // Make the rename itself durable.
    if (path.has_parent_path()) {
        int dir = ::open(path.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        // Best effort: the new content is already in place, so a failure here does not make the
        // call fail.
        if (dir >= 0) {
            ::fsync(dir);
            ::close(dir);
        }
    }
    return true;
}

bool ReadFile(const fs::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    // An empty file sets the fail bit on `ss`, not on `in`, so it still reads as an empty string.
    ss << in.rdbuf();
    if (in.bad()) return false;
    out = ss.str();
    return true;
}

fs::path KeepAside(const fs::path& path, const std::string& suffix) {
    std::error_code ec;
    fs::path target = path;
    target += suffix;
    // With suffix ".bad", "a" tries "a.bad", then "a.bad.1" up to "a.bad.999".
    for (int i = 1; fs::exists(target, ec) && i < 1000; ++i) {
        target = path;
        target += suffix + "." + std::to_string(i);
    }
    // Every name taken: renaming would replace a file kept aside before.
    if (fs::exists(target, ec)) return fs::path();
    fs::rename(path, target, ec);
    return ec ? fs::path() : target;
}

fs::path DefaultDataFolder() {
    // A variable that is set but empty counts as unset.
    if (const char* d = std::getenv("RIFTGUARD_DATA_DIR"); d && *d) return d;
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return fs::path(x) / "riftguard";
    if (const char* h = std::getenv("HOME"); h && *h) return fs::path(h) / ".local" / "share" / "riftguard";
    return fs::current_path() / "riftguard-data";
}

// ---------------------------------------------------------------- the disk

bool FileSystem::WriteAtomic(const fs::path& path, std::string_view data, std::string* error) const {
    return WriteFileAtomic(path, data, error);
}

bool FileSystem::Read(const fs::path& path, std::string& out, std::string* error,
                      std::uintmax_t limit) const {
    // Hides the file-level helper of the same name, which would append errno text to every reason.
    const auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    std::error_code ec;
    fs::file_status status = fs::status(path, ec);
    if (!fs::exists(status)) return fail("missing");
    if (!fs::is_regular_file(status)) return fail("not a file");
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail(std::string("cannot be opened: ") + std::strerror(errno));
    std::string text;
    char buffer[1 << 14];
    // Read in pieces up to one byte past the limit: the size on disk may change under us,
    // and a file that is far too large must not be taken into memory whole.
    while (in) {
        in.read(buffer, sizeof buffer);
        // The last piece is usually short and ends the stream, yet gcount still tells how many
        // bytes arrived.
        text.append(buffer, size_t(in.gcount()));
        if (text.size() > limit) return fail("larger than " + std::to_string(limit) + " bytes");
    }
    if (in.bad()) return fail("cannot be read");
    // Assigned only on success, so a failed read leaves the caller's string alone.
    out = std::move(text);
    return true;
}

fs::path FileSystem::KeepAside(const fs::path& path, const std::string& suffix) const {
    // Without the qualifier the name would find this method and call itself forever.
    return rg::KeepAside(path, suffix);
}

bool FileSystem::Remove(const fs::path& path, std::string* error) const {
    std::error_code ec;
    fs::remove(path, ec);
    if (ec && error) *error = ec.message();
    return !ec;
}

FileSystem::Kind FileSystem::KindOf(const fs::path& path) const {
    std::error_code ec;
    fs::file_status status = fs::status(path, ec);
    if (!fs::exists(status)) return Kind::Nothing;
    return fs::is_regular_file(status) ? Kind::File : Kind::Other;
}

const FileSystem& DiskFiles() {
    static const FileSystem disk; // stateless: every call goes to the disk
    return disk;
}

} // namespace rg
