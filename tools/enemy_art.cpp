// Art of the special enemies: one sheet per kind with the five sequences every enemy plays
// ("Idle", "Walk", "Attack", "Hit", "Death") and the ones its kind casts with, and one sheet
// of their effects (the bomber's blast, the buff auras, the ranger's bolt and the shooter's
// shell with their start, flight and impact frames).
//
// Sections: drawing helpers · the kinds · frames and sheets · effects · the generator.
// Every kind has its own silhouette and colour so that it reads at a glance among the
// red horned walkers on a phone screen: a round charcoal bomb with a lit fuse, a green
// cone-robed shaman with an orb staff, an aqua slime, a navy hooded crossbowman, a boxy
// olive gunner with a shoulder cannon, a magenta wizard under a wide hat, a pale star-bodied
// imp with blue sparks and a stout brown drummer with a feathered headdress.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "canvas.hpp"
#include "generator.hpp"
#include "sprite_sheet.hpp"

namespace artgen {
namespace {

constexpr float kPi = 3.14159265f;
constexpr int kFrame = 96;    // frame size in pixels
constexpr float kGround = 92; // y of the feet
constexpr float kFeetPivot = 0.05f;

// ---------------------------------------------------------------- drawing helpers

Rgba Hex(uint32_t rgb, float a = 1) {
    return Rgba::Hex(rgb, a);
}

// The figure shrunk towards its feet (`sx`, `sy`) and faded to `alpha`.
Image Squeeze(const Image& src, float sx, float sy, float alpha) {
    Image out(src.width, src.height);
    const float cx = float(src.width) / 2;
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            const int fx = int(cx + (float(x) + 0.5f - cx) / std::max(sx, 0.05f));
            const int fy = int(kGround - (kGround - float(y) - 0.5f) / std::max(sy, 0.05f));
            if (fx < 0 || fy < 0 || fx >= src.width || fy >= src.height) continue;
            const uint32_t c = src.Get(fx, fy);
            const uint32_t a = uint32_t(std::clamp(float(c >> 24) * alpha, 0.0f, 255.0f));
            out.Set(x, y, (c & 0xFFFFFF) | a << 24);
        }
    return out;
}

void Legs(Canvas& c, float x, float spread, float top, float swing, Rgba colour, float width = 7) {
    c.Line({x - spread, top}, {x - spread + swing, kGround}, width, colour.Shade(-0.25f));
    c.Line({x + spread, top}, {x + spread - swing, kGround}, width, colour);
}

void Eye(Canvas& c, float x, float y, float r, Rgba pupil) {
    c.FillCircle(x, y, r, Hex(0xFFFFFF));
    c.FillCircle(x + r * 0.35f, y + r * 0.1f, r * 0.55f, pupil);
}

// The pose of one frame: how the figure bobs and swings, where its arm is, how much its
// magic glows, and a free step counter for effects.
struct Pose {
    float bob = 0;   // pixels up
    float swing = 0; // leg swing, pixels
    float arm = 0;   // 0 at rest, 1 raised or drawn
    float glow = 0;  // 0..1
    float lean = 0;  // pixels forward
    int step = 0;
};

// ---------------------------------------------------------------- the kinds

// A round bomb on stubby feet with a red band and a fuse; the charge makes it glow and spark.
void Bomber(Canvas& c, const Pose& p) {
    const float cx = 48 + p.lean, cy = 60 - p.bob;
    Legs(c, 48, 9, cy + 18, p.swing, Hex(0x3A3A42), 8);
    c.FillCircle(cx, cy, 27, Hex(0x2E2E36));
    c.RadialGradient(cx - 8, cy - 9, 20, Hex(0x6A6A78), Hex(0x2E2E36, 0));
    c.FillRect(cx - 27, cy - 3, 54, 8, Hex(0xC8302A));
    if (p.glow > 0) c.FillCircle(cx, cy, 27, Hex(0xFF3A1A, 0.45f * p.glow));
    Eye(c, cx + 9, cy - 10, 5, Hex(0x200808));
    c.Line({cx + 3, cy - 18}, {cx + 15, cy - 15}, 2.5f, Hex(0x100808));
    // Fuse and spark.
    c.FillRoundedRect(cx - 5, cy - 33, 10, 8, 2, Hex(0x8A7A60));
    c.Line({cx, cy - 33}, {cx + 6, cy - 44}, 3, Hex(0xC8B48C));
    const float spark = 5 + 6 * p.glow + float(p.step % 2) * 2;
    c.FillCircle(cx + 6, cy - 45, spark, Hex(0xFFB020, 0.8f));
    c.FillCircle(cx + 6, cy - 45, spark * 0.5f, Hex(0xFFF5C0));
}

// A cone-robed shaman with a hood and a staff whose orb glows while it casts.
void Buffer(Canvas& c, const Pose& p) {
    const float cx = 46 + p.lean, top = 26 - p.bob;
    Legs(c, cx, 6, kGround - 14, p.swing, Hex(0x1F5A2A), 6);
    c.FillPolygon({{cx, top + 8}, {cx + 22, kGround - 6}, {cx - 22, kGround - 6}}, Hex(0x2F9A44));
    c.FillPolygon({{cx, top + 20}, {cx + 8, kGround - 6}, {cx - 8, kGround - 6}}, Hex(0x6BD07A));
    c.FillCircle(cx, top + 10, 12, Hex(0x237A35));
    c.FillCircle(cx + 3, top + 12, 7, Hex(0x10301A));
    c.FillCircle(cx + 6, top + 11, 2, Hex(0xC8FFB0));
    // The staff, raised by the cast.
    const float sx = cx + 22, sy = top + 26 - 14 * p.arm;
    c.Line({sx, sy}, {sx - 2, kGround}, 4, Hex(0x7A5230));
    c.Line({cx + 6, top + 34}, {sx, sy + 14}, 5, Hex(0x2F9A44));
    const float orb = 6 + 5 * p.glow;
    if (p.glow > 0) {
        c.FillCircle(sx, sy - 4, orb * 2.2f, Hex(0x9CFF7A, 0.25f * p.glow));
        c.StrokeCircle(sx, sy - 4, orb * (1.6f + 0.4f * float(p.step % 2)), 2, Hex(0xD8FFC8, 0.8f));
    }
    c.FillCircle(sx, sy - 4, orb, Hex(0x7CFF5A));
    c.FillCircle(sx - 2, sy - 6, orb * 0.4f, Hex(0xF0FFE8));
}

// An aqua slime: a dome that squashes as it goes; the cast stretches it into two lobes.
void Duplicater(Canvas& c, const Pose& p) {
    const float squash = 1 + 0.08f * std::sin(p.swing);
    const float split = p.arm; // 0..1: the second lobe grows out behind
    const float rx = 26 * squash, ry = 28 / squash;
    const float cx = 50 + p.lean, cy = kGround - ry + 4;
    if (split > 0) {
        c.FillEllipse(cx - 18 * split, cy + 4, rx * 0.8f, ry * 0.85f, Hex(0x2CC8B4));
        Eye(c, cx - 18 * split + 4, cy - 4, 4, Hex(0x0A3A38));
    }
    c.FillEllipse(cx, cy, rx, ry, Hex(0x40E8D0));
    c.FillEllipse(cx - 6, cy - 10, rx * 0.45f, ry * 0.3f, Hex(0xB8FFF4, 0.8f));
    c.FillRect(cx - rx, kGround - 2, rx * 2, 4, Hex(0x2CC8B4));
    Eye(c, cx + 8, cy - 6, 6, Hex(0x0A3A38));
    Eye(c, cx + 20, cy - 5, 5, Hex(0x0A3A38));
    if (p.glow > 0) c.StrokeCircle(cx, cy, rx + 6, 2, Hex(0xB8FFF4, 0.7f * p.glow));
}

// A thin navy crossbowman under a pointed hood; the cast draws a glowing bolt.
void Ranger(Canvas& c, const Pose& p) {
    const float cx = 44 + p.lean, top = 18 - p.bob;
    Legs(c, cx, 5, kGround - 26, p.swing, Hex(0x1C2850), 6);
    c.FillRoundedRect(cx - 11, top + 26, 22, 44, 6, Hex(0x24367A));
    c.FillRect(cx - 11, top + 52, 22, 5, Hex(0xD8D8E8));
    c.FillPolygon({{cx, top}, {cx + 15, top + 30}, {cx - 15, top + 30}}, Hex(0x1C2A66));
    c.FillCircle(cx + 3, top + 23, 7, Hex(0x0A0E20));
    c.FillCircle(cx + 6, top + 22, 2, Hex(0x8CE0FF));
    // The crossbow held forward, pulled back while drawing.
    const float bx = cx + 12 - 4 * p.arm, by = top + 40;
    c.Line({cx, by}, {bx, by}, 5, Hex(0x24367A));
    c.Line({bx, by}, {bx + 30, by}, 5, Hex(0x6A4A28));
    c.Line({bx + 24, by - 12}, {bx + 24, by + 12}, 4, Hex(0x8A6A40));
    c.Line({bx + 24, by - 12}, {bx + 4 - 6 * p.arm, by}, 1.5f, Hex(0xE8E8E8));
    c.Line({bx + 24, by + 12}, {bx + 4 - 6 * p.arm, by}, 1.5f, Hex(0xE8E8E8));
    if (p.glow > 0) {
        c.Line({bx + 6, by}, {bx + 40, by}, 4, Hex(0x60C8FF, p.glow));
        c.FillCircle(bx + 40, by, 4 + 4 * p.glow, Hex(0xC8F0FF, 0.8f * p.glow));
    }
}

// A boxy olive gunner on two stubby legs with a cannon on its shoulder.
void Shooter(Canvas& c, const Pose& p) {
    const float cx = 42 + p.lean, top = 34 - p.bob;
    Legs(c, cx, 10, kGround - 22, p.swing * 0.6f, Hex(0x4A5224), 9);
    c.FillRoundedRect(cx - 22, top, 44, 40, 5, Hex(0x6E7A32));
    c.FillRect(cx - 22, top + 16, 44, 6, Hex(0x4A5224));
    c.FillRoundedRect(cx - 4, top + 6, 20, 10, 3, Hex(0x1A1E0A));
    c.FillRect(cx + 2, top + 9, 10, 3, Hex(0xFF6A30));
    // The cannon, kicked back by the shot.
    const float recoil = 6 * p.arm;
    c.FillRoundedRect(cx - 12 - recoil, top - 14, 48, 13, 4, Hex(0x3A3E28));
    c.FillRect(cx + 30 - recoil, top - 16, 8, 17, Hex(0x2A2C1C));
    if (p.glow > 0) {
        c.FillCircle(cx + 46 - recoil, top - 8, 9 * p.glow, Hex(0xFFD040, 0.9f));
        c.FillCircle(cx + 46 - recoil, top - 8, 4 * p.glow, Hex(0xFFFFFF));
    }
}

// A magenta-robed wizard under a wide pointed hat; summoning raises its arms over a
// glowing circle.
void Summoner(Canvas& c, const Pose& p) {
    const float cx = 48 + p.lean, top = 16 - p.bob;
    if (p.glow > 0) {
        c.FillEllipse(48, kGround - 2, 40, 8, Hex(0xFF4AD8, 0.35f * p.glow));
        for (int i = 0; i < 5; ++i) {
            const float a = float(i) * 2 * kPi / 5 + float(p.step) * 0.3f;
            c.FillCircle(48 + std::cos(a) * 34, kGround - 2 + std::sin(a) * 6, 3, Hex(0xFFD0F4, p.glow));
        }
    }
    Legs(c, cx, 6, kGround - 14, p.swing, Hex(0x7A1A6A), 6);
    c.FillPolygon({{cx - 10, top + 34}, {cx + 10, top + 34}, {cx + 20, kGround - 6}, {cx - 20, kGround - 6}},
                  Hex(0xC02AA8));
    c.FillRect(cx - 20, kGround - 14, 40, 6, Hex(0xFFC840));
    c.FillCircle(cx + 2, top + 30, 9, Hex(0xF0C8A8));
    c.FillCircle(cx + 6, top + 29, 2, Hex(0x300A20));
    // Arms, raised while summoning.
    const float ay = top + 44 - 30 * p.arm;
    c.Line({cx - 8, top + 42}, {cx - 22, ay}, 5, Hex(0xA01E8C));
    c.Line({cx + 8, top + 42}, {cx + 24, ay}, 5, Hex(0xA01E8C));
    if (p.arm > 0.5f) {
        c.FillCircle(cx - 22, ay - 4, 5, Hex(0xFF8AF0, 0.9f));
        c.FillCircle(cx + 24, ay - 4, 5, Hex(0xFF8AF0, 0.9f));
    }
    // The wide hat.
    c.FillEllipse(cx, top + 22, 30, 6, Hex(0x3A0A48));
    c.FillPolygon({{cx - 14, top + 22}, {cx + 14, top + 22}, {cx - 6, top - 8}}, Hex(0x4A1060));
    c.FillRect(cx - 13, top + 15, 26, 4, Hex(0xFFC840));
}

// A pale star-bodied imp with blue eyes and a zigzag tail.
void Teleporter(Canvas& c, const Pose& p) {
    const float cx = 48 + p.lean, cy = 48 - p.bob;
    Legs(c, cx, 6, cy + 22, p.swing, Hex(0xC8C090), 5);
    c.Line({cx - 12, cy + 14}, {cx - 24, cy + 4}, 3, Hex(0x4AA8FF));
    c.Line({cx - 24, cy + 4}, {cx - 30, cy + 18}, 3, Hex(0x4AA8FF));
    std::vector<Vec2> star;
    for (int i = 0; i < 10; ++i) {
        const float r = i % 2 == 0 ? 28.0f : 13.0f;
        const float a = -kPi / 2 + float(i) * kPi / 5 + 0.1f * std::sin(p.swing);
        star.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    c.FillPolygon(star, Hex(0xF4EEB0));
    c.FillCircle(cx, cy, 11, Hex(0xFFFBE0));
    c.FillCircle(cx + 3, cy - 2, 4, Hex(0x1A60D0));
    c.FillCircle(cx + 11, cy - 2, 3.5f, Hex(0x1A60D0));
    c.Line({cx + 2, cy + 6}, {cx + 12, cy + 6}, 2, Hex(0x5A4A20));
    if (p.glow > 0)
        for (int i = 0; i < 6; ++i) {
            const float a = float(i) * kPi / 3 + float(p.step) * 0.7f;
            c.Line({cx + std::cos(a) * 20, cy + std::sin(a) * 20},
                   {cx + std::cos(a) * 34, cy + std::sin(a) * 34}, 2.5f, Hex(0x6AC8FF, p.glow));
        }
}

// A stout brown drummer with a feathered headdress and a drum on its belly.
void Drummer(Canvas& c, const Pose& p) {
    const float cx = 46 + p.lean, top = 30 - p.bob;
    Legs(c, cx, 9, kGround - 18, p.swing, Hex(0x6A3A1A), 9);
    c.FillEllipse(cx, top + 34, 24, 26, Hex(0x9A5A2A));
    c.FillCircle(cx + 2, top + 4, 12, Hex(0xB87040));
    Eye(c, cx + 7, top + 2, 3.5f, Hex(0x200A00));
    for (int i = 0; i < 4; ++i) {
        const float a = -kPi / 2 - 0.9f + float(i) * 0.6f;
        c.Line({cx, top - 6}, {cx + std::cos(a) * 20, top - 6 + std::sin(a) * 20}, 5,
               i % 2 ? Hex(0xF0E0A0) : Hex(0xE04A2A));
    }
    c.FillRect(cx - 12, top - 8, 24, 5, Hex(0xE0A030));
    // The drum and the sticks beating it.
    c.FillEllipse(cx + 8, top + 40, 16, 14, Hex(0xE0C890));
    c.StrokeCircle(cx + 8, top + 40, 14, 3, Hex(0x8A3A1A));
    const float beat = p.arm;
    c.Line({cx - 6, top + 24}, {cx + 4, top + 30 - 14 * beat}, 3, Hex(0x5A3010));
    c.Line({cx + 18, top + 24}, {cx + 14, top + 30 - 14 * (1 - beat)}, 3, Hex(0x5A3010));
    if (p.glow > 0) {
        c.StrokeCircle(cx + 8, top + 40, 22 + 6 * float(p.step % 2), 2.5f, Hex(0xFFA040, 0.8f * p.glow));
        c.StrokeCircle(cx + 8, top + 40, 30 + 6 * float(p.step % 2), 2, Hex(0xFFD080, 0.5f * p.glow));
    }
}

// ---------------------------------------------------------------- frames and sheets

using Figure = void (*)(Canvas&, const Pose&);

Image Draw(Figure figure, const Pose& pose) {
    Image img(kFrame, kFrame);
    Canvas c(img);
    figure(c, pose);
    Outline(img, 0xFF181018);
    return img;
}

Pose Walking(int step) {
    const float phase = float(step) * kPi / 2;
    return {std::abs(std::sin(phase)) * 3, std::sin(phase) * 8, 0, 0, 0, step};
}

// One extra sequence of a kind: its name and how each of its frames poses.
struct Extra {
    const char* name;
    int frames;
    std::function<Image(Figure, int)> frame;
};

Image Posed(Figure f, Pose p) {
    return Draw(f, p);
}

// The five sequences of every enemy, then the kind's own.
bool KindSheet(const std::filesystem::path& out, const std::string& name, Figure f,
               const std::vector<Extra>& extra, const std::function<Pose(int)>& attack) {
    SpriteSheet sheet(100, 2048);
    auto add = [&](const std::string& seq, int i, const Image& img) {
        sheet.Add(seq + "_" + std::to_string(i), img, 0.5f, kFeetPivot);
    };
    for (int i = 0; i < 2; ++i)
        add("Idle", i, Posed(f, {float(i) * 1.5f, 0, 0, 0, 0, i}));
    for (int i = 0; i < 4; ++i)
        add("Walk", i, Posed(f, Walking(i)));
    for (int i = 0; i < 3; ++i)
        add("Attack", i, Posed(f, attack(i)));
    for (int i = 0; i < 2; ++i) {
        Image hit = Draw(f, {0, 0, 0, 0, -3.0f * float(i + 1), i});
        Flash(hit);
        add("Hit", i, hit);
    }
    const Image standing = Draw(f, {});
    for (int i = 0; i < 4; ++i)
        add("Death", i, Squeeze(standing, 1 + 0.1f * float(i), 1 - 0.22f * float(i), 1 - 0.22f * float(i)));
    for (const Extra& e : extra)
        for (int i = 0; i < e.frames; ++i)
            add(e.name, i, e.frame(f, i));
    return sheet.Save(out, "sprites/enemies/" + name);
}

Pose Swing(int i) {
    return {0, 0, float(i) / 2, 0, float(i) * 3, i};
}

bool Kinds(const std::filesystem::path& out) {
    bool ok = true;
    // The bomber's "Attack" is its charge: the glow grows and stays on the last frame.
    ok &= KindSheet(out, "bomber", Bomber, {},
                    [](int i) { return Pose{float(i % 2) * 2, 0, 0, float(i + 1) / 3, float(i), i}; });
    ok &= KindSheet(out, "buffer", Buffer,
                    {{"Cast", 2,
                      [](Figure f, int i) {
                          return Posed(f, {0, 0, 1, 0.7f + 0.3f * float(i), 0, i});
                      }}},
                    Swing);
    ok &=
        KindSheet(out, "duplicater", Duplicater,
                  {{"Cast", 2,
                    [](Figure f, int i) {
                        return Posed(f, {0, 0, 0.6f + 0.4f * float(i), 0.5f + 0.5f * float(i), 0, i});
                    }},
                   {"Appear", 3,
                    [](Figure f, int i) {
                        const float t = float(i + 1) / 3;
                        return Squeeze(Draw(f, {0, 0, 0, 1 - t, 0, i}), 1.3f - 0.3f * t, t, 0.4f + 0.6f * t);
                    }}},
                  Swing);
    ok &= KindSheet(out, "ranger", Ranger,
                    {{"Cast", 2,
                      [](Figure f, int i) {
                          return Posed(f, {0, 0, 1, 0.5f + 0.5f * float(i), 0, i});
                      }},
                     {"FinishCast", 2,
                      [](Figure f, int i) {
                          return Posed(f, {0, 0, 0, 1 - float(i), -3, i});
                      }}},
                    Swing);
    ok &= KindSheet(out, "shooter", Shooter, {},
                    [](int i) { return Pose{0, 0, i == 1 ? 1.0f : 0.0f, i == 1 ? 1.0f : 0.0f, 0, i}; });
    ok &= KindSheet(out, "summoner", Summoner,
                    {{"Summoning", 2,
                      [](Figure f, int i) {
                          return Posed(f, {float(i), 0, 1, 1, 0, i});
                      }},
                     {"EndSummoning", 3,
                      [](Figure f, int i) {
                          Image img = Draw(f, {0, 0, 1 - float(i) / 2, 1, 0, i + 2});
                          Canvas c(img);
                          c.StrokeCircle(48, 52, 20 + 12 * float(i), 3, Hex(0xFF8AF0, 1 - 0.3f * float(i)));
                          return img;
                      }}},
                    Swing);
    ok &=
        KindSheet(out, "teleporter", Teleporter,
                  {{"StartTeleport", 3,
                    [](Figure f, int i) {
                        const float t = float(i + 1) / 3;
                        return Squeeze(Draw(f, {0, 0, 0, 1, 0, i}), 1 - 0.8f * t, 1 + 0.4f * t, 1 - 0.8f * t);
                    }},
                   {"EndTeleport", 3,
                    [](Figure f, int i) {
                        const float t = float(i + 1) / 3;
                        return Squeeze(Draw(f, {0, 0, 0, 1 - t, 0, i}), 0.2f + 0.8f * t, 1.4f - 0.4f * t,
                                       0.2f + 0.8f * t);
                    }}},
                  Swing);
    ok &= KindSheet(out, "drummer", Drummer,
                    {{"Buffing", 2,
                      [](Figure f, int i) {
                          return Posed(f, {0, 0, float(i), 1, 0, i});
                      }},
                     {"EndBuffing", 2,
                      [](Figure f, int i) {
                          return Posed(f, {2, 0, 0.5f, 1, 0, i + 1});
                      }}},
                    Swing);
    return ok;
}

// ---------------------------------------------------------------- effects

Image Blast(int step) {
    Image img(160, 160);
    Canvas c(img);
    const float t = float(step + 1) / 5;
    const float r = 24 + 52 * t, fade = step < 3 ? 1.0f : 1.6f - 0.4f * float(step);
    c.FillCircle(80, 80, r, Hex(0xFF5A1A, 0.85f * fade));
    c.FillCircle(80, 80, r * 0.7f, Hex(0xFFA030, 0.9f * fade));
    c.FillCircle(80, 80, r * 0.4f * (1 - t * 0.5f), Hex(0xFFF0B0, fade));
    for (int i = 0; i < 8; ++i) {
        const float a = float(i) * kPi / 4 + 0.3f;
        c.FillCircle(80 + std::cos(a) * r * 1.05f, 80 + std::sin(a) * r * 1.05f, 7 * (1.2f - t),
                     Hex(0x3A2A2A, 0.8f * fade));
    }
    return img;
}

Image Aura(Rgba colour, int step) {
    Image img(96, 96);
    Canvas c(img);
    c.RadialGradient(48, 52, 44, colour.WithAlpha(0.25f), colour.WithAlpha(0));
    c.StrokeCircle(48, 52, 38 + 3 * float(step), 4, colour.WithAlpha(0.55f));
    c.StrokeCircle(48, 52, 30 + 3 * float(step), 2, colour.Shade(0.4f).WithAlpha(0.45f));
    for (int i = 0; i < 6; ++i) {
        const float a = float(i) * kPi / 3 + float(step) * 0.5f;
        c.FillCircle(48 + std::cos(a) * 36, 52 + std::sin(a) * 36, 3, colour.Shade(0.6f).WithAlpha(0.9f));
    }
    return img;
}

// A projectile flying right: a glowing bolt or a dark shell, with its muzzle puff and burst.
Image Shot(bool bolt, const char* phase, int step) {
    Image img(48, 32);
    Canvas c(img);
    const Rgba core = bolt ? Hex(0xC8F0FF) : Hex(0x2A2A2A);
    const Rgba glow = bolt ? Hex(0x3AA0FF) : Hex(0xFF8A30);
    const std::string p = phase;
    if (p == "Start") {
        const float r = 5 + 4 * float(step);
        c.FillCircle(16, 16, r + 3, glow.WithAlpha(0.5f));
        c.FillCircle(16, 16, r, core);
    } else if (p == "Idle") {
        for (int i = 0; i < 3; ++i)
            c.FillCircle(12 - 5 * float(i) + float(step) * 2, 16, 5 - float(i),
                         glow.WithAlpha(0.6f - 0.18f * float(i)));
        if (bolt) {
            c.FillPolygon({{14, 12}, {40, 16}, {14, 20}}, glow);
            c.FillPolygon({{18, 14}, {38, 16}, {18, 18}}, core);
        } else {
            c.FillCircle(28, 16, 9, glow.WithAlpha(0.6f));
            c.FillCircle(28, 16, 7, core);
            c.FillCircle(30, 13, 2, Hex(0x8A8A8A));
        }
    } else {
        const float r = 6 + 6 * float(step);
        c.FillCircle(30, 16, r, glow.WithAlpha(0.8f - 0.25f * float(step)));
        c.FillCircle(30, 16, r * 0.5f, core.WithAlpha(0.9f - 0.3f * float(step)));
    }
    return img;
}

bool Effects(const std::filesystem::path& out) {
    SpriteSheet sheet(100, 2048);
    for (int i = 0; i < 5; ++i)
        sheet.Add("Blast_" + std::to_string(i), Blast(i));
    for (int i = 0; i < 2; ++i) {
        sheet.Add("BuffAura_" + std::to_string(i), Aura(Hex(0x7CFF5A), i), 0.5f, kFeetPivot);
        sheet.Add("WarAura_" + std::to_string(i), Aura(Hex(0xFF9A30), i), 0.5f, kFeetPivot);
    }
    for (bool bolt : {true, false}) {
        const std::string name = bolt ? "Bolt" : "Shell";
        for (int i = 0; i < 2; ++i) {
            sheet.Add(name + "_Start_" + std::to_string(i), Shot(bolt, "Start", i));
            sheet.Add(name + "_Idle_" + std::to_string(i), Shot(bolt, "Idle", i));
        }
        for (int i = 0; i < 3; ++i)
            sheet.Add(name + "_Death_" + std::to_string(i), Shot(bolt, "Death", i));
    }
    return sheet.Save(out, "sprites/enemies/effects");
}

// ---------------------------------------------------------------- the generator

bool EnemyArt(const std::filesystem::path& out) {
    std::error_code ec;
    std::filesystem::create_directories(out / "sprites/enemies", ec);
    return Kinds(out) && Effects(out);
}

} // namespace
} // namespace artgen

RG_GENERATOR("enemy art", artgen::EnemyArt);
