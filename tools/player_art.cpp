// Art of the player's side of a level: the teleport pads (a pulsing idle loop), the UpDown aim
// marker, the bow's power display, the touch-feedback flash, the grenade's explosion frames
// and blast, the rocket's blast, the water ball's freeze area and splash, the flame's ember,
// the alert card with its cancel button and the special button's picture for an ability of
// type None. Sections: pads and marker · power display and flash · explosions and areas ·
// cards and buttons · the generator. Everything reads at a glance on a phone: cyan pads
// where the character can stand, orange fire, icy blue freeze, dark cards with light text.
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

// ---------------------------------------------------------------- pads and marker

// A teleport pad seen from the front: a glowing ellipse with runes; `glow` 0..1 pulses.
Image Pad(float glow) {
    Image img(160, 72);
    Canvas c(img);
    const Rgba rim = Rgba::Hex(0x2BD9E8), deep = Rgba::Hex(0x0E4A5C);
    c.FillEllipse(80, 44, 76, 24, Rgba::Hex(0x000000, 0.35f)); // shadow
    c.FillEllipse(80, 38, 72, 22, deep);
    c.RadialGradient(80, 38, 60, rim.WithAlpha(0.35f + 0.4f * glow), rim.WithAlpha(0));
    for (int i = 0; i < 3; ++i) {
        const float r = 28 + float(i) * 16;
        std::vector<Vec2> ring;
        for (int k = 0; k < 48; ++k) {
            const float a = float(k) * 2 * kPi / 48;
            ring.push_back({80 + std::cos(a) * r, 38 + std::sin(a) * r * 0.3f});
        }
        c.StrokePolygon(ring, 2.2f, rim.WithAlpha(0.45f + 0.5f * glow * float(3 - i) / 3));
    }
    for (int k = 0; k < 6; ++k) { // rune ticks on the rim
        const float a = float(k) * kPi / 3 + glow;
        c.FillCircle(80 + std::cos(a) * 66, 38 + std::sin(a) * 19, 3, Rgba::Hex(0xBFFBFF, 0.8f));
    }
    return img;
}

// The UpDown marker where the aiming finger went down: a ring with four ticks.
Image Marker() {
    Image img(72, 72);
    Canvas c(img);
    c.StrokeCircle(36, 36, 24, 4, Rgba::Hex(0xFFFFFF, 0.9f));
    c.StrokeCircle(36, 36, 24, 8, Rgba::Hex(0x1A1420, 0.35f));
    for (int k = 0; k < 4; ++k) {
        const float a = float(k) * kPi / 2;
        c.Line({36 + std::cos(a) * 14, 36 + std::sin(a) * 14}, {36 + std::cos(a) * 32, 36 + std::sin(a) * 32},
               3, Rgba::Hex(0xFFFFFF, 0.9f));
    }
    c.FillCircle(36, 36, 4, Rgba::Hex(0xFF5A4A));
    return img;
}

// ---------------------------------------------------------------- power display and flash

Image PowerBack() {
    Image img(36, 150);
    Canvas c(img);
    c.FillRoundedRect(2, 2, 32, 146, 10, Rgba::Hex(0x1A1420, 0.85f));
    c.FillRoundedRect(6, 6, 24, 138, 7, Rgba::Hex(0x3A3444, 0.9f));
    return img;
}

// White, so that the bow's red-to-green colour shows as it is.
Image PowerFill() {
    Image img(24, 138);
    Canvas c(img);
    c.FillRoundedRect(0, 0, 24, 138, 7, Rgba::Hex(0xFFFFFF));
    c.FillRect(4, 4, 5, 130, Rgba::Hex(0xFFFFFF, 0.5f));
    return img;
}

// The touch-feedback flash: white, strongest at the screen's edges, so the play stays visible.
Image Flash() {
    Image img(128, 72);
    Canvas c(img);
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            const float dx = (float(x) + 0.5f - 64) / 64, dy = (float(y) + 0.5f - 36) / 36;
            const float edge = std::clamp(std::sqrt(dx * dx + dy * dy) - 0.35f, 0.0f, 1.0f);
            c.Blend(x, y, Rgba::Hex(0xFFFFFF, 0.25f + 0.75f * edge));
        }
    return img;
}

// ---------------------------------------------------------------- explosions and areas

// A burst of fire: `t` 0..1 from the first flash to thin smoke.
Image Burst(int size, float t, Rgba hot, Rgba cool) {
    Image img(size, size);
    Canvas c(img);
    const float s = float(size) / 128, cx = float(size) / 2;
    const float r = (18 + 44 * t) * s;
    const float fade = 1 - t * 0.8f;
    c.FillCircle(cx, cx, r * 1.05f, Rgba::Hex(0x3A2A22, 0.35f * t));
    for (int k = 0; k < 9; ++k) {
        const float a = float(k) * 2 * kPi / 9 + t;
        const float d = r * 0.55f;
        c.FillCircle(cx + std::cos(a) * d, cx + std::sin(a) * d, r * 0.5f,
                     Mix(hot, cool, t).WithAlpha(0.8f * fade));
    }
    c.RadialGradient(cx, cx, r, Rgba::Hex(0xFFFFE0, fade), hot.WithAlpha(0.6f * fade));
    return img;
}

