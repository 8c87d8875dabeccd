// Art of the tutorial level in "sprites/tutorial/": the hints sheet (the pointing finger, up and down, the
// aim circle, the bobbing arrow over the spot to reach, the padlocked cover of a blocked
// button, the instruction and end panels, the skip button), the practice target (a
// bullseye on a post: idle, hit and breaking frames), the snake that takes the window, the
// boss, and the red-bordered spawner wall with the rift it leaves.
//
// Sections: helpers · hints · panels · the target · the snake · the boss · the spawner wall ·
// the generator. Hints are bright yellow and white on a dark rim so that they read over the
// grass and over the HUD; the snake is green and long, the boss twice a walker's size in
// purple with a crown, and the spawner wall is the plain wall's grey stone inside a red frame.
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
const Rgba kInk = Rgba::Hex(0x15121C);
const Rgba kHint = Rgba::Hex(0xFFE14A);

// ---------------------------------------------------------------- helpers

// Fades the picture to `alpha` of its opacity.
void Fade(Image& img, float alpha) {
    for (uint32_t& p : img.pixels) {
        const uint32_t a = uint32_t(float(p >> 24) * alpha);
        p = (a << 24) | (p & 0xFFFFFF);
    }
}

// Left and right swapped: the figures are designed facing left and drawn facing right, as every
// enemy's art does (the game turns them to face where they walk).
Image Mirror(const Image& img) {
    Image out(img.width, img.height);
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            out.Set(img.width - 1 - x, y, img.Get(x, y));
    return out;
}

// Upside down: the finger that points down at a HUD button from above it.
Image Flip(const Image& img) {
    Image out(img.width, img.height);
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            out.Set(x, img.height - 1 - y, img.Get(x, y));
    return out;
}

std::vector<Vec2> Star(float cx, float cy, float outer, float inner, int points) {
    std::vector<Vec2> star;
    for (int k = 0; k < 2 * points; ++k) {
        const float a = -kPi / 2 + float(k) * kPi / float(points);
        const float r = k % 2 == 0 ? outer : inner;
        star.push_back({cx + std::cos(a) * r, cy + std::sin(a) * r});
    }
    return star;
}

// ---------------------------------------------------------------- hints

// A white-gloved hand pointing up with its index finger; the fingertip is at the top middle.
Image Finger() {
    Image img(128, 160);
    Canvas c(img);
    const Rgba glove = Rgba::Hex(0xFFFFFF), shade = Rgba::Hex(0xD8DCE8);
    c.FillRoundedRect(50, 6, 28, 86, 14, glove);  // index finger
    c.FillRoundedRect(28, 70, 76, 70, 22, glove); // palm and curled fingers
    c.FillRoundedRect(14, 82, 30, 44, 14, glove); // thumb
    for (float x : {56.0f, 74.0f, 90.0f})         // knuckles of the curled fingers
        c.Line({x, 78}, {x, 96}, 2.5f, shade);
    c.FillRoundedRect(34, 136, 64, 20, 6, kHint); // cuff
    Outline(img, 0xFF15121C);
    return img;
}

// A dashed yellow ring with a cross in the middle: aim here.
Image ShootCircle() {
    Image img(256, 256);
    Canvas c(img);
    c.RadialGradient(128, 128, 110, kHint.WithAlpha(0.0f), kHint.WithAlpha(0.25f));
    for (int k = 0; k < 16; ++k) {
        const float a0 = float(k) * kPi / 8, a1 = a0 + kPi / 12;
        c.Line({128 + std::cos(a0) * 108, 128 + std::sin(a0) * 108},
               {128 + std::cos(a1) * 108, 128 + std::sin(a1) * 108}, 12, kInk.WithAlpha(0.8f));
        c.Line({128 + std::cos(a0) * 108, 128 + std::sin(a0) * 108},
               {128 + std::cos(a1) * 108, 128 + std::sin(a1) * 108}, 7, kHint);
    }
    c.FillCircle(128, 128, 14, kInk.WithAlpha(0.8f));
    c.FillCircle(128, 128, 9, Rgba::Hex(0xFF4A3A));
    for (int k = 0; k < 4; ++k) {
        const float a = float(k) * kPi / 2;
        c.Line({128 + std::cos(a) * 30, 128 + std::sin(a) * 30},
               {128 + std::cos(a) * 70, 128 + std::sin(a) * 70}, 6, kHint);
    }
    return img;
}

