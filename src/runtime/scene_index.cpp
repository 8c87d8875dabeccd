/*
 * Builds one table of scene names from the index files of the content roots, then answers lookups
 * in both directions. Reading happens once, in the constructor, and problems are collected as
 * messages while the remaining entries still load.
 */
#include "runtime/scene_index.hpp"

#include "runtime/assets.hpp"
#include "runtime/files.hpp"

namespace rg {
namespace fs = std::filesystem;

SceneIndex::SceneIndex(const Assets& assets) : assets_(assets) {
    for (const fs::path& root : assets.Roots()) {
        std::error_code ec;
        const fs::path file = root / "scenes/index.json";
        // A root without an index is no error and is passed over.
        if (fs::is_regular_file(file, ec)) Read(file.string());
    }
}

// Entries already present came from a root searched earlier and stay.
void SceneIndex::Read(const std::string& file) {
    std::string text;
    if (!ReadFile(file, text)) {
        errors_.push_back(file + ": cannot be read");
        return;
    }
    // With exceptions off, bad JSON comes back as a discarded value, checked next.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        errors_.push_back(file + ": expected an object of scene name to file");
        return;
    }
    for (auto& [name, path] : doc.items())
        if (path.is_string())
            entries_.emplace(name, path.get<std::string>());
        else
            errors_.push_back(file + ": entry '" + name + "' is not a path");
}

std::string SceneIndex::Resolve(const std::string& nameOrPath) const {
    auto it = entries_.find(nameOrPath);
    if (it != entries_.end()) return it->second;
    // Names go before paths. The bare ".json" has 5 characters and is refused.
    if (nameOrPath.size() > 5 && nameOrPath.ends_with(".json") && assets_.Resolve(nameOrPath))
        return nameOrPath;
    return "";
}

std::string SceneIndex::NameOf(const std::string& path) const {
    // Where several names share a file, the first in sorted order is returned.
    for (auto& [name, p] : entries_)
        if (p == path) return name;
    return "";
}

} // namespace rg
