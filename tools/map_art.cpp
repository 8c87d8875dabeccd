// The art and sound that the level maps bring: the terrain and decoration tilesets
// (maps/tilesets/, read by Tiled and by the game), each level's music, and the picture of
// each level's button in the menu's level list, drawn from the level's own map (its ground,
// its decorations, its path and its portal) so the button shows the place it opens.
#include <cmath>
#include <fstream>
#include <map>

#include <nlohmann/json.hpp>

#include "canvas.hpp"
#include "map_tiles.hpp"
#include "synth.hpp"

namespace artgen {
namespace {
namespace fs = std::filesystem;
using nlohmann::json;

// ---------------------------------------------------------------- music

// One loop of a level's music: a bass line and a melody on a scale, each level in a key,
// tempo and voice of its own.
struct Tune {
    // The melody is played an octave above this and the bass an octave below, so 220 puts step 0
    // at 440 Hz in the lead and at 110 Hz in the bass.
    float root; // Hz
    float beat; // seconds per beat
    Wave lead;
    // The number of entries, rests included, sets the length of the loop: 32 steps at 0.25 seconds
    // a beat last 8 seconds.
    std::vector<int> melody; // scale steps, -1 rests
    std::vector<int> bass;   // one a bar of four beats
};

// Turns a scale step into a frequency: each seven steps add an octave and the rest picks a
// semitone offset from the minor scale. Step 9 is octave 1, degree 2, so 15 semitones above the
// root. The step must not be negative, as it would index before the table, so callers drop rests
// first.
float Step(float root, int step) {
    static const int minor[] = {0, 2, 3, 5, 7, 8, 10};
    const int octave = step / 7, degree = step % 7;
    return root * std::pow(2.0f, float(octave * 12 + minor[degree]) / 12.0f);
}

// Mixes the whole loop at kSampleRate, then thins it to the 16000 samples a second that MapArt
// names when it saves the result. Both figures must change together or the pitch and tempo shift.
std::vector<float> Music(const Tune& tune) {
    const float length = tune.beat * float(tune.melody.size());
    Sound s(length);
    Envelope pluck{0.01f, 0.15f, 0.4f, 0.12f};
    // A rest sounds nothing but still uses up its beat, because the start time comes from the
    // index. Notes last 0.9 of a beat, which leaves a small gap between repeated pitches.
    for (size_t i = 0; i < tune.melody.size(); ++i)
        if (tune.melody[i] >= 0)
            s.Tone(tune.beat * float(i), tune.beat * 0.9f, Step(tune.root * 2, tune.melody[i]), 0.35f,
                   tune.lead, pluck);
    Envelope pad{0.05f, 0.3f, 0.7f, 0.3f};
    for (size_t bar = 0; bar < tune.bass.size(); ++bar) {
        const float start = tune.beat * 4 * float(bar);
        s.Tone(start, tune.beat * 3.8f, Step(tune.root / 2, tune.bass[bar]), 0.4f, Wave::Triangle, pad);
        // A short noise tick on each beat, louder on the first and third. The last argument
        // differs from tick to tick: bar 1, beat 2 passes 7.
        for (int b = 0; b < 4; ++b)
            s.Noise(start + tune.beat * float(b), 0.05f, b % 2 ? 0.08f : 0.14f, {0.001f, 0.04f, 0, 0.01f},
                    3000, unsigned(bar * 4 + size_t(b) + 1));
    }
    s.Normalise(0.6f);
    // 16 kHz is enough for these voices and keeps ten loops small in the browser's download.
    std::vector<float> out(s.samples.size() * 16000 / size_t(kSampleRate));
    // Takes the nearest earlier sample, multiplying before dividing so the rates need not divide
    // evenly. As the output length is rounded down, the index stays below the source size.
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = s.samples[i * size_t(kSampleRate) / 16000];
    return out;
}

// The key is the level number and ends up in the file name, music_2.wav for the first entry. Level
// 1 has no entry, so no loop is written for it. Steps above 6 run into the next octave.
std::map<int, Tune> Tunes() {
    return {
        {2,
         {196,
          0.25f,
          Wave::Triangle,
          {0, 2, 4, 2, 5, 4, 2, -1, 0, 2, 4, 7, 6, 4,  2, -1,
           4, 5, 7, 5, 4, 2, 0, -1, 2, 4, 2, 1, 0, -1, 0, -1},
          {0, 5, 3, 4}}},
        {3,
         {174,
          0.28f,
          Wave::Square,
          {0, -1, 3, 2, 0, -1, 4, 3, 2, -1, 0, 1,  2, -1, -1, -1,
           0, -1, 3, 4, 5, -1, 4, 3, 2, 0,  1, -1, 0, -1, -1, -1},
          {0, 3, 5, 4}}},
        {4,
         {220,
          0.2f,
          Wave::Triangle,
          {0, 2, 4, 5, 4, 2, 4, -1, 5, 4, 2, 0, 2, -1, 0, -1,
           0, 2, 4, 5, 7, 5, 4, 2,  4, 2, 1, 2, 0, -1, 0, -1},
          {0, 5, 3, 6}}},
        {5,
         {207,
          0.3f,
          Wave::Saw,
          {0, 1, 4, 1, 0, -1, 4, 5,  4, 1, 0, -1, 1,  0,  -1, -1,
           4, 5, 7, 5, 4, 1,  0, -1, 1, 4, 1, 0,  -1, -1, 0,  -1},
          {0, 0, 5, 4}}},
        {6,
         {164,
          0.32f,
          Wave::Sine,
          {0, -1, 2, -1, 3, 2, 0, -1, 5, -1, 4, -1, 3, 2,  3, -1,
           0, -1, 2, -1, 3, 5, 7, -1, 6, 5,  4, 3,  2, -1, 0, -1},
          {0, 2, 5, 4}}},
        {7,
         {247,
          0.26f,
          Wave::Sine,
          {7, 6, 4, 2, 4, -1, 2, 0,  2, 4, 6, 4, 2, -1, -1, -1,
           7, 9, 7, 6, 4, 2,  4, -1, 2, 0, 1, 2, 0, -1, -1, -1},
          {0, 5, 3, 4}}},
        {8,
         {185,
          0.24f,
          Wave::Square,
          {0, 4, 7, 4, 1, 5, 8, 5, 0, 4, 7, 4, 6, 4, 2, -1, 0, 4, 7, 9, 8, 7, 5, 4, 3, 2, 1, 2, 0, -1, 0, -1},
          {0, 1, 5, 4}}},
        {9,
         {155,
          0.22f,
          Wave::Saw,
          {0, 0, 3, 0, 4, 3, 0, -1, 0, 0, 3, 0, 5, 4,  3, -1,
           7, 7, 5, 4, 3, 4, 5, -1, 4, 3, 1, 2, 0, -1, 0, -1},
          {0, 0, 5, 6}}},
        {10,
         {196,
          0.21f,
          Wave::Square,
          {0, 2, 4,  7, 9, 7, 4, 2, 4, 5, 7, 9, 11, 9, 7, -1,
           7, 9, 11, 9, 7, 5, 4, 2, 4, 2, 1, 2, 0,  4, 7, -1},
          {0, 5, 3, 4}}},
    };
}

// ---------------------------------------------------------------- level button pictures

// A picture of a map: its tile layers and decorations shrunk to the button, with the path's
// links and the portal drawn over so the way the enemies walk reads at a glance.
struct MapPicture {
    // Both members are references, so the tileset image and the decoration list must outlive the
    // picture.
    const Image& terrain;
    const std::vector<Decoration>& decor;