// A fat arrow pointing down at the spot to reach, `lift` pixels up (it bobs).
Image Indicator(float lift) {
    Image img(96, 128);
    Canvas c(img);
    const float y = 8 - lift + 8;
    const Rgba green = Rgba::Hex(0x5CFF8A);
    c.FillPolygon({{30, y}, {66, y}, {66, y + 52}, {88, y + 52}, {48, y + 104}, {8, y + 52}, {30, y + 52}},
                  green);
    c.FillPolygon({{36, y + 6}, {48, y + 6}, {48, y + 58}, {36, y + 58}}, Rgba::Hex(0xD8FFE4, 0.6f));
    Outline(img, 0xFF15121C);
    return img;
}

// The cover of a blocked HUD button: a dark disc with a padlock.
Image Blocker() {
    Image img(180, 180);
    Canvas c(img);
    c.FillCircle(90, 90, 86, Rgba::Hex(0x0C0A12, 0.72f));
    c.StrokeCircle(90, 90, 84, 4, Rgba::Hex(0x8A8698, 0.8f));
    const Rgba steel = Rgba::Hex(0xC9CBD6);
    c.StrokeCircle(90, 74, 22, 9, steel); // shackle
    c.FillRect(58, 78, 64, 54, Rgba::Hex(0x0C0A12, 0.0f));
    c.FillRoundedRect(56, 80, 68, 54, 8, Rgba::Hex(0xE0B43C)); // body
    c.FillCircle(90, 100, 7, kInk);
    c.FillRect(87, 102, 6, 16, kInk);
    return img;
}

// ---------------------------------------------------------------- panels

Image Panel(int w, int h, Rgba fill, Rgba rim) {
    Image img(w, h);
    Canvas c(img);
    c.FillRoundedRect(0, 0, float(w), float(h), 26, rim);
    c.FillRoundedRect(6, 6, float(w - 12), float(h - 12), 22, fill);
    c.VerticalGradient(10, 10, float(w - 20), float(h) * 0.35f, Rgba::Hex(0xFFFFFF, 0.12f),
                       Rgba::Hex(0xFFFFFF, 0));
    return img;
}

// The instruction panel: a speech bubble with a small tail at its lower left.
Image InstructionPanel() {
    Image img(640, 200);
    Canvas c(img);
    c.FillPolygon({{60, 150}, {120, 150}, {50, 198}}, Rgba::Hex(0xFFE14A));
    c.FillRoundedRect(0, 0, 640, 164, 30, Rgba::Hex(0xFFE14A));
    c.FillRoundedRect(6, 6, 628, 152, 26, Rgba::Hex(0x1E2440, 0.94f));
    c.FillPolygon({{66, 150}, {110, 150}, {58, 186}}, Rgba::Hex(0x1E2440, 0.94f));
    return img;
}

// The end panels carry their emblem: a gold star for the win, a cracked portal for the loss.
Image WinPanel() {
    Image img = Panel(720, 420, Rgba::Hex(0x1D3A2A, 0.96f), Rgba::Hex(0xFFD54A));
    Canvas c(img);
    c.RadialGradient(360, 120, 90, Rgba::Hex(0xFFF2B0, 0.7f), Rgba::Hex(0xFFF2B0, 0));
    c.FillPolygon(Star(360, 120, 70, 30, 5), Rgba::Hex(0xFFD54A));
    c.StrokePolygon(Star(360, 120, 70, 30, 5), 4, kInk);
    return img;
}

Image LostPanel() {
    Image img = Panel(720, 420, Rgba::Hex(0x3A1C22, 0.96f), Rgba::Hex(0xFF6A5A));
    Canvas c(img);
    c.FillEllipse(360, 120, 52, 70, Rgba::Hex(0x7A3CFF));
    c.FillEllipse(360, 120, 36, 52, Rgba::Hex(0x2A0A4A));
    c.Line({330, 60}, {372, 118}, 6, Rgba::Hex(0xFF6A5A));
    c.Line({372, 118}, {350, 180}, 6, Rgba::Hex(0xFF6A5A));
    return img;
}

