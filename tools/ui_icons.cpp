// The icon sheet of rich text ("<sprite=N>": 0 gold, 1 spare, 2 points, 3 ability points)
// and the plain UI art (panel, button, toggle, check mark, slider knob, disc) into
// generated/ui/. Light parts are near white so that an image's colour tints them.
#include <cmath>
#include <vector>

#include "canvas.hpp"
#include "generator.hpp"
#include "sprite_sheet.hpp"

namespace artgen {
namespace {

constexpr float kPi = 3.14159265f;
// The icon drawings use literal coordinates laid out for 64 pixels, with 32 as the middle, so
// changing this value alone moves the canvas edges and does not scale the art.
constexpr int kIcon = 64;

// Walks the outline in 2 * points equal steps, alternating the two radii. y grows downwards, so
// the start angle of -kPi / 2 puts an outer tip straight up; five points give ten vertices 36
// degrees apart.
std::vector<Vec2> Star(float cx, float cy, float outer, float inner, int points) {
    std::vector<Vec2> pts;
    for (int i = 0; i < points * 2; ++i) {
        const float r = i % 2 == 0 ? outer : inner;
        const float a = -kPi / 2 + float(i) * kPi / float(points);
        pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return pts;
}

// `turn` is the angle of the first vertex in radians. Six sides turned by kPi / 6 put corners at
// 30, 90, 150 degrees and so on, so the hexagon stands on a corner with upright sides.
std::vector<Vec2> RegularPolygon(float cx, float cy, float r, int sides, float turn) {
    std::vector<Vec2> pts;
    for (int i = 0; i < sides; ++i) {
        const float a = turn + float(i) * 2 * kPi / float(sides);
        pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return pts;
}

Image GoldCoin() {
    Image img(kIcon, kIcon);
    Canvas c(img);
    c.FillCircle(32, 32, 29, Rgba::Hex(0xA8690F));
    // The highlight is centred 3 left and 4 above the disc's centre, which leaves the dark rim
    // widest at the lower right.
    c.RadialGradient(29, 28, 26.5f, Rgba::Hex(0xFFE58A), Rgba::Hex(0xE2A325));
    c.StrokeCircle(32, 32, 20, 2.5f, Rgba::Hex(0xB87A14));
    c.FillPolygon(Star(32, 33, 12, 5, 5), Rgba::Hex(0xB87A14));
    c.FillEllipse(23, 20, 8, 4.5f, Rgba::Hex(0xFFFFFF, 0.35f));
    return img;
}

Image SpareGem() {
    Image img(kIcon, kIcon);
    Canvas c(img);
    const auto outer = RegularPolygon(32, 32, 28, 6, kPi / 6);
    c.FillPolygon(outer, Rgba::Hex(0x8E99A6));
    c.FillPolygon(RegularPolygon(32, 32, 17, 6, kPi / 6), Rgba::Hex(0xD7DEE6));
    // Lightens one of the six facets: the top corner is 32 - 28 = 4, and the next is 32 + 28 *
    // cos(30°), about 56.2, across and 18 down. These literals must follow any change to the
    // hexagon's radius.
    c.FillPolygon({{32, 4}, {56.2f, 18}, {32, 32}}, Rgba::Hex(0xFFFFFF, 0.35f));
    c.StrokePolygon(outer, 2.5f, Rgba::Hex(0x4E5966));
    return img;
}

Image PointsStar() {
    Image img(kIcon, kIcon);
    Canvas c(img);
    // The centre is at 34 because a five-pointed star reaches less far down than up: it spans
    // about 4 to 58 here.
    const auto star = Star(32, 34, 30, 13, 5);
    c.FillPolygon(star, Rgba::Hex(0x2F7DE1));
    c.FillPolygon(Star(32, 34, 17, 7.5f, 5), Rgba::Hex(0x79B8FF));
    c.StrokePolygon(star, 2.5f, Rgba::Hex(0x17457F));
    return img;
}

Image AbilityBolt() {
    Image img(kIcon, kIcon);
    Canvas c(img);
    c.FillCircle(32, 32, 29, Rgba::Hex(0x4B1F99));
    c.RadialGradient(29, 27, 26.5f, Rgba::Hex(0xB07CFF), Rgba::Hex(0x7340D8));
    const std::vector<Vec2> bolt = {{36, 9}, {18, 36}, {30, 36}, {26, 56}, {46, 27}, {34, 27}, {40, 9}};
    c.FillPolygon(bolt, Rgba::Hex(0xFFE45C));
    c.StrokePolygon(bolt, 2, Rgba::Hex(0x8A5A00));
    return img;
}

// A rounded box with a border: the 9-slice art of panels and buttons (one flat fill, so
// that stretching the centre shows no seams).
Image Box(int size, float radius, float border, Rgba edge, Rgba fill) {
    Image img(size, size);
    Canvas c(img);
    const float s = float(size);
    c.FillRoundedRect(0, 0, s, s, radius, edge);
    // Taking the border off the radius keeps both corner arcs concentric, so the edge stays evenly
    // wide; a panel's 16 becomes 13. `border` must stay below `radius`.
    c.FillRoundedRect(border, border, s - 2 * border, s - 2 * border, radius - border, fill);
    return img;
}

Image Check() {
    Image img(48, 48);
    Canvas c(img);
    c.Line({10, 25}, {20, 35}, 7, Rgba::Hex(0xFFFFFF));
    c.Line({20, 35}, {38, 13}, 7, Rgba::Hex(0xFFFFFF));
    return img;
}

Image Knob() {
    Image img(48, 48);
    Canvas c(img);
    c.FillCircle(24, 24, 21, Rgba::Hex(0x6B7689));
    c.RadialGradient(22, 21, 18.5f, Rgba::Hex(0xFFFFFF), Rgba::Hex(0xD9DEE6));
    return img;
}

Image Disc() {
    Image img(128, 128);
    Canvas c(img);
    c.FillCircle(64, 64, 62, Rgba::Hex(0xFFFFFF));
    return img;
}

bool Generate(const std::filesystem::path& out) {
    SpriteSheet icons;
    // The names are the indices used by the text tags, so they must keep matching.
    icons.Add("0", GoldCoin());
    icons.Add("1", SpareGem());
    icons.Add("2", PointsStar());
    icons.Add("3", AbilityBolt());
    bool ok = icons.Save(out, "ui/icons");
    // The save stands left of `&& ok` so that it still runs after an earlier failure, while the
    // failure is kept in the result.
    ok = SavePng(Box(64, 16, 3, Rgba::Hex(0x61739A), Rgba::Hex(0x1F2636, 0.96f)), out / "ui/panel.png") && ok;
    ok = SavePng(Box(64, 14, 3, Rgba::Hex(0xB9C1CE), Rgba::Hex(0xFFFFFF)), out / "ui/button.png") && ok;
    ok = SavePng(Box(48, 10, 3, Rgba::Hex(0xFFFFFF), Rgba::Hex(0x2A3142)), out / "ui/toggle_box.png") && ok;
    ok = SavePng(Check(), out / "ui/check.png") && ok;
    ok = SavePng(Knob(), out / "ui/knob.png") && ok;
    ok = SavePng(Disc(), out / "ui/disc.png") && ok;
    return ok;
}

} // namespace
} // namespace artgen

RG_GENERATOR("ui", artgen::Generate);
