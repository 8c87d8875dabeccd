#pragma once
#include <map>
#include <string>
#include <vector>

#include "game/maps/tiled_map.hpp"

// The map's side of the level importer: tile layers become TileGrid grounds, tile objects
// become decorations, and objects of the battlefield classes become the scene objects the
// game plays with. Classes and their properties (Tiled "object" properties refer to other
// objects of the map; a class in brackets is the one they must refer to):
//
//   Node          next [Node], leverNode [Node], forceRight (bool), wall [Wall],
//                 bridge [Bridge], lever [Lever], hidden (bool: walked, but no path dots show
//                 it, as the way out of a rift)
//   Wall          health (float, required), portal [Rift], flip (bool); a rectangle
//   Bridge        lever [Lever] (the lever that drives it), targetDown (float, 0.4),
//                 downPerSecond (float, 2.5); a rectangle of its raised size
//   Lever         deactivateSeconds (float, required), lever [Lever] (a lever driving it)
//   Window        target [Window] (makes it an entrance), delay (float, 1), exitNode [Node]
//                 (required on a window some entrance targets); a rectangle
//   Portal        the goal; a rectangle
//   Rift          a portal hidden behind a wall, opened when the wall dies
//   TeleportSpot  lookAt [Node]
//   PowerUp       a place for power-up boxes
namespace game::maps {

// The objects made from a map, before they are laid into the scene: each belongs to a group
// (the parent object it goes under: "Ground", "Decor", "Nodes", "HiddenNodes", "TeleportSpots", "PowerUps",
// or "" for a root object), so the level's data can still change them by name.
struct BattlefieldScene {
    struct Piece {
        std::string group;
        Json object;
    };
    std::vector<Piece> pieces;                  // in scene order
    std::map<std::string, size_t> byName;       // battlefield object name -> piece
    std::map<std::string, glm::vec2> positions; // world position of every named map object

    // The pieces as root objects, each group under its parent object.
    std::vector<Json> Assemble() const;
};

// Errors read "<map>: object 'Name' (Class, id N): property 'p': ...".
void ImportBattlefield(const TiledMap& map, BattlefieldScene& out, std::vector<std::string>& errors);

} // namespace game::maps
