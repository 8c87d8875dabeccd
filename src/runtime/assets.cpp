/*
 * Turns content paths into files under an ordered list of roots, and reads them as text or JSON.
 * Reading goes through Resolve, which refuses absolute or climbing paths before it looks at the
 * disk and takes the first root that holds the file, so an earlier root overrides a later one.
 */
#include "runtime/assets.hpp"

#include <algorithm>
#include <set>

#include "runtime/files.hpp"
#include "runtime/runtime.hpp"

namespace rg {
namespace fs = std::filesystem;

Assets::Assets(Runtime& runtime, std::vector<fs::path> roots) : runtime_(runtime), roots_(std::move(roots)) {}

Assets::~Assets() = default;

namespace {
// Judges the path by its components alone: "a/../b" is refused even though it would stay inside,
// while "a/..b" passes. An empty path is refused too.
bool safeRelative(const std::string& path) {
    if (path.empty()) return false;
    fs::path p(path);
    if (p.is_absolute() || p.has_root_name()) return false;
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}
} // namespace

std::optional<fs::path> Assets::Resolve(const std::string& path) const {
    if (!safeRelative(path)) return std::nullopt;
    std::error_code ec;
    for (const fs::path& root : roots_) {
        fs::path full = root / path;
        if (fs::is_regular_file(full, ec)) return full;
    }
    return std::nullopt;
}

bool Assets::ReadText(const std::string& path, std::string& out) const {
    auto full = Resolve(path);
    return full && ReadFile(*full, out);
}

bool Assets::ReadJson(const std::string& path, nlohmann::json& out, std::string& error) const {
    std::string text;
    if (!ReadText(path, text)) {
        error = path + ": file not found in content";
        return false;
    }
    try {
        // A parse error is thrown before the assignment, so `out` keeps its earlier value on
        // failure.
        out = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        error = path + ": not valid JSON: " + e.what();
        return false;
    }
    return true;
}

std::vector<std::string> Assets::ListFolder(const std::string& folder, const std::string& extension) const {
    // The set sorts the names and merges duplicates: a.json present in two roots is listed once,
    // and Resolve later picks the earlier root's copy.
    std::set<std::string> names;
    if (!safeRelative(folder)) return {};
    std::error_code ec;
    for (const fs::path& root : roots_) {
        fs::path dir = root / folder;
        if (!fs::is_directory(dir, ec)) continue;
        for (auto& entry : fs::directory_iterator(dir, ec))
            if (entry.is_regular_file() && entry.path().extension() == extension)
                names.insert(entry.path().filename().string());
    }
    std::vector<std::string> out;
    for (const auto& n : names)
        out.push_back(folder + "/" + n);
    return out;
}

void Assets::LogError(const std::string& text) const {
    runtime_.Log().Error(text);
}

} // namespace rg
