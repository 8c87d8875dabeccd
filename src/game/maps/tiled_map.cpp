/*
 * Reads a Tiled JSON map and its tilesets into a TiledMap and offers lookups by gid and object id.
 * ReadTiledMap checks the map's header, then loads each tileset, embedded or from its own file,
 * and last walks the layers, which are checked against the map size read before. A Reader fetches
 * the typed members and reports what is missing or of the wrong kind with a fallback in its place,
 * so reading goes on and gathers further errors. Paths found in a file pass through
 * ResolveRelative.
 */
#include "game/maps/tiled_map.hpp"

#include <filesystem>

namespace game::maps {
namespace {

// Typed access to the JSON of one file. Its errors start with that file's path and go into the
// caller's list, so several readers can share one list, which must outlive them.
class Reader {
public:
    Reader(const std::string& file, std::vector<std::string>& errors) : file_(file), errors_(errors) {}

    void Error(const std::string& where, const std::string& what) {
        errors_.push_back(file_ + ": " + (where.empty() ? "" : where + ": ") + what);
    }

    // A member of an object of the expected JSON kind; null (reported when required) otherwise.
    const Json* Member(const Json& j, const char* key, Json::value_t kind, const std::string& where,
                       bool required = true) {
        auto it = j.find(key);
        if (it == j.end()) {
            if (required) Error(where, std::string("'") + key + "' is missing");
            return nullptr;
        }
        // nlohmann's parser stores 3 as an unsigned integer, so comparing the types alone would
        // refuse it. A float member accepts any number, an integer member a signed or unsigned
        // integer, but not 3.0.
        const bool number = kind == Json::value_t::number_float && it->is_number();
        const bool integer = kind == Json::value_t::number_integer && it->is_number_integer();
        if (it->type() != kind && !number && !integer) {
            Error(where, std::string("'") + key + "' is not " + Kind(kind));
            return nullptr;
        }
        return &*it;
    }

    // The fallback is returned for a missing member and for one of the wrong kind. Passing false
    // for required silences only the first case; the wrong kind is still reported.
    int Int(const Json& j, const char* key, const std::string& where, int fallback, bool required = true) {
        const Json* v = Member(j, key, Json::value_t::number_integer, where, required);
        return v ? v->get<int>() : fallback;
    }
    float Float(const Json& j, const char* key, const std::string& where, float fallback) {
        const Json* v = Member(j, key, Json::value_t::number_float, where, false);
        return v ? v->get<float>() : fallback;
    }
    std::string String(const Json& j, const char* key, const std::string& where, bool required = false) {
        const Json* v = Member(j, key, Json::value_t::string, where, required);
        return v ? v->get<std::string>() : "";
    }

    Properties ReadProperties(const Json& j, const std::string& where) {
        Properties out;
        const Json* list = Member(j, "properties", Json::value_t::array, where, false);
        if (!list) return out;
        for (const Json& p : *list) {
            if (!p.is_object() || !p.contains("name") || !p["name"].is_string() || !p.contains("value")) {
                Error(where, "a property without a name or a value");
                continue;
            }
            // A property without a type counts as a string, and a later one of the same name
            // replaces the earlier.
            out[p["name"].get<std::string>()] = {p.value("type", std::string("string")), p["value"]};
        }
        return out;
    }

private:
    static std::string Kind(Json::value_t kind) {
        switch (kind) {
        case Json::value_t::array:
            return "an array";
        case Json::value_t::object:
            return "an object";
        case Json::value_t::string:
            return "a string";
        case Json::value_t::number_integer:
            return "an integer";
        case Json::value_t::number_float:
            return "a number";
        case Json::value_t::boolean:
            return "true or false";
        default:
            return "of the expected kind";
        }
    }