Image SkipButton() {
    Image img = Panel(260, 100, Rgba::Hex(0x2A2E44, 0.92f), Rgba::Hex(0xC9CBD6));
    Canvas c(img);
    for (float x : {170.0f, 200.0f}) // fast-forward arrows
        c.FillPolygon({{x, 30}, {x + 28, 50}, {x, 70}}, Rgba::Hex(0xFFFFFF));
    return img;
}

// ---------------------------------------------------------------- the target

// A red and white bullseye on a wooden post; `crack` 0..1 splits it, `fall` tips it over.
Image Target(float crack, float fall, bool flash) {
    Image img(128, 160);
    Canvas c(img);
    const Rgba wood = Rgba::Hex(0x8A5A32);
    c.FillEllipse(64, 154, 34, 5, Rgba::Hex(0x000000, 0.35f));
    c.FillRect(58, 80, 12, 74, wood);
    c.FillRect(44, 146, 40, 8, wood.Shade(-0.3f));
    const float cy = 60 + fall * 40, rx = 54 * (1 - 0.6f * fall);
    const Rgba rings[] = {Rgba::Hex(0xE63A3A), Rgba::Hex(0xFFFFFF), Rgba::Hex(0xE63A3A), Rgba::Hex(0xFFFFFF),
                          Rgba::Hex(0xE63A3A)};
    for (int k = 0; k < 5; ++k)
        c.FillEllipse(64, cy, rx * float(5 - k) / 5, 54 * float(5 - k) / 5, rings[k]);
    if (crack > 0) {
        c.Line({64, cy - 54}, {56, cy - 10}, 4 + 4 * crack, kInk);
        c.Line({56, cy - 10}, {72, cy + 20}, 4 + 4 * crack, kInk);
        c.Line({72, cy + 20}, {62, cy + 54}, 4 + 4 * crack, kInk);
    }
    Outline(img, 0xFF15121C);
    if (flash) Flash(img);
    if (fall > 0.5f) Fade(img, 1.5f - fall);
    return img;
}

// ---------------------------------------------------------------- the snake

// A long green snake (designed gliding left), its body a wave of `phase`; `rear` lifts its head to bite.
Image Snake(float phase, float rear, float squash, bool flash) {
    Image img(128, 96);
    Canvas c(img);
    const Rgba body = Rgba::Hex(0x4FBF3A), belly = Rgba::Hex(0xC8E86A);
    c.FillEllipse(64, 90, 50, 5, Rgba::Hex(0x000000, 0.3f));
    for (int k = 11; k >= 0; --k) {
        const float x = 22 + float(k) * 8.0f;
        const float y =
            76 - std::sin(phase + float(k) * 0.7f) * 5 * squash - (k < 2 ? rear * float(2 - k) * 10 : 0);
        const float r = 11 - float(k) * 0.5f;
        c.FillCircle(x, y, r * squash + 1, body.Shade(k % 2 ? -0.12f : 0));
        c.FillEllipse(x, y + r * 0.5f, r * 0.7f, r * 0.35f, belly);
    }
    const float hy = 70 - rear * 22 - std::sin(phase) * 5 * squash;
    c.FillEllipse(16, hy, 15, 11 * squash, body.Shade(0.1f));
    c.FillCircle(11, hy - 4, 3.5f, Rgba::Hex(0xFFE14A));
    c.FillCircle(10, hy - 4, 1.8f, kInk);
    c.Line({2, hy + 3}, {-6 + rear * 4, hy + 6}, 2, Rgba::Hex(0xE63A3A)); // tongue
    Outline(img, 0xFF15121C);
    if (flash) Flash(img);
    return Mirror(img);
}

// ---------------------------------------------------------------- the boss

