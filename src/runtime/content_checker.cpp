/*
 * Validates content by really loading it: scenes are built as prototypes and destroyed again,
 * templates are fetched through Assets, and registered record folders run their own check
 * function. Every stage appends to one error list, so a broken file does not stop the files after
 * it.
 */
#include "runtime/content_checker.hpp"

#include <set>

#include "runtime/content_loader.hpp"
#include "runtime/runtime.hpp"
#include "runtime/scene_index.hpp"
#include "runtime/self_registered.hpp"
#include "runtime/template.hpp"

namespace rg {
namespace fs = std::filesystem;

namespace {
// Pairs a folder with the function that checks one of its files. RegisterRecordFolder adds entries
// and CheckContent walks them last.
struct RecordFolder {
    const char* folder;
    RecordFolderCheck check;
};
using RecordFolders = SelfRegistered<RecordFolder>;

// Paths come back sorted and relative to their content root. The set merges a path found under
// several roots into one entry, so it is checked once.
std::vector<std::string> filesUnder(const Assets& assets, const std::string& folder) {
    std::set<std::string> out;
    std::error_code ec;
    for (const fs::path& root : assets.Roots()) {
        fs::path dir = root / folder;
        // A root without this folder is skipped; the error code overload keeps a failing test from
        // throwing.
        if (!fs::is_directory(dir, ec)) continue;
        for (auto& e : fs::recursive_directory_iterator(dir, ec))
            if (e.is_regular_file() && e.path().extension() == ".json")
                out.insert(fs::relative(e.path(), root).generic_string());
    }
    return {out.begin(), out.end()};
}
} // namespace

bool RegisterRecordFolder(const char* folder, RecordFolderCheck check) {
    return RecordFolders::Add({folder, check});
}

std::vector<std::string> CheckContent(Runtime& runtime) {
    std::vector<std::string> errors;
    Assets& assets = runtime.GetAssets();
    const SceneIndex& index = runtime.GetSceneIndex();
    errors.insert(errors.end(), index.Errors().begin(), index.Errors().end());
    for (std::string& e : Layers().LoadFile(assets))
        errors.push_back(std::move(e));
    for (auto& [name, path] : index.Entries())
        if (!assets.Resolve(path))
            errors.push_back("scenes/index.json: scene '" + name + "': file '" + path + "' not found");

    for (const std::string& path : filesUnder(assets, "scenes")) {
        // The index is not a list of objects, and its errors were already taken from SceneIndex
        // above.
        if (path == "scenes/index.json") continue;
        nlohmann::json doc;
        std::string error;
        if (!assets.ReadJson(path, doc, error)) {
            errors.push_back(error);
            continue;
        }
        if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
            errors.push_back(path + ": expected an \"objects\" array");
            continue;
        }
        std::vector<SceneObject*> roots;
        // Built with no scene, so nothing is attached. Build hands over roots only on success, and
        // they are destroyed here; on failure it has already destroyed what it built.
        if (ContentLoader::Build(runtime, doc["objects"], path, nullptr, true, roots, errors))
            for (SceneObject* r : roots)
                runtime.DestroyImmediate(r);
    }
    for (const std::string& path : filesUnder(assets, "templates")) {
        std::string error;
        if (!assets.Get<Template>(path, &error)) errors.push_back(error);
    }
    for (const RecordFolder& f : RecordFolders::Items())
        for (const std::string& path : assets.ListFolder(f.folder)) {
            std::string error;
            if (!f.check(runtime, path, error)) errors.push_back(error);
        }
    return errors;
}

} // namespace rg
