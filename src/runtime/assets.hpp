#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/asset.hpp"

namespace rg {

class Runtime;
class Assets;

// Each asset type says how it is loaded from a content path by specialising this.
template <class A>
struct AssetLoader {
    // Returns null and fills `error` when the asset cannot be loaded.
    static std::unique_ptr<A> Load(Assets& assets, const std::string& path, std::string& error);
};

// A record read from a JSON file through the registry (weapon records, power-up kinds...).
// Records are long-lived and may be changed in memory by the game. GetRecord and
// LoadAllRecords need the loader in runtime/field_traits.hpp, where record types register.
template <class R>
struct RecordAsset : Asset {
    R value;
};

// Loads and caches everything that content refers to by path. Paths are relative to the
// content roots (the authored content/ folder and the generated-content folder of the build),
// searched in order.
class Assets {
public:
    Assets(Runtime& runtime, std::vector<std::filesystem::path> roots);
    ~Assets();
    Assets(const Assets&) = delete;
    Assets& operator=(const Assets&) = delete;

    Runtime& GetRuntime() const { return runtime_; }
    const std::vector<std::filesystem::path>& Roots() const { return roots_; }
    void AddRoot(std::filesystem::path root) { roots_.push_back(std::move(root)); }
    // Full path of a content path, or nothing when no root has it. Paths that try to leave
    // the content roots ("..", absolute paths) are refused.
    std::optional<std::filesystem::path> Resolve(const std::string& path) const;
    // Reads a whole file of content; false when missing or unreadable.
    bool ReadText(const std::string& path, std::string& out) const;
    bool ReadJson(const std::string& path, nlohmann::json& out, std::string& error) const;
    // Content paths of the JSON files in a content folder, in name order, searched in every root.
    std::vector<std::string> ListFolder(const std::string& folder,
                                        const std::string& extension = ".json") const;

    template <class A>
    A* Get(const std::string& path, std::string* error = nullptr) {
        std::string key = std::string(typeid(A).name()) + ':' + path;
        auto it = cache_.find(key);
        if (it == cache_.end()) {
            Entry e;
            std::unique_ptr<A> a = AssetLoader<A>::Load(*this, path, e.error);
            if (a) {
                a->SetAssetPath(path);
                e.asset = std::move(a);
            } else if (e.error.empty()) {
                e.error = "cannot load '" + path + "'";
            }
            it = cache_.emplace(key, std::move(e)).first;
        }
        if (!it->second.asset && error) *error = it->second.error;
        return static_cast<A*>(it->second.asset.get());
    }
    // Puts an asset made in code under a path (tests, generated sprites).
    template <class A>
    A* Add(const std::string& path, std::unique_ptr<A> asset) {
        asset->SetAssetPath(path);
        A* raw = asset.get();
        cache_[std::string(typeid(A).name()) + ':' + path] = Entry{std::move(asset), {}};
        return raw;
    }

    template <class R>
    R* GetRecord(const std::string& path, std::string* error = nullptr) {
        auto* a = Get<RecordAsset<R>>(path, error);
        return a ? &a->value : nullptr;
    }
    // Every record of a kind in a folder, in file-name order; unreadable ones are logged and skipped.
    template <class R>
    std::vector<R*> LoadAllRecords(const std::string& folder);

private:
    struct Entry {
        std::unique_ptr<Asset> asset;
        std::string error;
    };
    void LogError(const std::string& text) const;

    Runtime& runtime_;
    std::vector<std::filesystem::path> roots_;
    std::unordered_map<std::string, Entry> cache_;
};

template <class R>
std::vector<R*> Assets::LoadAllRecords(const std::string& folder) {
    std::vector<R*> out;
    for (const std::string& path : ListFolder(folder)) {
        std::string error;
        if (R* r = GetRecord<R>(path, &error))
            out.push_back(r);
        else
            LogError(error);
    }
    return out;
}

} // namespace rg