// A broad purple brute with a gold crown and a club (designed facing left); `step` swings its legs, `swing`
// its club.
Image Boss(float step, float swing, float sink, bool flash) {
    Image img(192, 192);
    Canvas c(img);
    const Rgba skin = Rgba::Hex(0x7A3CB8), dark = skin.Shade(-0.35f);
    const float o = sink * 60;
    c.FillEllipse(96, 186, 60, 7, Rgba::Hex(0x000000, 0.35f));
    if (sink < 0.99f) {
        c.FillRoundedRect(62 + step * 8, 138 + o, 24, 46 - o, 8, dark); // legs
        c.FillRoundedRect(106 - step * 8, 138 + o, 24, 46 - o, 8, dark);
        c.FillEllipse(96, 112 + o, 56, 44, skin);                                       // body
        c.FillEllipse(96, 122 + o, 34, 24, skin.Shade(0.25f));                          // belly
        c.FillCircle(96, 64 + o, 32, skin);                                             // head
        c.FillPolygon({{70, 46 + o}, {60, 18 + o}, {80, 40 + o}}, Rgba::Hex(0xF2E6C8)); // horns
        c.FillPolygon({{122, 46 + o}, {132, 18 + o}, {112, 40 + o}}, Rgba::Hex(0xF2E6C8));
        c.FillPolygon({{74, 40 + o},
                       {74, 22 + o},
                       {85, 32 + o},
                       {96, 16 + o},
                       {107, 32 + o},
                       {118, 22 + o},
                       {118, 40 + o}},
                      Rgba::Hex(0xFFD54A)); // crown
        c.FillCircle(84, 62 + o, 6, Rgba::Hex(0xFFE14A));
        c.FillCircle(108, 62 + o, 6, Rgba::Hex(0xFFE14A));
        c.FillCircle(84, 63 + o, 3, kInk);
        c.FillCircle(108, 63 + o, 3, kInk);
        c.Line({80, 82 + o}, {112, 82 + o}, 4, kInk);
        // The club in the left hand (the figure faces left).
        const float a = -kPi / 2 - 0.6f + swing * 1.6f;
        const Vec2 hand{44, 108 + o};
        const Vec2 tip{hand.x + std::cos(a) * 70, hand.y + std::sin(a) * 70};
        c.Line(hand, tip, 12, Rgba::Hex(0x6A4022));
        c.FillCircle(tip.x, tip.y, 16, Rgba::Hex(0x6A4022));
        c.FillCircle(hand.x, hand.y, 12, skin);
    }
    Outline(img, 0xFF15121C);
    if (flash) Flash(img);
    if (sink > 0) Fade(img, 1 - 0.8f * sink);
    return Mirror(img);
}

// ---------------------------------------------------------------- the spawner wall

// The stone wall of the level inside a glowing red frame; `damage` 0..2: whole, cracked, rubble.
Image SpawnerWall(int damage) {
    Image img(80, 160);
    Canvas c(img);
    const Rgba stone = Rgba::Hex(0x8E8A96), red = Rgba::Hex(0xFF3A3A);
    if (damage < 2) {
        c.FillRect(0, 0, 80, 160, red.Shade(-0.3f));
        c.FillRect(5, 5, 70, 150, red);
        c.FillRect(11, 11, 58, 138, stone);
        for (int row = 0; row < 7; ++row)
            for (int col = 0; col < 2; ++col) {
                const float x = 11 + float(col) * 29 + (row % 2 ? 14 : 0), y = 11 + float(row) * 20;
                c.FillRect(std::min(x, 66.0f), y + 1, 27, 18, stone.Shade(row % 2 ? -0.08f : 0.05f));
            }
        if (damage == 1) {
            c.Line({30, 14}, {46, 70}, 4, kInk);
            c.Line({46, 70}, {28, 120}, 4, kInk);
        }
    } else {
        for (int k = 0; k < 7; ++k)
            c.FillCircle(14 + float(k) * 9, 148 - float(k % 3) * 6, 9, k % 2 ? stone : red.Shade(-0.2f));
    }
    return img;
}

// The rift the wall leaves: a red swirl, four frames.
Image Rift(int frame) {
    Image img(128, 160);
    Canvas c(img);
    c.RadialGradient(64, 80, 64, Rgba::Hex(0xFF6A5A, 0.9f), Rgba::Hex(0xFF3A3A, 0));
    for (int k = 0; k < 3; ++k) {
        const float a = float(frame) * kPi / 8 + float(k) * 2 * kPi / 3;
        std::vector<Vec2> arm;
        for (int i = 0; i < 12; ++i) {
            const float t = float(i) / 11, r = 8 + t * 44;
            arm.push_back({64 + std::cos(a + t * 2.5f) * r, 80 + std::sin(a + t * 2.5f) * r * 1.2f});
        }
        c.StrokePolygon(arm, 6, Rgba::Hex(0x2A0A10, 0.8f), false);
    }
    c.FillEllipse(64, 80, 16, 22, Rgba::Hex(0x1A0408));
    return img;
}

