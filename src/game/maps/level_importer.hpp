#pragma once
#include <string>
#include <vector>

#include "game/maps/tiled_map.hpp"

// The level importer: a level's Tiled map plus its own data become the level scene. The
// build runs it (build/bin/riftguard-import) over every level data file of content/maps and
// writes the scenes into the generated content, where the scene index finds them.
//
// A level data file (content/maps/level_N.json) holds what is not battlefield:
//   "map"        the Tiled map, relative to the file ("level_3.tmj")
//   "scene"      the content path of the scene written ("scenes/level_3.json")
//   "base"       optional: objects every level shares, {"before": [...], "after": [...]}
//   "objects"    the level's own objects: its LevelManager with waves and rewards, the
//                special enemies' tables, anything added to this level only
//   "mapObjects" additions to the objects made from the map, by map name:
//                {"RiftNorth": {"components": [{"type": "Spawner", "wave": {...}}]}}
// The scene is base "before", the map's objects, the level's objects, base "after"; a level
// object named like a base object takes its place. Map objects get their map name as id,
// so the level's data refers to them as "#Name" (a node "A" is the object "Node A").
// {"mapPosition": "Name"} anywhere in the level's data becomes that map object's [x, y, 0].
namespace game::maps {

struct ImportedLevel {
    std::string scenePath; // content path to write the scene to
    Json scene;            // {"objects": [...]}
    std::vector<std::string> errors;
    bool Ok() const { return errors.empty(); }
};

// Imports the level whose data file is the content path `levelData`.
ImportedLevel ImportLevel(const std::string& levelData, const ReadJsonFile& read);

// Whether a content JSON file is a level data file (it names a map).
bool IsLevelData(const Json& file);

} // namespace game::maps
