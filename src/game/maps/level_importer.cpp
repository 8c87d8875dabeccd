/*
 * Builds one level scene from a level data file, the Tiled map it names and an optional base file.
 * ImportLevel runs a LevelData once: Run reads the data and the map, has ImportBattlefield turn
 * the map into pieces, swaps mapPosition entries for coordinates, applies the mapObjects additions
 * and joins the groups in scene order. Problems go into one shared list, and many of them let the
 * run go on, so one import can report several. A single error is enough to empty the scene.
 */
#include "game/maps/level_importer.hpp"

#include <set>

#include "game/maps/battlefield_import.hpp"

namespace game::maps {
namespace {

// Holds the state of one import. The reader and the output are kept by reference, so both must
// outlive the object; ImportLevel uses it as a temporary within one statement.
class LevelData {
public:
    LevelData(const std::string& path, const ReadJsonFile& read, ImportedLevel& out)
        : path_(path), read_(read), out_(out) {}

    void Run() {
        Json data;
        std::string error;
        if (!read_(path_, data, error)) return Error(error);
        if (!data.is_object()) return Error("expected an object");
        static const std::set<std::string> known = {"map", "scene", "base", "objects", "mapObjects"};
        for (auto it = data.begin(); it != data.end(); ++it)
            if (!known.count(it.key())) Error("'" + it.key() + "' is not a key of a level data file");
        const std::string mapName = String(data, "map", true), scene = String(data, "scene", true);
        if (mapName.empty() || scene.empty()) return;
        out_.scenePath = scene;

        TiledMap map;
        const std::string mapPath = ResolveRelative(path_, mapName);
        if (mapPath.empty()) return Error("'map': '" + mapName + "' leaves the content folders");
        // ReadTiledMap has already added its errors to the same list; going on would build pieces
        // from an incomplete map.
        if (!ReadTiledMap(mapPath, read_, map, out_.errors)) return;
        BattlefieldScene battlefield;
        ImportBattlefield(map, battlefield, out_.errors);
        // Positions looks names up through this pointer, so it must be set before the first call.
        // It points at a local and holds only until Run returns.
        positions_ = &battlefield.positions;

        Json before = Json::array(), after = Json::array();
        if (data.contains("base")) ReadBase(String(data, "base", true), before, after);
        Json own = Array(data, "objects");
        // Positions are resolved before any object changes place, so an error names the section
        // the entry was written in. A base object has to resolve even if the level replaces it
        // below.
        Positions(before, "base");
        Positions(after, "base");
        Positions(own, "objects");
        Patch(data, battlefield);
        // Takes the matching objects out of own, so that only the rest is added after the map's
        // objects. A name found in both base lists is replaced in before, which is searched first.
        ReplaceByName(own, before);
        ReplaceByName(own, after);

        Json objects = Json::array();
        for (Json& o : before)
            objects.push_back(std::move(o));
        for (Json& o : battlefield.Assemble())
            objects.push_back(std::move(o));
        for (Json& o : own)
            objects.push_back(std::move(o));
        for (Json& o : after)
            objects.push_back(std::move(o));
        out_.scene = {{"objects", objects}};
    }

private:
    void Error(const std::string& what) { out_.errors.push_back(path_ + ": " + what); }

    // A missing optional key gives an empty string quietly, while a value of another kind is
    // reported even when the key is optional.
    std::string String(const Json& j, const char* key, bool required) {
        auto it = j.find(key);
        if (it == j.end() || !it->is_string()) {
            if (required || it != j.end()) Error(std::string("'") + key + "' must name a file");
            return "";
        }
        return it->get<std::string>();
    }

    Json Array(const Json& j, const char* key) {
        auto it = j.find(key);
        if (it == j.end()) return Json::array();
        if (!it->is_array()) {
            Error(std::string("'") + key + "' must be an array of objects");
            return Json::array();
        }
        return *it;
    }

    // An early return leaves both lists as the empty arrays Run made, so the later steps still
    // work and can add their own errors.
    void ReadBase(const std::string& name, Json& before, Json& after) {
        const std::string path = ResolveRelative(path_, name);
        Json base;
        std::string error;
        if (path.empty()) return Error("'base': '" + name + "' leaves the content folders");
        if (!read_(path, base, error)) return Error("'base': " + error);
        if (!base.is_object()) return Error("'base': " + path + " must be an object");
        for (auto it = base.begin(); it != base.end(); ++it)
            if (it.key() != "before" && it.key() != "after")
                Error("'base': " + path + ": '" + it.key() + "' is not a key (\"before\" and \"after\" are)");
        before = Array(base, "before");
        after = Array(base, "after");
    }

