// Loading record files: the kind named by "type" (or the kind asked for), its fields read
// through the registry, one shared object per file in the asset cache.
#include "runtime/field_traits.hpp"

namespace rg {
namespace {

std::unique_ptr<RecordAsset> LoadRecord(Assets& assets, const std::string& path, const TypeInfo* defaultKind,
                                        std::string& error) {
    json doc;
    if (!assets.ReadJson(path, doc, error)) return nullptr;
    if (!doc.is_object()) {
        error = path + ": a record file holds one JSON object";
        return nullptr;
    }
    const TypeInfo* kind = defaultKind;
    if (auto it = doc.find("type"); it != doc.end()) {
        if (!it->is_string()) {
            error = path + ": field 'type': expected the name of a record kind";
            return nullptr;
        }
        kind = ComponentRegistry::Get().Find(it->get<std::string>());
        if (!kind || kind->isComponent) {
            error = path + ": field 'type': unknown record kind '" + it->get<std::string>() + "'";
            return nullptr;
        }
        doc.erase(it);
    }
    if (!kind) {
        error = path + ": the record names no kind (\"type\")";
        return nullptr;
    }
    if (!kind->createRecord) {
        error = path + ": record kind '" + kind->name + "' is abstract; name a kind in \"type\"";
        return nullptr;
    }
    auto asset = std::make_unique<RecordAsset>();
    asset->kind = kind;
    asset->value = kind->createRecord();
    std::vector<std::string> errors;
    LoadContext ctx(assets, errors);
    ctx.file = path;
    if (!ReadRecordFields(*kind, asset->value.get(), doc, ctx) || !errors.empty()) {
        error.clear();
        for (const std::string& e : errors)
            error += (error.empty() ? "" : "\n") + e;
        return nullptr;
    }
    return asset;
}

} // namespace

std::unique_ptr<RecordAsset> AssetLoader<RecordAsset>::Load(Assets& assets, const std::string& path,
                                                            std::string& error) {
    return LoadRecord(assets, path, nullptr, error);
}

RecordAsset* Assets::GetRecordAsset(const std::string& path, std::type_index defaultKind,
                                    std::string* error) {
    if (cache_.find(path) == cache_.end()) {
        // A record that refers to itself, directly or round a loop, meets this entry while it
        // loads and fails with a clear line instead of loading itself without end.
        cache_[path] = Entry{nullptr, path + ": the record refers to itself while it loads"};
        Entry e;
        const TypeInfo* fallback = ComponentRegistry::Get().Find(defaultKind);
        if (auto a = LoadRecord(*this, path, fallback, e.error)) {
            a->SetAssetPath(path);
            e.asset = std::move(a);
        }
        cache_[path] = std::move(e);
    }
    return Get<RecordAsset>(path, error);
}

} // namespace rg
