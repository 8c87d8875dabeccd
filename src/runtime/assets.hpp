#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/asset.hpp"
#include "runtime/record.hpp"

namespace rg {

class Runtime;
class Assets;

// Each asset type says how it is loaded from a content path by specialising this.
template <class A>
struct AssetLoader {
    // Returns null and fills `error` when the asset cannot be loaded.
    static std::unique_ptr<A> Load(Assets& assets, const std::string& path, std::string& error);
};

struct TypeInfo;

// A record file read through the registry: the record of the kind the file names, held
// through its base. GetRecord and LoadAllRecords need the loader in runtime/field_traits.hpp,
// where record types register.
struct RecordAsset final : Asset {
    std::unique_ptr<Record> value;
    const TypeInfo* kind = nullptr;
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

    // The asset at `path`, loaded as an A on first use. The cache is keyed by path alone: one
    // file is one shared object, and asking for it as another type is an error.
    template <class A>
    A* Get(const std::string& path, std::string* error = nullptr) {
        auto it = cache_.find(path);
        if (it == cache_.end()) {
            Entry e;
            std::unique_ptr<A> a = AssetLoader<A>::Load(*this, path, e.error);
            if (a) {
                a->SetAssetPath(path);
                e.asset = std::move(a);
            } else if (e.error.empty()) {
                e.error = "cannot load '" + path + "'";
            }
            it = cache_.emplace(path, std::move(e)).first;
        }
        A* a = dynamic_cast<A*>(it->second.asset.get());
        if (!a && error)
            *error = it->second.asset ? path + ": loaded already as another kind of asset" : it->second.error;
        return a;
    }
    // Puts an asset made in code under a path (tests, generated sprites).
    template <class A>
    A* Add(const std::string& path, std::unique_ptr<A> asset) {
        asset->SetAssetPath(path);
        A* raw = asset.get();
        cache_[path] = Entry{std::move(asset), {}};
        return raw;
    }

    // The record of the file at `path` through its base R; null (with the reason) when the
    // file cannot be read or its kind is not an R.
    template <class R>
    R* GetRecord(const std::string& path, std::string* error = nullptr) {
        static_assert(std::is_base_of_v<Record, R>, "file records derive from rg::Record");
        RecordAsset* a = GetRecordAsset(path, typeid(R), error);
        if (!a) return nullptr;
        R* r = dynamic_cast<R*>(a->value.get());
        if (!r && error) *error = path + ": its record is not of the kind asked for";
        return r;
    }
    // The record file at `path`; a file without a "type" member is read as `defaultKind` when
    // that kind is registered and can be made. Defined with the record loader.
    RecordAsset* GetRecordAsset(const std::string& path, std::type_index defaultKind, std::string* error);
    // Every record of kind R in a folder, in file-name order; unreadable files are logged and
    // skipped, records of other kinds skipped silently.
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
        if (RecordAsset* a = GetRecordAsset(path, typeid(R), &error)) {
            // Records of other kinds share the folder; they are skipped, not errors.
            if (R* r = dynamic_cast<R*>(a->value.get())) out.push_back(r);
        } else {
            LogError(error);
        }
    }
    return out;
}

} // namespace rg