// The icy area of the water ball, drawn at one unit across (it grows by its scale).
Image FreezeArea() {
    Image img(128, 128);
    Canvas c(img);
    c.RadialGradient(64, 64, 62, Rgba::Hex(0xDFF6FF, 0.55f), Rgba::Hex(0x4FB3FF, 0.15f));
    c.StrokeCircle(64, 64, 58, 4, Rgba::Hex(0xBDEBFF, 0.9f));
    for (int k = 0; k < 6; ++k) { // frost spokes
        const float a = float(k) * kPi / 3;
        c.Line({64, 64}, {64 + std::cos(a) * 50, 64 + std::sin(a) * 50}, 3, Rgba::Hex(0xFFFFFF, 0.55f));
    }
    return img;
}

Image Splash() {
    Image img(96, 96);
    Canvas c(img);
    for (int k = 0; k < 8; ++k) {
        const float a = float(k) * kPi / 4;
        c.FillEllipse(48 + std::cos(a) * 26, 48 + std::sin(a) * 26, 9, 9, Rgba::Hex(0x4FB3FF, 0.8f));
    }
    c.FillCircle(48, 48, 16, Rgba::Hex(0xDFF6FF, 0.9f));
    return img;
}

Image Ember() {
    Image img(32, 32);
    Canvas c(img);
    c.RadialGradient(16, 16, 15, Rgba::Hex(0xFFFFFF), Rgba::Hex(0xFFFFFF, 0));
    return img;
}

// ---------------------------------------------------------------- cards and buttons

// The alert card's panel, 600 x 130 design pixels (stretched over the card).
Image Card() {
    Image img(300, 66);
    Canvas c(img);
    c.FillRoundedRect(1, 1, 298, 64, 14, Rgba::Hex(0x0E0A14, 0.92f));
    c.FillRoundedRect(4, 4, 292, 58, 11, Rgba::Hex(0x2A2238, 0.95f));
    c.FillRoundedRect(4, 4, 8, 58, 4, Rgba::Hex(0xFFC93C));
    return img;
}

Image Cancel() {
    Image img(64, 64);
    Canvas c(img);
    c.FillCircle(32, 32, 28, Rgba::Hex(0x8C2A2A));
    c.FillCircle(32, 30, 25, Rgba::Hex(0xC8423A));
    c.Line({21, 21}, {43, 43}, 6, Rgba::Hex(0xFFFFFF));
    c.Line({43, 21}, {21, 43}, 6, Rgba::Hex(0xFFFFFF));
    return img;
}

// The special button of a weapon whose ability is of type None: a grey disc, struck through.
Image NoAbility() {
    Image img(128, 128);
    Canvas c(img);
    c.FillCircle(64, 64, 60, Rgba::Hex(0x2A2A30));
    c.FillCircle(64, 64, 54, Rgba::Hex(0x5A5A64));
    c.StrokeCircle(64, 64, 34, 9, Rgba::Hex(0xFFFFFF, 0.85f));
    c.Line({40, 88}, {88, 40}, 9, Rgba::Hex(0xFFFFFF, 0.85f));
    return img;
}

// A round frame behind the weapon-switch and special buttons.
Image ButtonRing() {
    Image img(144, 144);
    Canvas c(img);
    c.FillCircle(72, 72, 70, Rgba::Hex(0x0E0A14, 0.6f));
    c.StrokeCircle(72, 72, 66, 5, Rgba::Hex(0xFFFFFF, 0.8f));
    return img;
}

// ---------------------------------------------------------------- the generator

bool PlayerArt(const std::filesystem::path& out) {
    SpriteSheet sheet(100, 1024);
    for (int i = 0; i < 4; ++i)
        sheet.Add("Pad_" + std::to_string(i), Pad(0.5f + 0.5f * std::sin(float(i) * kPi / 2)), 0.5f, 0.35f);
    sheet.Add("Marker", Marker());
    sheet.Add("PowerBack", PowerBack(), 0.5f, 0.0f);
    sheet.Add("PowerFill", PowerFill(), 0.5f, 0.0f);
    sheet.Add("Flash", Flash());
    const Rgba fire = Rgba::Hex(0xFF8A2A), smoke = Rgba::Hex(0x6A5A50);
    for (int i = 0; i < 5; ++i)
        sheet.Add("Explode_" + std::to_string(i), Burst(96, float(i) / 4 * 0.5f, fire, smoke));
    sheet.Add("Blast", Burst(256, 0.35f, fire, smoke));
    sheet.Add("IceBlast", Burst(256, 0.35f, Rgba::Hex(0x8FDFFF), Rgba::Hex(0x2E7AD1)));
    sheet.Add("FreezeArea", FreezeArea());
    sheet.Add("Splash", Splash());
    sheet.Add("Ember", Ember());
    sheet.Add("Card", Card());
    sheet.Add("Cancel", Cancel());
    sheet.Add("NoAbility", NoAbility());
    sheet.Add("ButtonRing", ButtonRing());
    return sheet.Save(out, "sprites/player");
}

} // namespace
} // namespace artgen

RG_GENERATOR("player art", artgen::PlayerArt);