    // Paints the layers in the order the map lists them, so later ones cover earlier ones, then
    // the path, and last fits the result to the button.
    Image Draw(const json& map) const {
        const int cols = map.value("width", 0), rows = map.value("height", 0);
        const int tw = map.value("tilewidth", kTerrainTilePixels);
        const int scale = 4; // map pixels per picture pixel
        // At four map pixels to one, 20 tiles of 64 pixels become 320 pixels. The lower bound of 1
        // keeps the image from being empty when the map gives no size.
        Image img(std::max(1, cols * tw / scale), std::max(1, rows * tw / scale));
        Canvas c(img);
        // With no decoration tileset this huge start value makes each object's id negative, so
        // none is drawn, and leaves the terrain range open at the top.
        int terrainFirst = 1, decorFirst = 1 << 30;
        for (const json& ts : map.value("tilesets", json::array())) {
            const std::string source = ts.value("source", "");
            if (source.find("terrain") != std::string::npos) terrainFirst = ts.value("firstgid", 1);
            if (source.find("decor") != std::string::npos) decorFirst = ts.value("firstgid", 1);
        }
        // Tiles in the terrain image have a border of 2 pixels on each side, hence 4 more per cell
        // and the 2 added to the source position below.
        const int cell = kTerrainTilePixels + 4;
        for (const json& layer : map.value("layers", json::array())) {
            if (layer.value("type", "") == "tilelayer") {
                const json& data = layer["data"];
                for (int i = 0; i < int(data.size()); ++i) {
                    // Tiled stores 0 for an empty cell, which turns negative here and is skipped.
                    const int id = data[size_t(i)].get<int>() - terrainFirst;
                    // The terrain range ends where the decorations begin, so the map must list the
                    // terrain tileset before the decoration one.
                    if (id < 0 || id >= decorFirst - terrainFirst) continue;
                    // The tileset is 16 tiles wide: id 18 lies in column 2 of row 1.
                    const int sx = 2 + (id % 16) * cell, sy = 2 + (id / 16) * cell;
                    const int dx = (i % cols) * tw / scale, dy = (i / cols) * tw / scale;
                    // Point sampling: one source pixel stands for each block of 4 by 4, and the
                    // added 1 moves the sample off the block's edge towards its middle.
                    for (int y = 0; y < tw / scale; ++y)
                        for (int x = 0; x < tw / scale; ++x)
                            c.Blend(dx + x, dy + y, Pixel(terrain, sx + x * scale + 1, sy + y * scale + 1));
                }
            } else if (layer.value("type", "") == "objectgroup") {
                for (const json& o : layer.value("objects", json::array())) {
                    // The id is an index into the list from Decorations(), which numbers its tiles
                    // in the same order. Objects without a gid, such as path nodes, come out
                    // negative and are skipped.
                    const int id = o.value("gid", 0) - decorFirst;
                    if (id < 0 || id >= int(decor.size())) continue;
                    const Image& pic = decor[size_t(id)].image;
                    // Tiled anchors a tile object at its bottom left corner, so y is the foot.
                    // With y 640 and height 160 the picture spans rows 120 to 160 here.
                    const float x0 = o.value("x", 0.0f) / float(scale),
                                y1 = o.value("y", 0.0f) / float(scale);
                    const float w = o.value("width", 0.0f) / float(scale),
                                h = o.value("height", 0.0f) / float(scale);
                    // Stretches the picture to the size it was given in the map. A size under one
                    // pixel runs no iterations, so the divisions by w and h never meet zero.
                    for (int y = 0; y < int(h); ++y)
                        for (int x = 0; x < int(w); ++x)
                            c.Blend(int(x0) + x, int(y1 - h) + y,
                                    Pixel(pic, int(float(x) / w * float(pic.width)),
                                          int(float(y) / h * float(pic.height))));
                }
            }
        }
        // Comes after all layers so that no tree hides the route, and before Fit, so the line
        // width and circle sizes are in pixels of the shrunken map.
        DrawPath(c, map, scale);
        return Fit(img, 320, 180);
    }

