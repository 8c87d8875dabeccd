#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "generator.hpp"

// The tilesets of the level maps (content/maps), written into <out>/maps/tilesets/.
namespace artgen {

constexpr int kTerrainTilePixels = 64; // one tile is one world unit
constexpr int kTerrainOverlayFirst = 32;

// terrain.png, terrain.sheet.json and terrain.tsj (see map_tiles.cpp for the tile ids).
// `sheet` receives the tileset's picture.
bool TerrainTileset(const std::filesystem::path& folder, Image& sheet);

// One decoration of the image-collection tileset: decor/<name>.png and its tile in decor.tsj.
struct Decoration {
    std::string name;
    Image image;
};
std::vector<Decoration> Decorations();
bool DecorTileset(const std::filesystem::path& folder);

} // namespace artgen