    // {"mapPosition": "Name"} -> [x, y, 0] of that map object.
    void Positions(Json& j, const std::string& where) {
        // Only an object with this single key is replaced; with a second key beside it, it is
        // walked like any other. A map object at (3, -2) gives [3.0, -2.0, 0.0].
        if (j.is_object() && j.size() == 1 && j.contains("mapPosition")) {
            const Json& name = j["mapPosition"];
            auto it = name.is_string() ? positions_->find(name.get<std::string>()) : positions_->end();
            if (it == positions_->end()) {
                Error(where + ": 'mapPosition' " + name.dump() + " names no object of the map");
                return;
            }
            j = Json::array({double(it->second.x), double(it->second.y), 0.0});
            return;
        }
        if (j.is_object())
            for (auto it = j.begin(); it != j.end(); ++it)
                Positions(it.value(), where);
        if (j.is_array())
            for (Json& item : j)
                Positions(item, where);
    }

    // Additions to map objects: a component of a type the object has is merged field by
    // field, others are added; other keys are set.
    void Patch(const Json& data, BattlefieldScene& battlefield) {
        auto it = data.find("mapObjects");
        if (it == data.end()) return;
        if (!it->is_object()) return Error("'mapObjects' must be an object of map names");
        for (auto entry = it->begin(); entry != it->end(); ++entry) {
            const std::string where = "mapObjects: '" + entry.key() + "'";
            auto found = battlefield.byName.find(entry.key());
            if (found == battlefield.byName.end()) {
                Error(where + ": no battlefield object of the map has this name");
                continue;
            }
            if (!entry->is_object()) {
                Error(where + ": must be an object");
                continue;
            }
            Json patch = *entry;
            Positions(patch, where);
            Json& target = battlefield.pieces[found->second].object;
            for (auto key = patch.begin(); key != patch.end(); ++key) {
                // A changed name or id would break the "#Name" references to the object.
                if (key.key() == "name" || key.key() == "id") {
                    Error(where + ": '" + key.key() + "' comes from the map");
                } else if (key.key() == "components") {
                    if (!key->is_array()) {
                        Error(where + ": 'components' must be an array");
                        continue;
                    }
                    if (!target.contains("components")) target["components"] = Json::array();
                    for (const Json& c : *key)
                        MergeComponent(target["components"], c, where);
                } else {
                    target[key.key()] = key.value();
                }
            }
        }
    }

    void MergeComponent(Json& list, const Json& c, const std::string& where) {
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
            return Error(where + ": a component needs a \"type\"");
        // The first component of the type takes the fields and keeps those the patch leaves out.
        // Two patch entries of a type the object lacks end as one: the first is added, the second
        // merges into it.
        for (Json& existing : list)
            if (existing["type"] == c["type"]) {
                for (auto f = c.begin(); f != c.end(); ++f)
                    existing[f.key()] = f.value();
                return;
            }
        list.push_back(c);
    }

    // A level object named like an object of the base takes its place.
    static void ReplaceByName(Json& own, Json& base) {
        for (Json& b : base) {
            if (!b.contains("name")) continue;
            for (auto it = own.begin(); it != own.end(); ++it)
                if (it->contains("name") && (*it)["name"] == b["name"]) {
                    // The level's object takes the base object's slot, so the order of the base
                    // holds. Erasing invalidates the iterator, so the inner loop must end here; a
                    // second object of the same name stays in own.
                    b = std::move(*it);
                    own.erase(it);
                    break;
                }
        }
    }

    std::string path_;
    const ReadJsonFile& read_;
    ImportedLevel& out_;
    const std::map<std::string, glm::vec2>* positions_ = nullptr;
};

} // namespace

ImportedLevel ImportLevel(const std::string& levelData, const ReadJsonFile& read) {
    ImportedLevel out;
    LevelData(levelData, read, out).Run();
    // Callers never get a partial scene, though scenePath may still be filled in.
    if (!out.errors.empty()) out.scene = Json();
    return out;
}

bool IsLevelData(const Json& file) {
    return file.is_object() && file.contains("map");
}

} // namespace game::maps