    std::string file_;
    std::vector<std::string>& errors_;
};

// The file is the one that holds the tileset's JSON, since image paths are relative to it: the map
// for an embedded tileset, otherwise the tileset's own file.
void ReadTilesetBody(const Json& ts, Tileset& out, const std::string& file, Reader& r,
                     const std::string& where) {
    out.tileCount = r.Int(ts, "tilecount", where, 0);
    const std::string image = r.String(ts, "image", where);
    if (!image.empty()) {
        out.image = ResolveRelative(file, image);
        if (out.image.empty()) r.Error(where, "image '" + image + "' leaves the content folders");
    }
    if (const Json* tiles = r.Member(ts, "tiles", Json::value_t::array, where, false))
        for (const Json& t : *tiles) {
            if (!t.is_object()) continue;
            const int id = r.Int(t, "id", where, -1);
            if (id < 0) continue;
            // The class can stand under either key. If "type" is there it decides, even when
            // empty, and "class" is not looked at.
            const std::string cls =
                t.contains("type") ? r.String(t, "type", where) : r.String(t, "class", where);
            if (!cls.empty()) out.tileClasses[id] = cls;
            const std::string tileImage = r.String(t, "image", where);
            if (!tileImage.empty()) {
                const std::string resolved = ResolveRelative(file, tileImage);
                if (resolved.empty()) r.Error(where, "image '" + tileImage + "' leaves the content folders");
                // A path that was refused is stored as an empty string, so the check below does
                // not also report a tileset with no image.
                out.tileImages[id] = resolved;
            }
        }
    if (out.image.empty() && out.tileImages.empty()) r.Error(where, "a tileset with no image");
}

// Goes down into groups and puts their names in front, so a layer "Grass" in a group "Ground"
// becomes "Ground/Grass". A group's own properties are not handed down to its layers. The caller
// passes the same object as map and out: the size is read from one, the layers and objects are
// added to the other.
void ReadLayers(const Json& layers, const TiledMap& map, const std::string& prefix, Reader& r,
                TiledMap& out) {
    for (const Json& layer : layers) {
        if (!layer.is_object()) continue;
        const std::string name = prefix + r.String(layer, "name", "a layer");
        const std::string where = "layer '" + name + "'";
        const std::string type = r.String(layer, "type", where, true);
        const Properties props = r.ReadProperties(layer, where);
        if (type == "group") {
            if (const Json* inner = r.Member(layer, "layers", Json::value_t::array, where))
                ReadLayers(*inner, map, name + "/", r, out);
        } else if (type == "tilelayer") {
            TileLayer tl{name, {}, props};
            const Json* data = layer.contains("data") ? &layer["data"] : nullptr;
            // Tiled's Base64 formats store the tile data as a string, which is not decoded here.
            if (!data || !data->is_array()) {
                r.Error(where,
                        "tile data must be a JSON array (save the map with the tile layer format CSV)");
                continue;
            }
            // With equal sizes, a cell's place in the list follows from the map's width alone:
            // column 2 of row 1 in a map 10 wide is entry 12.
            if (r.Int(layer, "width", where, 0) != map.width ||
                r.Int(layer, "height", where, 0) != map.height ||
                data->size() != size_t(map.width) * size_t(map.height)) {
                r.Error(where, "the layer must be as large as the map");
                continue;
            }
            // Entries that are not integers become 0, Tiled's value for an empty cell. The others
            // are kept whole, so Tiled's flip flags in the top bits are still in them.
            for (const Json& g : *data)
                tl.gids.push_back(g.is_number_unsigned() || g.is_number_integer() ? g.get<uint32_t>() : 0);
            out.tileLayers.push_back(std::move(tl));
        } else if (type == "objectgroup") {
            const Json* objects = r.Member(layer, "objects", Json::value_t::array, where);
            if (!objects) continue;
            for (const Json& o : *objects) {
                if (!o.is_object()) continue;
                MapObject mo;
                mo.id = r.Int(o, "id", where, 0);
                // From here on errors name the object's id instead of the layer, as an object's
                // name may be empty.
                const std::string at = "object " + std::to_string(mo.id);
                mo.name = r.String(o, "name", at);
                mo.type = o.contains("type") ? r.String(o, "type", at) : r.String(o, "class", at);
                mo.layer = name;
                mo.position = {r.Float(o, "x", at, 0), r.Float(o, "y", at, 0)};
                mo.size = {r.Float(o, "width", at, 0), r.Float(o, "height", at, 0)};
                if (o.contains("gid")) mo.gid = o["gid"].is_number() ? o["gid"].get<uint32_t>() : 0;
                mo.properties = r.ReadProperties(o, at);
                // Each object carries a copy of its layer's properties, so it can be handled
                // without finding the layer again.
                mo.layerProperties = props;
                out.objects.push_back(std::move(mo));
            }
        } else if (type != "imagelayer") {
            // Image layers are passed over without an error.
            r.Error(where, "unknown layer type '" + type + "'");
        }
    }
}

} // namespace

// A tileset covers tileCount gids from firstGid on: with 17 and 16 these are 17 to 32. If ranges
// overlap, the last tileset wins. The result points into tilesets, so it is lost when that vector
// grows.
const Tileset* TiledMap::TilesetOf(uint32_t gid) const {
    const Tileset* found = nullptr;
    for (const Tileset& t : tilesets)
        if (int(gid) >= t.firstGid && int(gid) < t.firstGid + t.tileCount) found = &t;
    return found;
}

const MapObject* TiledMap::Object(int id) const {
    for (const MapObject& o : objects)
        if (o.id == id) return &o;
    return nullptr;
}

// Works on the text of the path alone, without touching the disk. From "maps/a.json",
// "../scenes/b.json" gives "scenes/b.json", while "../../b.json" normalises to "../b.json" and is
// refused with an empty string, as an absolute path is.
std::string ResolveRelative(const std::string& from, const std::string& relative) {
    namespace fs = std::filesystem;
    const fs::path joined = (fs::path(from).parent_path() / relative).lexically_normal();
    const std::string s = joined.generic_string();
    if (joined.is_absolute() || s.empty() || s.rfind("..", 0) == 0) return "";
    return s;
}

bool ReadTiledMap(const std::string& path, const ReadJsonFile& read, TiledMap& map,
                  std::vector<std::string>& errors) {
    // The list may already hold the caller's errors, so success is judged by whether it grew
    // during this call.
    const size_t before = errors.size();
    Json doc;
    std::string error;
    if (!read(path, doc, error)) {
        errors.push_back(path + ": " + error);
        return false;
    }
    Reader r(path, errors);
    // A document that is not a map ends the read at once, as every later check would only add
    // noise. The checks after this one let the read go on.
    if (!doc.is_object() || doc.value("type", std::string()) != "map") {
        r.Error("", "not a Tiled map (\"type\" must be \"map\")");
        return false;
    }
    map.path = path;
    if (doc.value("orientation", std::string()) != "orthogonal") r.Error("", "only orthogonal maps are read");
    if (doc.value("infinite", false)) r.Error("", "infinite maps are not read: give the map a fixed size");
    map.width = r.Int(doc, "width", "", 0);
    map.height = r.Int(doc, "height", "", 0);
    map.tileWidth = r.Int(doc, "tilewidth", "", 0);
    map.tileHeight = r.Int(doc, "tileheight", "", 0);
    if (map.width <= 0 || map.height <= 0 || map.tileWidth <= 0 || map.tileHeight <= 0)
        r.Error("", "the map and its tiles must have a size");

    if (const Json* sets = r.Member(doc, "tilesets", Json::value_t::array, "", false))
        for (const Json& ts : *sets) {
            Tileset t;
            // The first gid comes from the map even when the tileset has its own file, because it
            // depends on the tilesets that this map uses.
            t.firstGid = r.Int(ts, "firstgid", "a tileset", 1);
            const std::string source = r.String(ts, "source", "a tileset");
            if (source.empty()) {
                t.source = path;
                ReadTilesetBody(ts, t, path, r, "tileset '" + ts.value("name", std::string()) + "'");
            } else {
                t.source = ResolveRelative(path, source);
                Json tsj;
                if (t.source.empty()) {
                    r.Error("tileset '" + source + "'", "leaves the content folders");
                    continue;
                }
                if (!read(t.source, tsj, error)) {
                    r.Error("tileset '" + source + "'", error);
                    continue;
                }
                // A second reader, so that errors inside the tileset name its file and not the
                // map's.
                Reader tr(t.source, errors);
                ReadTilesetBody(tsj, t, t.source, tr, "");
            }
            map.tilesets.push_back(std::move(t));
        }
    if (const Json* layers = r.Member(doc, "layers", Json::value_t::array, ""))
        ReadLayers(*layers, map, "", r, map);
    return errors.size() == before;
}

} // namespace game::maps
