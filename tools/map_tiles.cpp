// The terrain tileset the level maps are painted with (content/maps/*.tmj), written for both
// sides that read it: the Tiled editor (maps/tilesets/terrain.tsj, with a corner Wang set per
// overlay so the terrain brush paints shores and roads) and the game (terrain.sheet.json, one
// frame per tile id).
//
//   layout        64-pixel tiles, 16 a row, each cell extruded by 2 pixels (Tiled's margin 2
//                 and spacing 4), so filtering never bleeds a neighbour into a tile's edge
//   base grounds  ids 0..31: eight grounds of four variants; the variants differ only inside
//                 the tile, their edges match, so any two lie side by side without a seam
//   overlays      ids 32..: per overlay terrain sixteen tiles, one per set of covered corners
//                 (bit 1 top left, 2 top right, 4 bottom right, 8 bottom left); laid over a
//                 base ground with soft, noisy edges and a rim (a shore, a crust, a kerb)
#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <string>

#include "canvas.hpp"
#include "map_tiles.hpp"

namespace artgen {
namespace {
namespace fs = std::filesystem;

constexpr int kTile = kTerrainTilePixels;
constexpr int kPad = 2;
constexpr int kColumns = 16;

uint32_t Hash(int x, int y, int seed) {
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + uint32_t(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

float Random01(int x, int y, int seed) {
    return float(Hash(x, y, seed) & 0xFFFFFF) / float(0xFFFFFF);
}

// Value noise of period kTile in both axes (cells of `cell` pixels), so that every tile's
// right edge continues its left one and its bottom its top: -1..1.
float PeriodicNoise(float x, float y, int cell, int seed) {
    const int n = kTile / cell;
    const float fx = x / float(cell), fy = y / float(cell);
    const int x0 = int(std::floor(fx)), y0 = int(std::floor(fy));
    const float tx = fx - float(x0), ty = fy - float(y0);
    auto at = [&](int i, int j) { return Random01(((i % n) + n) % n, ((j % n) + n) % n, seed) * 2 - 1; };
    auto smooth = [](float t) { return t * t * (3 - 2 * t); };
    const float a = at(x0, y0), b = at(x0 + 1, y0), c = at(x0, y0 + 1), d = at(x0 + 1, y0 + 1);
    const float sx = smooth(tx), sy = smooth(ty);
    return (a + (b - a) * sx) * (1 - sy) + (c + (d - c) * sx) * sy;
}

float Fbm(float x, float y, int seed) {
    return PeriodicNoise(x, y, 32, seed) * 0.5f + PeriodicNoise(x, y, 16, seed + 1) * 0.3f +
           PeriodicNoise(x, y, 8, seed + 2) * 0.2f;
}

Rgba Tint(Rgba c, float amount) {
    return c.Shade(amount);
}

// ---------------------------------------------------------------- grounds

// A ground's colour at a pixel, before its features.
using Texture = std::function<Rgba(float x, float y)>;

struct Ground {
    const char* name;
    Texture texture;
    // Small things drawn inside the tile (4..60 pixels), different for each variant.
    std::function<void(Canvas&, int variant)> features;
};

Texture Mottled(uint32_t hex, float contrast, int seed) {
    const Rgba base = Rgba::Hex(hex);
    return [=](float x, float y) { return Tint(base, Fbm(x, y, seed) * contrast); };
}

// Points inside the tile that stay clear of its edges.
Vec2 Inside(int i, int variant, int seed, float margin = 8) {
    return {margin + Random01(i, variant, seed) * (float(kTile) - 2 * margin),
            margin + Random01(i, variant, seed + 7) * (float(kTile) - 2 * margin)};
}

void Blades(Canvas& c, int variant, Rgba dark, Rgba light, int count) {
    for (int i = 0; i < count; ++i) {
        const Vec2 p = Inside(i, variant, 11);
        const float lean = (Random01(i, variant, 12) - 0.5f) * 4;
        c.Line(p, {p.x + lean, p.y - 5}, 1.4f, (i % 2) ? dark : light);
    }
}

void Dots(Canvas& c, int variant, int seed, int count, float r, std::initializer_list<Rgba> colours) {
    const std::vector<Rgba> list(colours);
    for (int i = 0; i < count; ++i) {
        const Vec2 p = Inside(i, variant, seed);
        c.FillCircle(p.x, p.y, r * (0.7f + Random01(i, variant, seed + 3) * 0.6f),
                     list[size_t(i) % list.size()]);
    }
}

std::vector<Ground> Grounds() {
    std::vector<Ground> g;
    g.push_back({"grass", Mottled(0x4E8A3A, 0.18f, 1),
                 [](Canvas& c, int v) { Blades(c, v, Rgba::Hex(0x3A6E2B), Rgba::Hex(0x6FA852), 9); }});
    g.push_back(
        {"meadow", Mottled(0x5C9C42, 0.16f, 2), [](Canvas& c, int v) {
             Blades(c, v, Rgba::Hex(0x44802F), Rgba::Hex(0x7DB85C), 6);
             Dots(c, v, 21, 3 + v, 1.8f, {Rgba::Hex(0xF4E36A), Rgba::Hex(0xFFFFFF), Rgba::Hex(0xE98AC0)});
         }});
    g.push_back({"sand",
                 [](float x, float y) {
                     const float ripple = std::sin((y + PeriodicNoise(x, y, 16, 5) * 6) * 2 * 3.14159f / 16);
                     return Tint(Rgba::Hex(0xD8BE86), ripple * 0.05f + Fbm(x, y, 3) * 0.08f);
                 },
                 [](Canvas& c, int v) {
                     Dots(c, v, 31, 2 + v, 1.3f, {Rgba::Hex(0xB89A66), Rgba::Hex(0xEAD7A8)});
                 }});
    g.push_back({"snow", Mottled(0xE6ECF3, 0.06f, 4), [](Canvas& c, int v) {
                     Dots(c, v, 41, 4, 1.0f, {Rgba::Hex(0xFFFFFF), Rgba::Hex(0xC8D4E4)});
                     if (v == 2) c.FillEllipse(34, 30, 9, 4, Rgba::Hex(0xD3DDEA));
                 }});
    g.push_back({"ash", Mottled(0x4A4342, 0.2f, 5), [](Canvas& c, int v) {
                     for (int i = 0; i < 2 + v % 2; ++i) {
                         const Vec2 a = Inside(i, v, 51, 10), b = Inside(i + 9, v, 51, 10);
                         c.Line(a, b, 1.5f, Rgba::Hex(0x2A2322));
                         c.Line(a, b, 0.6f, Rgba::Hex(0xC2501E, 0.6f));
                     }
                 }});
    g.push_back({"marsh", Mottled(0x4F5C36, 0.2f, 6), [](Canvas& c, int v) {
                     const Vec2 p = Inside(0, v, 61, 16);
                     c.FillEllipse(p.x, p.y, 9, 5, Rgba::Hex(0x35442E, 0.9f));
                     c.FillEllipse(p.x - 2, p.y - 1, 5, 2, Rgba::Hex(0x5E7A66, 0.7f));
                     Blades(c, v, Rgba::Hex(0x3B4A26), Rgba::Hex(0x6C7A44), 5);
                 }});
    g.push_back({"paving",
                 [](float x, float y) {
                     const int sx = int(x) / 32, sy = int(y) / 32;
                     const float mx = std::fmod(x, 32.0f), my = std::fmod(y, 32.0f);
                     const bool mortar = mx < 1.5f || my < 1.5f || mx > 30.5f || my > 30.5f;
                     if (mortar) return Rgba::Hex(0x6A6660);
                     return Tint(Rgba::Hex(0x9C978E),
                                 (Random01(sx, sy, 71) - 0.5f) * 0.12f + Fbm(x, y, 7) * 0.07f);
                 },
                 [](Canvas& c, int v) {
                     if (v % 2) c.Line({8, 40}, {20, 47}, 1.0f, Rgba::Hex(0x5F5A55, 0.7f));
                 }});
    g.push_back({"dirt", Mottled(0x8A6A45, 0.16f, 8), [](Canvas& c, int v) {
                     Dots(c, v, 81, 3 + v, 2.0f, {Rgba::Hex(0x6E5236), Rgba::Hex(0xA88A62)});
                 }});
    return g;
}

// ---------------------------------------------------------------- overlays

struct Overlay {
    const char* name;
    uint32_t colour; // the Wang colour Tiled shows
    Texture inside;
    Rgba rim;        // drawn along the edge, outside the material
    float rimWidth;  // in units of the corner field (0..1)
    float roughness; // how much noise moves the edge
};

std::vector<Overlay> Overlays() {
    const std::vector<Ground> g = Grounds();
    std::vector<Overlay> o;
    o.push_back({"road", 0xB89A6A, Mottled(0xB89A6A, 0.12f, 9), Rgba::Hex(0x8A7048, 0.85f), 0.05f, 0.12f});
    o.push_back({"water", 0x2F6FB0,
                 [](float x, float y) {
                     const float wave =
                         std::sin((x * 0.5f + y + PeriodicNoise(x, y, 16, 9) * 8) * 2 * 3.14159f / 32);
                     Rgba c = Tint(Rgba::Hex(0x2F6FB0), Fbm(x, y, 10) * 0.12f);
                     return wave > 0.85f ? Mix(c, Rgba::Hex(0xA8D4F0), 0.5f) : c;
                 },
                 Rgba::Hex(0xD8E8EE, 0.9f), 0.06f, 0.1f});
    o.push_back({"lava", 0xFF7A20,
                 [](float x, float y) {
                     const float n = Fbm(x, y, 12);
                     return n > 0.25f ? Rgba::Hex(0xFFD24A) : Tint(Rgba::Hex(0xF06A1C), n * 0.3f);
                 },
                 Rgba::Hex(0x2E201C), 0.07f, 0.14f});
    o.push_back({"paving", 0x9C978E, g[6].texture, Rgba::Hex(0x55514C), 0.04f, 0.02f});
    o.push_back({"sand", 0xD8BE86, g[2].texture, Rgba::Hex(0xC8AC74, 0.5f), 0.04f, 0.16f});
    o.push_back({"grass", 0x4E8A3A, g[0].texture, Rgba::Hex(0x3A6E2B, 0.6f), 0.03f, 0.16f});
    o.push_back({"snow", 0xE6ECF3, g[3].texture, Rgba::Hex(0xC6D2E2, 0.7f), 0.04f, 0.14f});
    return o;
}

float SmoothStep(float a, float b, float v) {
    const float t = std::clamp((v - a) / (b - a), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

Image OverlayTile(const Overlay& overlay, int corners, int seed) {
    Image img(kTile, kTile);
    Canvas c(img);
    const float tl = corners & 1 ? 1.0f : 0.0f, tr = corners & 2 ? 1.0f : 0.0f,
                br = corners & 4 ? 1.0f : 0.0f, bl = corners & 8 ? 1.0f : 0.0f;
    for (int y = 0; y < kTile; ++y)
        for (int x = 0; x < kTile; ++x) {
            const float fx = float(x) + 0.5f, fy = float(y) + 0.5f;
            const float u = fx / float(kTile), v = fy / float(kTile);
            const float field = (tl * (1 - u) + tr * u) * (1 - v) + (bl * (1 - u) + br * u) * v;
            if (field <= 0) continue;
            const float d = field + Fbm(fx, fy, seed) * overlay.roughness - 0.5f;
            const float body = SmoothStep(-0.02f, 0.02f, d);
            const float rim =
                SmoothStep(-0.02f - overlay.rimWidth, -overlay.rimWidth + 0.01f, d) * (1 - body);
            if (rim > 0) c.Blend(x, y, overlay.rim, rim);
            if (body > 0) c.Blend(x, y, overlay.inside(fx, fy), body);
        }
    return img;
}

// ---------------------------------------------------------------- the sheet

void PutExtruded(Image& sheet, const Image& tile, int id) {
    const int ox = kPad + (id % kColumns) * (kTile + 2 * kPad),
              oy = kPad + (id / kColumns) * (kTile + 2 * kPad);
    for (int y = -kPad; y < kTile + kPad; ++y)
        for (int x = -kPad; x < kTile + kPad; ++x)
            sheet.Set(ox + x, oy + y, tile.Get(std::clamp(x, 0, kTile - 1), std::clamp(y, 0, kTile - 1)));
}

std::string Hex6(uint32_t rgb) {
    char b[8];
    std::snprintf(b, sizeof b, "#%06x", rgb & 0xFFFFFF);
    return b;
}

} // namespace

bool TerrainTileset(const fs::path& folder, Image& out) {
    const std::vector<Ground> grounds = Grounds();
    const std::vector<Overlay> overlays = Overlays();
    const int count = kTerrainOverlayFirst + int(overlays.size()) * 16;
    const int rows = (count + kColumns - 1) / kColumns;
    const int cell = kTile + 2 * kPad;
    Image sheet(kColumns * cell, rows * cell);
    std::vector<std::string> classes(static_cast<size_t>(count));

    for (size_t gi = 0; gi < grounds.size(); ++gi)
        for (int v = 0; v < 4; ++v) {
            Image tile(kTile, kTile);
            Canvas c(tile);
            for (int y = 0; y < kTile; ++y)
                for (int x = 0; x < kTile; ++x)
                    c.Blend(x, y, grounds[gi].texture(float(x) + 0.5f, float(y) + 0.5f));
            grounds[gi].features(c, v);
            const int id = int(gi) * 4 + v;
            PutExtruded(sheet, tile, id);
            classes[size_t(id)] = grounds[gi].name;
        }
    for (size_t oi = 0; oi < overlays.size(); ++oi)
        for (int m = 0; m < 16; ++m) {
            const int id = kTerrainOverlayFirst + int(oi) * 16 + m;
            PutExtruded(sheet, OverlayTile(overlays[oi], m, 100 + int(oi)), id);
            classes[size_t(id)] = overlays[oi].name;
        }
    if (!SavePng(sheet, folder / "terrain.png")) return false;
    out = sheet;

    // The game's sheet: frame "<id>" is the tile without its extruded rim.
    std::ofstream json(folder / "terrain.sheet.json");
    json << "{\n  \"image\": \"terrain.png\",\n  \"size\": [" << sheet.width << ", " << sheet.height
         << "],\n  \"pixelsPerUnit\": " << kTile << ",\n  \"frames\": {\n";
    for (int id = 0; id < count; ++id)
        json << "    \"" << id << "\": {\"rect\": [" << kPad + (id % kColumns) * cell << ", "
             << kPad + (id / kColumns) * cell << ", " << kTile << ", " << kTile << "], \"pivot\": [0.5, 0.5]}"
             << (id + 1 < count ? ",\n" : "\n");
    json << "  }\n}\n";
    if (!json) return false;

    // Tiled's tileset: each tile's class names its ground, each overlay is a corner Wang set.
    std::ofstream tsj(folder / "terrain.tsj");
    tsj << "{\n \"type\": \"tileset\", \"version\": \"1.8\", \"tiledversion\": \"1.8.2\", \"name\": "
           "\"terrain\",\n"
        << " \"image\": \"terrain.png\", \"imagewidth\": " << sheet.width
        << ", \"imageheight\": " << sheet.height << ",\n \"tilewidth\": " << kTile
        << ", \"tileheight\": " << kTile << ", \"margin\": " << kPad << ", \"spacing\": " << 2 * kPad
        << ", \"columns\": " << kColumns << ", \"tilecount\": " << count << ",\n \"tiles\": [\n";
    for (int id = 0; id < count; ++id)
        tsj << "  {\"id\": " << id << ", \"type\": \"" << classes[size_t(id)] << "\"}"
            << (id + 1 < count ? ",\n" : "\n");
    tsj << " ],\n \"wangsets\": [\n";
    for (size_t oi = 0; oi < overlays.size(); ++oi) {
        const int first = kTerrainOverlayFirst + int(oi) * 16;
        tsj << "  {\"name\": \"" << overlays[oi].name << "\", \"type\": \"corner\", \"tile\": " << first + 15
            << ",\n   \"colors\": [{\"name\": \"" << overlays[oi].name << "\", \"color\": \""
            << Hex6(overlays[oi].colour) << "\", \"probability\": 1, \"tile\": " << first + 15
            << "}],\n   \"wangtiles\": [\n";
        for (int m = 1; m < 16; ++m) {
            // Tiled's wang id: top, top right, right, bottom right, bottom, bottom left, left, top left.
            tsj << "    {\"tileid\": " << first + m << ", \"wangid\": [0, " << ((m >> 1) & 1) << ", 0, "
                << ((m >> 2) & 1) << ", 0, " << ((m >> 3) & 1) << ", 0, " << (m & 1) << "]}"
                << (m < 15 ? ",\n" : "\n");
        }
        tsj << "   ]}" << (oi + 1 < overlays.size() ? ",\n" : "\n");
    }
    tsj << " ]\n}\n";
    return bool(tsj);
}

} // namespace artgen
