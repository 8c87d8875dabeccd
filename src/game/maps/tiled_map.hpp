#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

// A Tiled JSON map (.tmj) as the level importer reads it: orthogonal, finite, tile layers in
// CSV (a JSON array of global tile ids), object layers, group layers, embedded or external
// tilesets (.tsj) with a grid image or a collection of images, and custom properties.
namespace game::maps {

using Json = nlohmann::ordered_json;
// Reads a content path ("maps/level_1.tmj") into JSON; false with a reason.
using ReadJsonFile = std::function<bool(const std::string& path, Json& out, std::string& error)>;

// A custom property: Tiled's type name ("int", "float", "bool", "string", "object", ...) and value.
struct Property {
    std::string type;
    Json value;
};
using Properties = std::map<std::string, Property>;

struct Tileset {
    int firstGid = 1;
    int tileCount = 0;
    std::string source;                    // content path of the .tsj, or of the map for an embedded one
    std::string image;                     // content path of a grid tileset's picture; "" for a collection
    std::map<int, std::string> tileImages; // a collection's pictures by local tile id
    std::map<int, std::string> tileClasses;
};

struct TileLayer {
    std::string name;
    std::vector<uint32_t> gids; // width × height, row by row from the top; 0 is empty
    Properties properties;
};

struct MapObject {
    int id = 0;
    std::string name, type, layer;
    glm::vec2 position{0}; // map pixels from the top left: the top left of a rectangle, a point,
                           // or the bottom left of a tile object (as Tiled keeps them)
    glm::vec2 size{0};     // map pixels
    uint32_t gid = 0;      // a tile object's tile, 0 for other objects
    Properties properties;
    Properties layerProperties;
};

struct TiledMap {
    std::string path;
    int width = 0, height = 0;         // tiles
    int tileWidth = 0, tileHeight = 0; // pixels
    std::vector<Tileset> tilesets;
    std::vector<TileLayer> tileLayers;
    std::vector<MapObject> objects; // in layer order, then in each layer's order

    // The tileset holding a global tile id, or null.
    const Tileset* TilesetOf(uint32_t gid) const;
    const MapObject* Object(int id) const;
};

// Tiled keeps flips in the top bits of a global tile id.
constexpr uint32_t kFlipBits = 0xF0000000u;

// Reads the map at `path` and its tilesets through `read`; problems go to `errors`, each
// starting with the file it is in.
bool ReadTiledMap(const std::string& path, const ReadJsonFile& read, TiledMap& map,
                  std::vector<std::string>& errors);

// `relative` taken from the folder of the content path `from`: "maps/a.tmj" + "tilesets/t.tsj"
// is "maps/tilesets/t.tsj"; "" when it would leave the content roots.
std::string ResolveRelative(const std::string& from, const std::string& relative);

} // namespace game::maps