    // Unpacks 0xAARRGGBB into floats from 0 to 1. Coordinates outside the image are clamped and
    // repeat its edge, which lets callers sample slightly past it. The image needs at least one
    // pixel each way.
    static Rgba Pixel(const Image& img, int x, int y) {
        const uint32_t p = img.Get(std::clamp(x, 0, img.width - 1), std::clamp(y, 0, img.height - 1));
        return {float((p >> 16) & 255) / 255, float((p >> 8) & 255) / 255, float(p & 255) / 255,
                float(p >> 24) / 255};
    }

    // Gathers the nodes and links of all layers first and draws afterwards, because a node may
    // point to one that appears later in the map.
    static void DrawPath(Canvas& c, const json& map, int scale) {
        std::map<int, Vec2> at;
        std::map<int, int> next;
        std::vector<Vec2> portals;
        for (const json& layer : map.value("layers", json::array()))
            for (const json& o : layer.value("objects", json::array())) {
                const Vec2 p{o.value("x", 0.0f) + o.value("width", 0.0f) / 2,
                             o.value("y", 0.0f) + o.value("height", 0.0f) / 2};
                // Tiled has used both keys for an object's class, so either is accepted.
                const std::string type = o.value("type", o.value("class", ""));
                bool hidden = false;
                // The name is tested first because reading a value that is not a boolean this way
                // would throw, and other properties hold numbers or text.
                for (const json& prop : o.value("properties", json::array()))
                    hidden =
                        hidden || (prop.value("name", "") == "hidden" && prop.value("value", false) == true);
                if (type == "Node" && !hidden) {
                    at[o["id"].get<int>()] = p;
                    for (const json& prop : o.value("properties", json::array()))
                        if (prop.value("name", "") == "next" && prop["value"].is_number_integer())
                            next[o["id"].get<int>()] = prop["value"].get<int>();
                }
                if (type == "Portal") portals.push_back(p);
            }
        const float s = float(scale);
        // A link to a hidden or absent node is dropped. The start needs no test, since a link is
        // recorded only together with its node.
        for (auto [from, to] : next)
            if (at.count(to))
                c.Line({at[from].x / s, at[from].y / s}, {at[to].x / s, at[to].y / s}, 5,
                       Rgba::Hex(0xF2E2B0, 0.85f));
        // Portals go over the path's end, the small light disc on the large dark one leaving a
        // ring.
        for (const Vec2& p : portals) {
            c.FillCircle(p.x / s, p.y / s, 14, Rgba::Hex(0x8A4DFF));
            c.FillCircle(p.x / s, p.y / s, 8, Rgba::Hex(0xE4D2FF));
        }
    }

