// Art of the power-ups in "sprites/powerups/": the box sheet (a banded crate with a glowing
// emblem: an idle shimmer loop and the opening frames; its health and time bars), the kinds
// sheet (the icon of each kind, the button's look for each kind and for no power-up) and the
// two rings of the slow-time overlay. Sections: colours · the box · bars · icons · buttons ·
// the slow-time rings · the generator. Each kind has one colour everywhere, so the icon that
// flies out of a box reads as the button it lands on: orange fire rate, blue slow time, green
// wall healing, gold free ammunition.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "canvas.hpp"
#include "generator.hpp"
#include "sprite_sheet.hpp"

namespace artgen {
namespace {

constexpr float kPi = 3.14159265f;

// ---------------------------------------------------------------- colours

struct Kind {
    const char* name; // the PopupType's name
    Rgba colour;
};
const Kind kKinds[] = {
    {"AttackRate", Rgba::Hex(0xFF7A2A)},
    {"TimeSlowsDown", Rgba::Hex(0x3FA8FF)},
    {"HealWalls", Rgba::Hex(0x4FD86A)},
    {"InfinityAmmo", Rgba::Hex(0xFFC93C)},
};
const Rgba kWood = Rgba::Hex(0x8A5A32), kBand = Rgba::Hex(0x4A4A58), kInk = Rgba::Hex(0x1A1420);

// ---------------------------------------------------------------- the box

// Box frames are 96 x 128 design pixels: the crate stands in the lower 96, the lid and the
// light of the opening rise into the 32 above.
constexpr float kRoom = 32;

// The crate's body with its emblem glowing by `glow` (0..1); `top` lowers its upper edge (the
// lid is off).
void Crate(Canvas& c, float glow, float top) {
    const float o = kRoom;
    c.FillEllipse(48, o + 90, 40, 6, Rgba::Hex(0x000000, 0.35f)); // shadow
    c.FillRoundedRect(8, o + top + 10, 80, 78 - top, 6, kWood.Shade(-0.25f));
    c.FillRoundedRect(11, o + top + 13, 74, 69 - top, 4, kWood);
    for (float y = top + 26; y < 80; y += 14) // planks
        c.Line({13, o + y}, {83, o + y}, 1.5f, kWood.Shade(-0.35f));
    c.FillRect(8, o + top + 10, 80, 7, kBand); // top band
    c.FillRect(8, o + 74, 80, 7, kBand);       // bottom band
    c.FillRect(20, o + top + 10, 7, 71 - top, kBand.Shade(0.1f));
    c.FillRect(69, o + top + 10, 7, 71 - top, kBand.Shade(0.1f));
    // The emblem: a star that pulses in its own light.
    const float cy = o + (top + 10 + 81) * 0.5f;
    c.RadialGradient(48, cy, 24, Rgba::Hex(0xFFF2B0, 0.35f + 0.5f * glow), Rgba::Hex(0xFFF2B0, 0));
    std::vector<Vec2> star;
    for (int k = 0; k < 10; ++k) {
        const float a = -kPi / 2 + float(k) * kPi / 5;
        const float r = k % 2 == 0 ? 14.0f : 6.0f;
        star.push_back({48 + std::cos(a) * r, cy + std::sin(a) * r});
    }
    c.FillPolygon(star, Rgba::Hex(0xFFE066).Shade(0.3f * glow));
    c.StrokePolygon(star, 1.5f, kInk.WithAlpha(0.7f));
}

Image BoxIdle(int frame) {
    Image img(96, 128);
    Canvas c(img);
    Crate(c, 0.5f + 0.5f * std::sin(float(frame) * kPi / 2), 0);
    return img;
}

// The lid lifts and turns away while light pours out of the open crate; `t` 0..1.
Image BoxOpen(float t) {
    Image img(96, 128);
    Canvas c(img);
    const float o = kRoom;
    Crate(c, 1 - t, 8);
    // A fan of light out of the opening.
    c.FillPolygon({{18, o + 20}, {78, o + 20}, {96, 0}, {0, 0}}, Rgba::Hex(0xFFF6C8, 0.55f * (1 - 0.7f * t)));
    c.RadialGradient(48, o + 20, 22 + 30 * t, Rgba::Hex(0xFFFFFF, 0.9f * (1 - 0.6f * t)),
                     Rgba::Hex(0xFFF6C8, 0));
    // The lid: a band tilting up and off to the right.
    const float angle = -0.9f * t, cx = 48 + 24 * t, cy = o + 14 - 36 * t;
    std::vector<Vec2> lid;
    for (Vec2 p : {Vec2{-42, -5}, Vec2{42, -5}, Vec2{42, 5}, Vec2{-42, 5}})
        lid.push_back({cx + p.x * std::cos(angle) - p.y * std::sin(angle),
                       cy + p.x * std::sin(angle) + p.y * std::cos(angle)});
    c.FillPolygon(lid, kBand.WithAlpha(1 - 0.7f * t));
    for (int k = 0; k < 6; ++k) { // sparks
        const float a = -kPi / 2 + (float(k) - 2.5f) * 0.45f;
        const float d = 10 + 30 * t;
        c.FillCircle(48 + std::cos(a) * d, o + 18 + std::sin(a) * d, 3 * (1 - t) + 1,
                     Rgba::Hex(0xFFFFFF, 1 - t));
    }
    return img;
}

// ---------------------------------------------------------------- bars

Image Bar(Rgba fill, bool back) {
    Image img(64, 8);
    Canvas c(img);
    if (back) {
        c.FillRect(0, 0, 64, 8, kInk.WithAlpha(0.9f));
        c.FillRect(1, 1, 62, 6, Rgba::Hex(0x3A3444));
    } else {
        c.FillRect(0, 0, 64, 8, fill);
        c.FillRect(0, 0, 64, 2, fill.Shade(0.35f));
    }
    return img;
}

// ---------------------------------------------------------------- icons

// Two bullets with speed streaks: more shots a second.
void AttackRateGlyph(Canvas& c, Rgba col) {
    for (int k = 0; k < 2; ++k) {
        const float y = 22 + float(k) * 22;
        c.FillRoundedRect(30, y, 22, 12, 6, Rgba::Hex(0xFFF2D0));
        c.FillRect(24, y, 12, 12, col.Shade(0.2f));
        for (int s = 0; s < 3; ++s)
            c.Line({6 + float(s) * 5, y + 3 + float(s) * 3}, {20 + float(s) * 2, y + 3 + float(s) * 3}, 2,
                   Rgba::Hex(0xFFFFFF, 0.8f));
    }
}

// An hourglass: time runs slow.
void TimeGlyph(Canvas& c, Rgba col) {
    c.FillRect(18, 10, 28, 5, Rgba::Hex(0xFFFFFF));
    c.FillRect(18, 49, 28, 5, Rgba::Hex(0xFFFFFF));
    c.FillPolygon({{21, 15}, {43, 15}, {33, 32}, {43, 49}, {21, 49}, {31, 32}}, col.Shade(-0.3f));
    c.FillPolygon({{25, 18}, {39, 18}, {32, 29}}, Rgba::Hex(0xDFF6FF));
    c.FillPolygon({{32, 38}, {40, 47}, {24, 47}}, Rgba::Hex(0xDFF6FF));
}

// Bricks with a cross: walls heal.
void HealGlyph(Canvas& c, Rgba col) {
    for (int row = 0; row < 3; ++row)
        for (int k = 0; k < 3; ++k) {
            const float x = 8 + float(k) * 17 - (row % 2 == 0 ? 0 : 8);
            c.FillRect(std::max(8.0f, x), 34 + float(row) * 8, 15, 6, Rgba::Hex(0xB8643A));
        }
    c.FillRect(26, 6, 12, 32, Rgba::Hex(0xFFFFFF));
    c.FillRect(16, 16, 32, 12, Rgba::Hex(0xFFFFFF));
    c.FillRect(28, 8, 8, 28, col);
    c.FillRect(18, 18, 28, 8, col);
}

// The infinity sign over a coin: shots cost nothing.
void AmmoGlyph(Canvas& c, Rgba col) {
    c.FillCircle(32, 32, 22, col.Shade(-0.2f));
    c.FillCircle(32, 31, 19, col);
    for (int side = -1; side <= 1; side += 2)
        c.StrokeCircle(32 + float(side) * 8, 31, 7, 3.5f, Rgba::Hex(0x5A3A10));
}

void Glyph(Canvas& c, int kind) {
    const Rgba col = kKinds[kind].colour;
    switch (kind) {
    case 0:
        AttackRateGlyph(c, col);
        break;
    case 1:
        TimeGlyph(c, col);
        break;
    case 2:
        HealGlyph(c, col);
        break;
    default:
        AmmoGlyph(c, col);
        break;
    }
}

// The icon that flies from an opened box: the glyph on a glowing disc of the kind's colour.
Image Icon(int kind) {
    Image img(64, 64);
    Canvas c(img);
    c.RadialGradient(32, 32, 31, kKinds[kind].colour.WithAlpha(0.9f), kKinds[kind].colour.WithAlpha(0));
    c.FillCircle(32, 32, 24, kInk.WithAlpha(0.75f));
    Glyph(c, kind);
    return img;
}

// ---------------------------------------------------------------- buttons

// Lays `src` over the canvas with its top left corner at (x, y).
void Stamp(Canvas& c, const Image& src, int x, int y) {
    for (int sy = 0; sy < src.height; ++sy)
        for (int sx = 0; sx < src.width; ++sx) {
            const uint32_t p = src.Get(sx, sy);
            const float a = float(p >> 24) / 255.0f;
            if (a > 0) c.Blend(x + sx, y + sy, Rgba::Hex(p & 0xFFFFFF, a));
        }
}

// The round power-up button, 128 x 128: a dark disc in a ring of the kind's colour with the
// glyph large inside; without a kind, a dim ring around a faint crate outline.
Image Button(int kind) {
    Image img(128, 128);
    Canvas c(img);
    const bool empty = kind < 0;
    const Rgba ring = empty ? Rgba::Hex(0x8A8A94) : kKinds[kind].colour;
    c.FillCircle(64, 64, 62, kInk.WithAlpha(empty ? 0.55f : 0.85f));
    c.StrokeCircle(64, 64, 57, 7, ring.WithAlpha(empty ? 0.6f : 1));
    if (empty) {
        c.StrokePolygon({{40, 44}, {88, 44}, {88, 86}, {40, 86}}, 4, ring.WithAlpha(0.5f));
        c.Line({40, 56}, {88, 56}, 3, ring.WithAlpha(0.5f));
        return img;
    }
    c.RadialGradient(64, 64, 52, ring.WithAlpha(0.35f), ring.WithAlpha(0));
    Image glyph(80, 80);
    Canvas big(glyph, 80.0f / 64); // the 64-pixel glyph, larger, in the middle
    Glyph(big, kind);
    Stamp(c, glyph, 24, 24);
    return img;
}

// ---------------------------------------------------------------- the slow-time rings

// The outer ring: a thin clock face with twelve ticks, 512 pixels across.
Image OuterRing() {
    Image img(512, 512);
    Canvas c(img);
    const Rgba blue = kKinds[1].colour;
    c.StrokeCircle(256, 256, 246, 10, blue.WithAlpha(0.75f));
    c.StrokeCircle(256, 256, 232, 3, Rgba::Hex(0xDFF6FF, 0.6f));
    for (int k = 0; k < 12; ++k) {
        const float a = float(k) * kPi / 6;
        const float r0 = k % 3 == 0 ? 196.0f : 212.0f;
        c.Line({256 + std::cos(a) * r0, 256 + std::sin(a) * r0},
               {256 + std::cos(a) * 230, 256 + std::sin(a) * 230}, k % 3 == 0 ? 8.0f : 4.0f,
               Rgba::Hex(0xDFF6FF, 0.7f));
    }
    return img;
}

// The inner ring: a faint blue disc with a bright rim; it grows to fill the outer ring as
// the power-up's time runs.
Image InnerRing() {
    Image img(512, 512);
    Canvas c(img);
    const Rgba blue = kKinds[1].colour;
    c.RadialGradient(256, 256, 230, blue.WithAlpha(0.05f), blue.WithAlpha(0.22f));
    c.StrokeCircle(256, 256, 226, 6, Rgba::Hex(0xBFE4FF, 0.65f));
    return img;
}

// ---------------------------------------------------------------- the generator

bool PowerupArt(const std::filesystem::path& out) {
    SpriteSheet box(100, 1024);
    for (int i = 0; i < 4; ++i)
        box.Add("Idle_" + std::to_string(i), BoxIdle(i), 0.5f, 0.04f);
    for (int i = 0; i < 5; ++i)
        box.Add("Open_" + std::to_string(i), BoxOpen(float(i) / 4), 0.5f, 0.04f);
    box.Add("BarBack", Bar({}, true));
    box.Add("BarHealth", Bar(Rgba::Hex(0xE63A3A), false));
    box.Add("BarTime", Bar(Rgba::Hex(0xFFD84A), false));
    SpriteSheet kinds(100, 1024);
    for (int k = 0; k < 4; ++k) {
        kinds.Add(std::string("Icon_") + kKinds[k].name, Icon(k));
        kinds.Add(std::string("Button_") + kKinds[k].name, Button(k));
    }
    kinds.Add("Button_None", Button(-1));
    // The rings are large: pictures of their own.
    return box.Save(out, "sprites/powerups/box") && kinds.Save(out, "sprites/powerups/kinds") &&
           SavePng(OuterRing(), out / "sprites/powerups/slow_time_outer.png") &&
           SavePng(InnerRing(), out / "sprites/powerups/slow_time_inner.png");
}

} // namespace
} // namespace artgen

RG_GENERATOR("power-up art", artgen::PowerupArt);
