#include "runtime/scene_index.hpp"

#include "runtime/assets.hpp"

namespace rg {

SceneIndex::SceneIndex(const Assets& assets) : assets_(assets) {
    nlohmann::json doc;
    if (!assets.Resolve("scenes/index.json")) return;
    if (!assets.ReadJson("scenes/index.json", doc, error_)) return;
    if (!doc.is_object()) {
        error_ = "scenes/index.json: expected an object of scene name to file";
        return;
    }
    for (auto& [name, path] : doc.items())
        if (path.is_string())
            entries_[name] = path.get<std::string>();
        else
            error_ = "scenes/index.json: entry '" + name + "' is not a path";
}

std::string SceneIndex::Resolve(const std::string& nameOrPath) const {
    auto it = entries_.find(nameOrPath);
    if (it != entries_.end()) return it->second;
    if (nameOrPath.size() > 5 && nameOrPath.ends_with(".json") && assets_.Resolve(nameOrPath))
        return nameOrPath;
    return "";
}

std::string SceneIndex::NameOf(const std::string& path) const {
    for (auto& [name, p] : entries_)
        if (p == path) return name;
    return "";
}

} // namespace rg