    // Scales to cover w x h, cropping the middle, by box filtering.
    static Image Fit(const Image& src, int w, int h) {
        // The larger of the two ratios fills both sides, and the overflow is cut equally from
        // opposite edges. A 320 by 240 source keeps scale 1 and loses 30 rows at the top and 30 at
        // the bottom.
        Image out(w, h);
        const float k = std::max(float(w) / float(src.width), float(h) / float(src.height));
        const float ox = (float(src.width) * k - float(w)) / 2, oy = (float(src.height) * k - float(h)) / 2;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                float r = 0, g = 0, b = 0, a = 0;
                int n = 0;
                for (float sy = 0.25f; sy < 1; sy += 0.5f)
                    for (float sx = 0.25f; sx < 1; sx += 0.5f) {
                        const Rgba p =
                            Pixel(src, int((float(x) + sx + ox) / k), int((float(y) + sy + oy) / k));
                        // Colours are weighted by alpha so clear pixels do not darken the edges.
                        // One opaque red sample among three clear ones gives full red at a quarter
                        // alpha, 0x40FF0000.
                        r += p.r * p.a, g += p.g * p.a, b += p.b * p.a, a += p.a;
                        ++n;
                    }
                auto ch = [](float v) { return uint32_t(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); };
                const float na = a / float(n);
                // Dividing by the summed alpha undoes the weighting. A pixel with no coverage is
                // written as 0, which avoids dividing by zero.
                out.Set(x, y, ch(na) << 24 | (a > 0 ? ch(r / a) << 16 | ch(g / a) << 8 | ch(b / a) : 0));
            }
        return out;
    }
};

// Needs the terrain image already filled in by TerrainTileset. A map that cannot be parsed or a
// picture that cannot be saved makes the result false, but the remaining levels are still drawn.
bool LevelButtons(const fs::path& out, const Image& terrain) {
    const fs::path maps = fs::path(RIFTGUARD_MAPS_DIR);
    const std::vector<Decoration> decor = Decorations();
    MapPicture picture{terrain, decor};
    bool ok = true;
    for (int level = 1; level <= 10; ++level) {
        std::ifstream in(maps / ("level_" + std::to_string(level) + ".tmj"));
        if (!in) continue; // a level without a map yet has no picture of its own
        // The false turns parse exceptions off, so a broken file arrives as a discarded value that
        // the next test catches.
        json map = json::parse(in, nullptr, false);
        if (map.is_discarded()) {
            std::fprintf(stderr, "level_%d.tmj: not JSON\n", level);
            ok = false;
            continue;
        }
        // The save stands left of the && so that it still runs after an earlier failure.
        ok = SavePng(picture.Draw(map),
                     out / "sprites" / "levels" / ("level_" + std::to_string(level) + ".png")) &&
             ok;
    }
    return ok;
}

// The order matters: the folders must exist before the tilesets are written, and TerrainTileset
// fills the image that the buttons sample. Music is written even if a tileset failed, but the
// buttons are then left out.
bool MapArt(const fs::path& out) {
    const fs::path tilesets = out / "maps" / "tilesets";
    std::error_code ec;
    // Passing ec keeps a failure from throwing; it shows up later, when the files cannot be
    // written.
    fs::create_directories(tilesets / "decor", ec);
    Image terrain(1, 1);
    bool ok = TerrainTileset(tilesets, terrain) && DecorTileset(tilesets);
    for (const auto& [level, tune] : Tunes())
        ok = SaveWav(Music(tune), 16000,
                     out / "sounds" / "levels" / ("music_" + std::to_string(level) + ".wav")) &&
             ok;
    return ok && LevelButtons(out, terrain);
}

} // namespace
} // namespace artgen

RG_GENERATOR("maps", artgen::MapArt);