// ---------------------------------------------------------------- the generator

bool TutorialArt(const std::filesystem::path& out) {
    SpriteSheet hints(100, 2048);
    hints.Add("Finger", Finger(), 0.5f, 1.0f);
    hints.Add("FingerDown", Flip(Finger()), 0.5f, 0.0f);
    hints.Add("ShootCircle", ShootCircle());
    for (int i = 0; i < 2; ++i)
        hints.Add("Indicator_" + std::to_string(i), Indicator(float(i) * 8), 0.5f, 0.0f);
    hints.Add("Blocker", Blocker());
    hints.Add("Instruction", InstructionPanel());
    hints.Add("WinPanel", WinPanel());
    hints.Add("LostPanel", LostPanel());
    hints.Add("Skip", SkipButton());

    SpriteSheet target(100, 1024);
    target.Add("Idle_0", Target(0, 0, false), 0.5f, 0.03f);
    target.Add("Hit_0", Target(0, 0, true), 0.5f, 0.03f);
    target.Add("Hit_1", Target(0.3f, 0, false), 0.5f, 0.03f);
    for (int i = 0; i < 4; ++i)
        target.Add("Death_" + std::to_string(i), Target(1, float(i) / 3, false), 0.5f, 0.03f);

    SpriteSheet snake(100, 1024);
    for (int i = 0; i < 2; ++i)
        snake.Add("Idle_" + std::to_string(i), Snake(float(i) * 1.5f, 0, 1, false), 0.5f, 0.05f);
    for (int i = 0; i < 4; ++i)
        snake.Add("Walk_" + std::to_string(i), Snake(float(i) * kPi / 2, 0, 1, false), 0.5f, 0.05f);
    for (int i = 0; i < 3; ++i)
        snake.Add("Attack_" + std::to_string(i), Snake(0, float(i) / 2, 1, false), 0.5f, 0.05f);
    snake.Add("Hit_0", Snake(0, 0, 1, true), 0.5f, 0.05f);
    snake.Add("Hit_1", Snake(0.5f, 0, 0.9f, false), 0.5f, 0.05f);
    for (int i = 0; i < 4; ++i)
        snake.Add("Death_" + std::to_string(i), Snake(0, 0, 1 - 0.25f * float(i), false), 0.5f, 0.05f);

    SpriteSheet boss(100, 2048);
    for (int i = 0; i < 2; ++i)
        boss.Add("Idle_" + std::to_string(i), Boss(0, 0.1f * float(i), 0, false), 0.5f, 0.03f);
    for (int i = 0; i < 4; ++i)
        boss.Add("Walk_" + std::to_string(i), Boss(std::sin(float(i) * kPi / 2), 0.1f, 0, false), 0.5f,
                 0.03f);
    for (int i = 0; i < 3; ++i)
        boss.Add("Attack_" + std::to_string(i), Boss(0, float(i) / 2, 0, false), 0.5f, 0.03f);
    boss.Add("Hit_0", Boss(0, 0, 0, true), 0.5f, 0.03f);
    boss.Add("Hit_1", Boss(0, 0.05f, 0.05f, false), 0.5f, 0.03f);
    for (int i = 0; i < 4; ++i)
        boss.Add("Death_" + std::to_string(i), Boss(0, 0, float(i) / 3, false), 0.5f, 0.03f);

    SpriteSheet wall(100, 1024);
    wall.Add("Idle", SpawnerWall(0));
    wall.Add("Damaged", SpawnerWall(1));
    wall.Add("Broken", SpawnerWall(2));
    for (int i = 0; i < 4; ++i)
        wall.Add("Rift_" + std::to_string(i), Rift(i));

    return hints.Save(out, "sprites/tutorial/hints") && target.Save(out, "sprites/tutorial/target") &&
           snake.Save(out, "sprites/tutorial/snake") && boss.Save(out, "sprites/tutorial/boss") &&
           wall.Save(out, "sprites/tutorial/spawner_wall");
}

} // namespace
} // namespace artgen

RG_GENERATOR("tutorial art", artgen::TutorialArt);
