// Art of the demo scene: a walking guard, a scrolling sky, ground, a crate, a trigger
// zone, an orb, a brazier with a soft flame particle, and a small looping rift video.
#include <cmath>
#include <fstream>
#include <string>

#include "canvas.hpp"
#include "sprite_sheet.hpp"

namespace artgen {
namespace {

const Rgba kOutline = Rgba::Hex(0x1b1626);
const Rgba kSteel = Rgba::Hex(0xb8c4d6);
const Rgba kTunic = Rgba::Hex(0x2f6fb5);
const Rgba kSkin = Rgba::Hex(0xf1c39b);
const Rgba kPlume = Rgba::Hex(0xd8443c);
const Rgba kLeather = Rgba::Hex(0x6b4326);

// The demo camera draws 100 pixels per unit; the guard is designed 64 x 96 and drawn
// 1 x 1.5 units, so it is generated at that size, one texel per drawn pixel.
constexpr float kGuardScale = 100.0f / 64.0f;

// A guard facing right (+x), standing on the bottom edge; `step` 0..1 is the walk cycle.
Image Guard(float step) {
    Image img(100, 150);
    Canvas c(img, kGuardScale);
    const float swing = std::sin(step * 6.2831853f);
    const float bob = std::fabs(std::cos(step * 6.2831853f)) * 2.0f;
    // Legs: the back one darker, both swinging opposite ways.
    for (int leg = 0; leg < 2; ++leg) {
        const float dx = (leg ? -swing : swing) * 7.0f;
        const Rgba col = leg ? kLeather.Shade(-0.25f) : kLeather;
        c.FillRoundedRect(26 + dx - 1, 62 - bob, 10, 30, 4, kOutline);
        c.FillRoundedRect(27 + dx, 63 - bob, 8, 28, 3, col);
        c.FillRoundedRect(25 + dx + 2, 88, 12, 6, 2, kOutline);
    }
    // Body: tunic with a belt.
    c.FillRoundedRect(17, 36 - bob, 30, 32, 8, kOutline);
    c.FillRoundedRect(19, 38 - bob, 26, 28, 7, kTunic);
    c.VerticalGradient(21, 40 - bob, 22, 10, kTunic.Shade(0.25f), kTunic);
    c.FillRect(19, 56 - bob, 26, 5, kLeather);
    c.FillRect(30, 56 - bob, 5, 5, Rgba::Hex(0xe8c547));
    // Spear held in front, pointing up and forward.
    c.Line({38, 70 - bob}, {58, 8 - bob}, 3, kLeather.Shade(0.1f));
    c.FillPolygon({{56, 2 - bob}, {62, 14 - bob}, {54, 12 - bob}}, kSteel);
    c.StrokePolygon({{56, 2 - bob}, {62, 14 - bob}, {54, 12 - bob}}, 1.2f, kOutline);
    // Arm and fist on the spear.
    c.Line({32, 44 - bob}, {42, 54 - bob + swing * 2}, 7, kOutline);
    c.Line({32, 44 - bob}, {42, 54 - bob + swing * 2}, 5, kTunic.Shade(-0.2f));
    c.FillCircle(43, 54 - bob + swing * 2, 4, kSkin);
    // Head, helmet with a visor slit on the front and a plume at the back.
    c.FillCircle(32, 26 - bob, 13, kOutline);
    c.FillCircle(32, 26 - bob, 11.5f, kSkin);
    c.FillPolygon({{19, 24 - bob}, {45, 24 - bob}, {44, 14 - bob}, {32, 9 - bob}, {20, 14 - bob}}, kSteel);
    c.StrokePolygon({{19, 24 - bob}, {45, 24 - bob}, {44, 14 - bob}, {32, 9 - bob}, {20, 14 - bob}}, 1.5f,
                    kOutline);
    c.FillEllipse(15, 14 - bob, 8, 5, kPlume);
    c.FillCircle(39, 28 - bob, 2, kOutline); // the eye looks forward
    c.Line({36, 34 - bob}, {42, 33 - bob}, 1.5f, kOutline.WithAlpha(0.6f));
    return img;
}

// Dusk sky that repeats left to right: gradient, stars and soft clouds drawn wrapped.
Image Sky() {
    const int w = 256, h = 256;
    Image img(w, h);
    Canvas c(img);
    c.VerticalGradient(0, 0, w, h, Rgba::Hex(0x1d1840), Rgba::Hex(0xd77a61));
    unsigned seed = 7;
    auto next = [&] { return (seed = seed * 1103515245u + 12345u) >> 8 & 0xffff; };
    for (int i = 0; i < 40; ++i) {
        const float x = float(next() % w), y = float(next() % 140);
        const float r = 0.6f + float(next() % 100) / 100.0f;
        c.FillCircle(x, y, r, Rgba::Hex(0xfff6d8, 0.5f + float(next() % 50) / 100.0f));
    }
    for (int i = 0; i < 6; ++i) {
        const float x = float(next() % w), y = 120.0f + float(next() % 100);
        const float len = 40.0f + float(next() % 60);
        for (int copy = -1; copy <= 1; ++copy) {
            const float cx = x + float(copy * w);
            c.FillEllipse(cx, y, len, 9, Rgba::Hex(0xf3b59b, 0.35f));
            c.FillEllipse(cx + len * 0.3f, y - 6, len * 0.5f, 8, Rgba::Hex(0xf8c7ae, 0.3f));
        }
    }
    return img;
}

// Stone bricks that repeat in both directions.
Image Ground() {
    const int w = 128, h = 128;
    Image img(w, h);
    Canvas c(img);
    c.FillRect(0, 0, w, h, Rgba::Hex(0x3a3145));
    const int rows = 4, bw = 64, bh = h / rows;
    for (int r = 0; r < rows; ++r)
        for (int k = -1; k <= 2; ++k) {
            const float x = float(k * bw + (r % 2) * bw / 2), y = float(r * bh);
            const Rgba stone = Rgba::Hex(r % 2 ? 0x6d6378 : 0x756b80).Shade(float((k + r) % 3) * 0.04f);
            c.FillRoundedRect(x + 2, y + 2, bw - 4, bh - 4, 4, stone);
            c.VerticalGradient(x + 4, y + 3, bw - 8, 4, stone.Shade(0.2f), stone);
        }
    c.VerticalGradient(0, 0, w, 10, Rgba::Hex(0x7fbf5a), Rgba::Hex(0x4f8a3b, 0.0f));
    return img;
}

Image Crate() {
    Image img(64, 64);
    Canvas c(img);
    const Rgba wood = Rgba::Hex(0xb57a3c);
    c.FillRoundedRect(1, 1, 62, 62, 5, kOutline);
    c.FillRoundedRect(4, 4, 56, 56, 3, wood);
    for (int i = 0; i < 3; ++i)
        c.Line({6, 18.0f + i * 14}, {58, 18.0f + i * 14}, 1.5f, wood.Shade(-0.3f));
    c.Line({8, 8}, {56, 56}, 7, wood.Shade(-0.35f));
    c.Line({8, 8}, {56, 56}, 4, wood.Shade(0.15f));
    c.StrokePolygon({{4, 4}, {60, 4}, {60, 60}, {4, 60}}, 4, wood.Shade(-0.2f));
    for (float x : {8.0f, 56.0f})
        for (float y : {8.0f, 56.0f})
            c.FillCircle(x, y, 2, kSteel);
    return img;
}

// A white glowing square; the scene tints it.
Image Zone() {
    Image img(64, 64);
    Canvas c(img);
    c.FillRoundedRect(2, 2, 60, 60, 10, Rgba::Hex(0xffffff, 0.18f));
    c.StrokePolygon({{8, 4}, {56, 4}, {60, 8}, {60, 56}, {56, 60}, {8, 60}, {4, 56}, {4, 8}}, 3,
                    Rgba::Hex(0xffffff, 0.9f));
    return img;
}

Image Orb() {
    Image img(48, 48);
    Canvas c(img);
    c.RadialGradient(24, 24, 23, Rgba::Hex(0x9ff6ff, 0.9f), Rgba::Hex(0x2aa8ff, 0.0f));
    c.FillCircle(24, 24, 11, Rgba::Hex(0x2c8dd8));
    c.FillCircle(24, 24, 8, Rgba::Hex(0x7fe6ff));
    c.FillCircle(21, 20, 3, Rgba::Hex(0xffffff, 0.9f));
    c.StrokeCircle(24, 24, 11, 1.5f, kOutline);
    return img;
}

// White in the middle fading to nothing at the rim: tinted by each particle.
Image SoftDot() {
    Image img(32, 32);
    Canvas c(img);
    c.RadialGradient(16, 16, 16, Rgba::Hex(0xffffff, 1.0f), Rgba::Hex(0xffffff, 0.0f));
    return img;
}

Image Brazier() {
    Image img(80, 64);
    Canvas c(img);
    const Rgba iron = Rgba::Hex(0x4a4658);
    c.Line({24, 30}, {14, 62}, 5, kOutline);
    c.Line({56, 30}, {66, 62}, 5, kOutline);
    c.Line({40, 30}, {40, 62}, 5, kOutline);
    const std::vector<Vec2> bowl{{4, 8}, {76, 8}, {64, 34}, {16, 34}};
    c.FillPolygon(bowl, iron);
    c.VerticalGradient(10, 10, 60, 8, iron.Shade(0.3f), iron);
    c.StrokePolygon(bowl, 2.5f, kOutline);
    c.FillEllipse(40, 9, 34, 5, Rgba::Hex(0xff9a3c, 0.9f));
    return img;
}

// A small screen with a bezel; the video plays on a renderer inside it.
Image ScreenFrame() {
    Image img(168, 120);
    Canvas c(img);
    c.FillRoundedRect(0, 0, 168, 120, 14, kOutline);
    c.FillRoundedRect(4, 4, 160, 112, 11, Rgba::Hex(0x5d5470));
    c.FillRoundedRect(16, 14, 136, 88, 4, Rgba::Hex(0x0d0b14));
    c.FillCircle(152, 108, 3, Rgba::Hex(0x7cff8a));
    return img;
}

// One picture of the rift: a purple swirl whose arms turn with `turn` (0..1).
Image RiftFrame(float turn) {
    Image img(128, 80);
    Canvas c(img);
    c.VerticalGradient(0, 0, 128, 80, Rgba::Hex(0x120a24), Rgba::Hex(0x2a1348));
    c.RadialGradient(64, 40, 36, Rgba::Hex(0xf4d9ff, 1.0f), Rgba::Hex(0x7a2cff, 0.0f));
    for (int arm = 0; arm < 4; ++arm) {
        std::vector<Vec2> spiral;
        for (int i = 0; i <= 24; ++i) {
            const float t = float(i) / 24.0f;
            const float a = (turn + float(arm) / 4.0f) * 6.2831853f + t * 4.0f;
            spiral.push_back({64 + std::cos(a) * t * 34, 40 + std::sin(a) * t * 22});
        }
        c.StrokePolygon(spiral, 2.5f, Rgba::Hex(0xd58bff, 0.85f), false);
    }
    c.FillEllipse(64, 40, 7, 5, Rgba::Hex(0xffffff));
    return img;
}

bool WriteText(const std::filesystem::path& file, const std::string& text) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream out(file);
    out << text;
    return bool(out);
}

bool DemoArt(const std::filesystem::path& out) {
    SpriteSheet guard(100);
    for (int i = 0; i < 4; ++i)
        guard.Add("Walk_" + std::to_string(i), Guard(float(i) / 4.0f), 0.5f, 0.03f);
    guard.Add("Idle_0", Guard(0.25f), 0.5f, 0.03f);
    bool ok = guard.Save(out, "sprites/demo/guard");

    ok = SavePng(Sky(), out / "sprites/demo/sky.png") && ok;
    ok = SavePng(Ground(), out / "sprites/demo/ground.png") && ok;
    ok = SavePng(Crate(), out / "sprites/demo/crate.png") && ok;
    ok = SavePng(Zone(), out / "sprites/demo/zone.png") && ok;
    ok = SavePng(Orb(), out / "sprites/demo/orb.png") && ok;
    ok = SavePng(Brazier(), out / "sprites/demo/brazier.png") && ok;
    ok = SavePng(ScreenFrame(), out / "sprites/demo/screen.png") && ok;
    ok = SavePng(SoftDot(), out / "sprites/particles/soft_dot.png") && ok;

    constexpr int kRiftFrames = 12;
    SpriteSheet rift(100);
    std::string frames;
    for (int i = 0; i < kRiftFrames; ++i) {
        rift.Add(std::to_string(i), RiftFrame(float(i) / kRiftFrames));
        frames += std::string(i ? ", " : "") + "\"videos/demo_rift#" + std::to_string(i) + "\"";
    }
    ok = rift.Save(out, "videos/demo_rift") && ok;
    ok =
        WriteText(out / "videos/demo_rift.video.json", "{\"fps\": 12, \"frames\": [" + frames + "]}\n") && ok;
    return ok;
}

} // namespace
} // namespace artgen

RG_GENERATOR("demo art", artgen::DemoArt);
