// Art of the arsenal: for every weapon the player's torso holding it, the legs, the shop
// picture, the weapon-switch icon and the muzzle flashes (the bow's hold and shoot frames
// instead); the bullets with their shop pictures and a hit spark; the abilities' special
// buttons and their pictures per level (I to X, the numeral on a badge).
//
// Sections: drawing helpers · weapons · the player · bullets · abilities · the generator.
// Each weapon has its own silhouette and colour so that the shop and the switch button read
// at a glance on a phone: grey rifle, red scatter gun, long marksman rifle with a scope,
// olive grenade launcher, white healer with a green cross, wooden bow, orange flame thrower
// and a golden all-mighty gun.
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

// ---------------------------------------------------------------- drawing helpers

// Draws in a local frame: origin and scale, x to the right, y down.
struct Pen {
    // The pen only borrows the canvas, so the canvas must outlive it. Pens are built in place as
    // {canvas, x, y, scale}, and a smaller frame can be made from an existing pen, as the Ammo and
    // Projectile symbols do.
    Canvas& c;
    float ox = 0, oy = 0, s = 1;

    // A length takes the scale but not the origin, so only positions go through X and Y. In the
    // rifle's icon the pen has ox 34 and s 0.85, so the muzzle at local 90 lands on pixel 34 +
    // 76.5 = 110.5.
    float X(float x) const { return ox + x * s; }
    float Y(float y) const { return oy + y * s; }
    void Rect(float x, float y, float w, float h, Rgba col, float r = 0) const {
        c.FillRoundedRect(X(x), Y(y), w * s, h * s, r * s, col);
    }
    void Circle(float x, float y, float r, Rgba col) const { c.FillCircle(X(x), Y(y), r * s, col); }
    void Ellipse(float x, float y, float rx, float ry, Rgba col) const {
        c.FillEllipse(X(x), Y(y), rx * s, ry * s, col);
    }
    // The points come by value because they are turned into canvas coordinates in place; the
    // caller's list stays as it was.
    void Poly(std::vector<Vec2> pts, Rgba col) const {
        for (Vec2& p : pts)
            p = {X(p.x), Y(p.y)};
        c.FillPolygon(pts, col);
    }
    // The stroke width scales as well. Numeral depends on this: with a scale of 26 its 0.22 stroke
    // becomes about 5.7 pixels.
    void Line(float x0, float y0, float x1, float y1, float w, Rgba col) const {
        c.Line({X(x0), Y(y0)}, {X(x1), Y(y1)}, w * s, col);
    }
    void Ring(float x, float y, float r, float w, Rgba col) const {
        c.StrokeCircle(X(x), Y(y), r * s, w * s, col);
    }
};

// Builds an outline of 2 * points corners that alternate between the two radii, one corner every
// pi / points radians. With y down, the start angle of -pi / 2 puts the first tip straight up;
// turn, in radians, rotates it from there.
std::vector<Vec2> Star(float cx, float cy, float outer, float inner, int points, float turn = 0) {
    std::vector<Vec2> pts;
    for (int i = 0; i < points * 2; ++i) {
        const float r = i % 2 == 0 ? outer : inner;
        const float a = turn - kPi / 2 + float(i) * kPi / float(points);
        pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return pts;
}

// Alpha sits in the top byte, the same layout that Icon and BulletPreview take apart after Get.
constexpr uint32_t kInk = 0xFF1A1420;

// ---------------------------------------------------------------- weapons

enum class Kind { Rifle, Scatter, Marksman, Launcher, Healer, Bow, Flamer, AllMighty };

struct WeaponArt {
    const char* file; // sprites/weapons/<file>
    Kind kind;
    Rgba flash;   // muzzle flash colour
    Rgba trouser; // legs colour
    float stance; // legs apart, pixels
};

// One row gives one sheet in ArsenalArt. A new Kind needs its own case in DrawWeapon, and its
// length has to be checked against the fixed scales in Preview and Icon and against the torso's
// width.
const WeaponArt kWeapons[] = {
    {"rifle", Kind::Rifle, Rgba::Hex(0xFFD25A), Rgba::Hex(0x3B4A5C), 10},
    {"scatter_gun", Kind::Scatter, Rgba::Hex(0xFF9A3C), Rgba::Hex(0x5A3B32), 14},
    {"marksman_rifle", Kind::Marksman, Rgba::Hex(0xFFF1A0), Rgba::Hex(0x3E4A33), 10},
    {"grenade_launcher", Kind::Launcher, Rgba::Hex(0xFFB347), Rgba::Hex(0x4B5230), 16},
    {"healer", Kind::Healer, Rgba::Hex(0x8CFFA0), Rgba::Hex(0x2F5A4A), 10},
    {"bow", Kind::Bow, Rgba::Hex(0xFFFFFF), Rgba::Hex(0x5B4630), 12},
    {"flame_thrower", Kind::Flamer, Rgba::Hex(0xFF7A2A), Rgba::Hex(0x5C2E22), 16},
    {"all_mighty", Kind::AllMighty, Rgba::Hex(0xD08CFF), Rgba::Hex(0x3A2C5C), 14},
};

// The weapon pointing right with its grip at the pen's origin; `pull` (0..1) draws a bow's
// string back. Returns the muzzle's x in local units.
float DrawWeapon(const Pen& p, Kind kind, float pull = 0) {
    const Rgba steel = Rgba::Hex(0x4A4F57), dark = Rgba::Hex(0x2A2D33), light = Rgba::Hex(0x8A929C);
    const Rgba wood = Rgba::Hex(0x8A5A32);
    // Shapes are laid down back to front, so a later one covers an earlier one where they overlap.
    // Stocks and tanks reach behind the grip to negative x, as far as -30 for the flame thrower,
    // and callers must leave room for that on the left.
    switch (kind) {
    case Kind::Rifle:
        p.Poly({{-24, -4}, {0, -6}, {0, 6}, {-24, 10}}, wood);
        p.Rect(0, -7, 52, 13, steel, 3);
        p.Rect(52, -4, 38, 6, dark, 2);
        p.Rect(18, 5, 9, 14, dark, 2);
        p.Rect(10, -11, 14, 4, light, 1);
        p.Rect(4, -4, 40, 3, light.WithAlpha(0.6f));
        return 90;
    case Kind::Scatter:
        p.Poly({{-20, -4}, {0, -7}, {0, 8}, {-20, 12}}, Rgba::Hex(0x6E3B2A));
        p.Rect(0, -9, 42, 18, Rgba::Hex(0xB3342C), 4);
        // The two barrels fill y -9 to -1 and 1 to 9, which leaves a gap of 2 units between them;
        // the steel band at x 68 to 76 ties them together and ends at the returned muzzle.
        p.Rect(42, -9, 30, 8, dark, 2);
        p.Rect(42, 1, 30, 8, dark, 2);
        p.Rect(68, -11, 8, 22, steel, 2);
        p.Rect(12, 8, 16, 7, Rgba::Hex(0x6E3B2A), 2);
        return 76;
    case Kind::Marksman:
        p.Poly({{-26, -3}, {0, -5}, {0, 6}, {-26, 11}}, Rgba::Hex(0x5E6B3A));
        p.Rect(0, -6, 46, 12, Rgba::Hex(0x4C5A34), 3);
        p.Rect(46, -3, 66, 5, dark, 2);
        p.Rect(8, -17, 30, 8, dark, 4);
        p.Circle(38, -13, 4, Rgba::Hex(0x66C8FF));
        p.Line(22, 6, 28, 22, 3, dark);
        p.Line(28, 6, 34, 22, 3, dark);
        return 112;
    case Kind::Launcher:
        p.Rect(-10, -4, 14, 16, Rgba::Hex(0x3F4426), 3);
        p.Rect(0, -12, 72, 24, Rgba::Hex(0x6B7A35), 6);
        p.Rect(66, -14, 10, 28, Rgba::Hex(0x4E5928), 3);
        p.Circle(20, 0, 14, Rgba::Hex(0x4E5928));
        p.Circle(20, 0, 8, Rgba::Hex(0x8E9C4E));
        // Six dots at steps of 60 degrees, 10 units from the drum's centre at (20, 0), so that
        // they stay inside its outer circle of 14.
        for (int i = 0; i < 6; ++i) {
            const float a = float(i) * kPi / 3;
            p.Circle(20 + std::cos(a) * 10, std::sin(a) * 10, 2.2f, dark);
        }
        return 76;
    case Kind::Healer:
        p.Rect(-14, -4, 14, 14, Rgba::Hex(0xCFD8D4), 3);
        p.Rect(0, -8, 58, 16, Rgba::Hex(0xF2F7F5), 7);
        p.Rect(58, -3, 22, 6, light, 2);
        p.Rect(14, -19, 16, 11, Rgba::Hex(0x49D66B).WithAlpha(0.85f), 4);
        // The two bars share the centre (34, -3): this one spans x 26 to 42 and the next y -11 to
        // 5. Move them together or the cross goes lopsided.
        p.Rect(26, -5, 16, 4, Rgba::Hex(0x2FB050));
        p.Rect(32, -11, 4, 16, Rgba::Hex(0x2FB050));
        return 80;
    case Kind::Bow: {
        // Torso repeats this 8 + pull * 26 to place the drawing hand, so both must change
        // together. The string bends at x = 14 - draw: 6 at rest and -20 at full pull.
        const float draw = 8 + pull * 26; // how far back the string sits
        std::vector<Vec2> limb;
        for (int i = 0; i <= 20; ++i) {
            // The angle runs from -90 to 90 degrees, giving half an ellipse that bulges to the
            // right from (14, -52) through (36, 0) to (14, 52). Its ends are where the two halves
            // of the string are tied.
            const float t = float(i) / 20, a = -kPi / 2 + t * kPi;
            limb.push_back({14 + std::cos(a) * 22, std::sin(a) * 52});
        }
        for (size_t i = 1; i < limb.size(); ++i)
            p.Line(limb[i - 1].x, limb[i - 1].y, limb[i].x, limb[i].y, 7, wood);
        p.Rect(8, -8, 10, 16, Rgba::Hex(0x4A2E1A), 3);
        p.Line(14, -52, 14 - draw, 0, 1.6f, Rgba::Hex(0xF0E8D8));
        p.Line(14, 52, 14 - draw, 0, 1.6f, Rgba::Hex(0xF0E8D8));
        // With pull 0 there is no arrow, which is how the plain torso and the last Shoot frame
        // show the bow empty. The tail follows the string while the tip stays at x 60.
        if (pull > 0) { // the nocked arrow
            p.Line(14 - draw, 0, 50, 0, 3, Rgba::Hex(0xC89A5A));
            p.Poly({{50, -5}, {60, 0}, {50, 5}}, light);
        }
        return 40;
    }
    case Kind::Flamer:
        // The tank goes first so that the hose and the gun body lie over it.
        p.Rect(-30, -22, 22, 40, Rgba::Hex(0xD1492A), 9); // tank behind
        p.Rect(-27, -18, 6, 30, Rgba::Hex(0xF07A52), 3);
        p.Line(-12, 14, 6, 8, 4, dark); // hose
        p.Rect(0, -6, 60, 12, steel, 4);
        p.Rect(60, -8, 16, 16, dark, 3);
        p.Rect(10, 5, 8, 12, dark, 2);
        p.Circle(80, 0, 4, Rgba::Hex(0xFFB13B));
        return 80;
    case Kind::AllMighty:
        p.Poly({{-24, -5}, {0, -8}, {0, 8}, {-24, 12}}, Rgba::Hex(0xB8860B));
        p.Rect(0, -9, 60, 18, Rgba::Hex(0xE8B923), 5);
        p.Rect(60, -5, 36, 10, Rgba::Hex(0xC9971A), 3);
        // Both diamonds are centred on (22, -4), the second being smaller and lighter, so the gem
        // seems to have a bright core.
        p.Poly({{22, -16}, {32, -4}, {22, 8}, {12, -4}}, Rgba::Hex(0xA24DFF));
        p.Poly({{22, -12}, {28, -4}, {22, 4}, {16, -4}}, Rgba::Hex(0xE2B8FF));
        p.Rect(92, -8, 6, 16, Rgba::Hex(0x7A3BC8), 2);
        return 98;
    }
    // Each Kind returns from its own case; this keeps a defined result for a value outside the
    // enum.
    return 80;
}

// ---------------------------------------------------------------- the player

constexpr int kTorsoW = 224, kTorsoH = 144;
// Torso places the body and the grip relative to this point and WeaponSheet turns it into the
// frame's pivot, so a change here moves the drawing and the pivot together.
constexpr float kShoulderX = 64, kShoulderY = 72; // the torso's pivot

// The character from the hips up, facing right, holding the weapon at shoulder height.
Image Torso(const WeaponArt& art, float pull = 0) {
    // The image must hold the longest weapon. The grip is at x 64 + 26 = 90, so the marksman
    // rifle's muzzle at 112 ends at 202 of 224 pixels, which leaves room for the outline.
    Image img(kTorsoW, kTorsoH);
    Canvas c(img);
    const Rgba armour = Rgba::Hex(0x2F7A8C), armourLight = Rgba::Hex(0x56A8B8), skin = Rgba::Hex(0xE7B48A);
    Pen body{c, 0, 0, 1};
    body.Ellipse(kShoulderX - 10, kShoulderY + 18, 24, 34, armour);
    body.Ellipse(kShoulderX - 4, kShoulderY + 10, 11, 16, armourLight);
    body.Rect(kShoulderX - 34, kShoulderY + 42, 48, 10, Rgba::Hex(0x3A2A22), 3); // belt
    // Head with a helmet and a visor looking along the barrel.
    body.Circle(kShoulderX - 6, kShoulderY - 34, 18, skin);
    body.Ellipse(kShoulderX - 8, kShoulderY - 44, 21, 13, Rgba::Hex(0x25606E));
    body.Rect(kShoulderX - 2, kShoulderY - 38, 20, 7, Rgba::Hex(0x9FE6FF), 3);
    const float gripX = kShoulderX + 26, gripY = kShoulderY + 2;
    Pen gun{c, gripX, gripY, 1};
    // The order of drawing differs by weapon. A bow lies over the outstretched arm and under the
    // drawing arm, while other weapons are drawn first and both arms cross over them.
    if (art.kind == Kind::Bow) {
        // Bow arm stretched out, draw hand at the string.
        body.Line(kShoulderX, kShoulderY, gripX + 12, gripY, 9, armour);
        DrawWeapon({c, gripX, gripY, 1}, art.kind, pull);
        // The hand follows the string with DrawWeapon's own formula and sits 8 pixels behind its
        // bend: at full pull the string is at gripX - 20 and the hand at gripX - 28.
        body.Line(kShoulderX - 4, kShoulderY + 6, gripX + 6 - (8 + pull * 26), gripY, 8, armourLight);
        body.Circle(gripX + 6 - (8 + pull * 26), gripY, 5, skin);
        body.Circle(gripX + 13, gripY, 5, skin);
    } else {
        DrawWeapon(gun, art.kind);
        body.Line(kShoulderX, kShoulderY, gripX, gripY + 4, 9, armour);
        body.Line(kShoulderX - 2, kShoulderY + 8, gripX + 22, gripY + 6, 8, armourLight);
        body.Circle(gripX, gripY + 4, 5, skin);
        body.Circle(gripX + 22, gripY + 6, 5, skin);
    }
    // The outline comes after the last shape, so it follows the whole figure with its weapon
    // instead of separate parts.
    Outline(img, kInk);
    return img;
}

// Hips and legs in a stance; the pivot is the hips' centre at the top.
Image Legs(const WeaponArt& art) {
    Image img(96, 96);
    Canvas c(img);
    // The origin is the hip pivot, 6 pixels below the top edge. WeaponSheet repeats that 6 in the
    // pivot it gives to the Legs frame. The hips start at y -4, so 2 pixels stay free above them
    // for the outline.
    Pen p{c, 48, 6, 1};
    const Rgba boot = Rgba::Hex(0x2A2420);
    p.Rect(-18, -4, 36, 16, art.trouser, 6);
    // The rear leg takes the full stance and the front leg 0.6 of it, which makes the pose lean
    // forward. With a stance of 16 the feet end at x -24 and 17.6.
    p.Line(-8, 6, -8 - art.stance, 66, 14, art.trouser);
    p.Line(8, 6, 8 + art.stance * 0.6f, 66, 14, art.trouser.Shade(-0.15f));
    // The boots repeat the legs' offsets and must follow them. The rear boot's left edge is at
    // canvas x 28 - stance, so a stance above 28 would cut it off.
    p.Rect(-20 - art.stance, 62, 26, 14, boot, 5);
    p.Rect(-2 + art.stance * 0.6f, 62, 26, 14, boot, 5);
    Outline(img, kInk);
    return img;
}

Image Preview(const WeaponArt& art) {
    Image img(288, 144);
    Canvas c(img);
    c.RadialGradient(144, 72, 130, Rgba::Hex(0xFFFFFF, 0.35f), Rgba::Hex(0xFFFFFF, 0));
    // Nominal length in weapon units, counted from 24 behind the grip; it is set by hand and not
    // taken from DrawWeapon's result. A gun with a longer barrel needs its own value here, as the
    // marksman rifle has.
    const float length = art.kind == Kind::Bow ? 74 : (art.kind == Kind::Marksman ? 140 : 124);
    // Guns are scaled to the same drawn length of 248 pixels: 124 gives a scale of 2, and 140
    // gives about 1.77. The bow is limited by its height instead, since at scale 2 its limbs would
    // reach 104 pixels from a middle that has only 72.
    const float s = art.kind == Kind::Bow ? 1.2f : 2.0f * 124 / length;
    // Centres the nominal length on x 144. For the rifle the grip lands at 144 - (62 - 24) * 2 =
    // 68, so the stock starts at 20 and the muzzle ends at 248.
    DrawWeapon({c, 144 - (length * 0.5f - 24) * s, 72, s}, art.kind, art.kind == Kind::Bow ? 0.6f : 0);
    Outline(img, kInk, 3);
    return img;
}

// The weapon-switch button's icon: the weapon on a rounded badge.
Image Icon(const WeaponArt& art) {
    Image img(128, 128);
    Canvas c(img);
    c.FillRoundedRect(4, 4, 120, 120, 22, Rgba::Hex(0x1E2A38));
    c.FillRoundedRect(10, 10, 108, 108, 18, Rgba::Hex(0x2E4256));
    // The weapon gets a clear layer of its own because the outline has to follow its silhouette;
    // drawn straight on the badge, it would have no transparent surroundings.
    Image weapon(128, 128);
    Canvas w(weapon);
    // The marksman rifle needs the smaller scale: at 0.85 its muzzle would reach 34 + 95.2 =
    // 129.2, beyond the 128 pixel image, while 0.72 brings it to about 114.6.
    const float s = art.kind == Kind::Bow ? 0.9f : (art.kind == Kind::Marksman ? 0.72f : 0.85f);
    DrawWeapon({w, art.kind == Kind::Bow ? 50.0f : 34.0f, 66, s}, art.kind, art.kind == Kind::Bow ? 0.6f : 0);
    Outline(weapon, kInk);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            const uint32_t px = weapon.Get(x, y);
            // Clear pixels are skipped and the others are split into a 24-bit colour and an alpha
            // of 0 to 1, so that soft edges mix with the badge. An alpha byte of 128 becomes about
            // 0.5.
            if (px >> 24) c.Blend(x, y, Rgba::Hex(px & 0xFFFFFF, float(px >> 24) / 255.0f));
        }
    return img;
}

// Later frames shrink and turn: sizes 32, 24 and 16 for frames 0 to 2, each turned 0.4 radians
// further. The size reaches zero at frame 4, so a longer animation needs a smaller step than 8.
Image MuzzleFlash(Rgba colour, int frame) {
    Image img(72, 72);
    Canvas c(img);
    const float size = 32 - float(frame) * 8;
    c.FillPolygon(Star(36, 36, size, size * 0.45f, 7, float(frame) * 0.4f), colour.WithAlpha(0.9f));
    c.FillPolygon(Star(36, 36, size * 0.6f, size * 0.3f, 5, 0.3f), Rgba::Hex(0xFFFFFF, 0.9f));
    // The glow fades to the flash's own colour at zero alpha, so it has no visible rim on the
    // star.
    c.RadialGradient(36, 36, size * 0.5f, Rgba::Hex(0xFFFFFF), colour.WithAlpha(0));
    return img;
}

bool WeaponSheet(const std::filesystem::path& out, const WeaponArt& art) {
    SpriteSheet sheet(100, 1024);
    // Pivots are fractions of the frame with y counted from the bottom, hence the 1 minus a pixel
    // row counted from the top. Here that gives about 0.286 and 0.5.
    sheet.Add("Torso", Torso(art), kShoulderX / kTorsoW, 1 - kShoulderY / kTorsoH);
    sheet.Add("Legs", Legs(art), 0.5f, 1 - 6.0f / 96);
    sheet.Add("Preview", Preview(art));
    sheet.Add("Icon", Icon(art));
    if (art.kind == Kind::Bow) {
        // The three Hold frames draw the string to 1/3, 2/3 and full. They share the Torso frame's
        // size and pivot, so switching between them does not shift the body.
        for (int i = 0; i < 3; ++i)
            sheet.Add("Hold_" + std::to_string(i), Torso(art, float(i + 1) / 3), kShoulderX / kTorsoW,
                      1 - kShoulderY / kTorsoH);
        // The first Shoot frame has pull 0.3 and still shows the arrow; the second has pull 0,
        // with the string at rest and the arrow gone.
        for (int i = 0; i < 2; ++i)
            sheet.Add("Shoot_" + std::to_string(i), Torso(art, i == 0 ? 0.3f : 0), kShoulderX / kTorsoW,
                      1 - kShoulderY / kTorsoH);
    } else {
        // The pivot lies 0.2 of the way in from the left edge and at half height, so when placed
        // on a muzzle most of the flash spreads forward.
        for (int i = 0; i < 3; ++i)
            sheet.Add("Flash_" + std::to_string(i), MuzzleFlash(art.flash, i), 0.2f, 0.5f);
    }
    return sheet.Save(out, std::string("sprites/weapons/") + art.file);
}

// ---------------------------------------------------------------- bullets

struct BulletArt {
    const char* name; // frame names <name> and <name>_Preview
    // BulletFrame takes its image size in pixels from these, and BulletPreview derives its
    // enlargement from them.
    int w, h;
    // Because the shape is drawn through a pen, one function serves both the small frame and the
    // enlarged shop picture.
    std::function<void(const Pen&)> draw; // centred at the origin, flying right
};

// The whole shell is exactly len long. For len 30 the body covers -15 to 6 and the tip's ellipse
// -3 to 15; the overlap hides the joint.
void Shell(const Pen& p, float len, float r, Rgba body, Rgba tip) {
    p.Rect(-len / 2, -r, len * 0.7f, 2 * r, body, r * 0.6f);
    p.Ellipse(len * 0.2f, 0, len * 0.3f, r, tip);
}

// The ellipses shrink while their centres move forward (0, 6, 12), so the white core sits near the
// front and the outer colour trails behind.
void Puff(const Pen& p, Rgba inner, Rgba outer) {
    p.Ellipse(0, 0, 28, 18, outer.WithAlpha(0.75f));
    p.Ellipse(6, -2, 18, 12, inner.WithAlpha(0.85f));
    p.Ellipse(12, 0, 9, 6, Rgba::Hex(0xFFFFFF, 0.85f));
}

// The shaft runs 2 units into the head so that no gap shows, and the two feathers mirror each
// other across y 0.
void ArrowShape(const Pen& p, Rgba shaft, Rgba head, Rgba fletch) {
    p.Line(-26, 0, 20, 0, 3, shaft);
    p.Poly({{18, -6}, {30, 0}, {18, 6}}, head);
    p.Poly({{-26, 0}, {-18, -6}, {-14, -6}, {-20, 0}}, fletch);
    p.Poly({{-26, 0}, {-18, 6}, {-14, 6}, {-20, 0}}, fletch);
}

// The names become frame names in the sheet, so renaming one changes what must be looked up there.
// The frost and fire variants reuse the shapes of Shell, Puff and ArrowShape with other colours.
std::vector<BulletArt> Bullets() {
    return {
        {"rifle_bullet", 40, 16,
         [](const Pen& p) { Shell(p, 30, 4, Rgba::Hex(0xC9A236), Rgba::Hex(0xE8D27A)); }},
        {"frost_bullet", 40, 16,
         [](const Pen& p) { Shell(p, 30, 4, Rgba::Hex(0x3C8FD9), Rgba::Hex(0xBDEBFF)); }},
        {"pellet", 20, 20, [](const Pen& p) { p.Circle(0, 0, 6, Rgba::Hex(0x8E8E96)); }},
        {"slug", 32, 20, [](const Pen& p) { Shell(p, 22, 6, Rgba::Hex(0xB83A2E), Rgba::Hex(0x7A7A80)); }},
        {"pierce_round", 52, 14,
         [](const Pen& p) {
             Shell(p, 44, 3, Rgba::Hex(0x6A7A40), Rgba::Hex(0xD8F0FF));
             p.Line(-22, 0, -30, 0, 2, Rgba::Hex(0xD8F0FF, 0.6f));
         }},
        {"grenade", 32, 32,
         [](const Pen& p) {
             p.Circle(0, 0, 11, Rgba::Hex(0x5C6E2C));
             p.Rect(-3, -15, 6, 6, Rgba::Hex(0x3A3A3A), 1);
             p.Line(-9, 0, 9, 0, 2, Rgba::Hex(0x3E4A1C));
         }},
        {"ice_grenade", 32, 32,
         [](const Pen& p) {
             p.Circle(0, 0, 11, Rgba::Hex(0x3C8FD9));
             p.Rect(-3, -15, 6, 6, Rgba::Hex(0x3A3A3A), 1);
             p.Circle(-3, -3, 4, Rgba::Hex(0xDFF6FF));
         }},
        {"healing_dart", 48, 16,
         [](const Pen& p) {
             p.Rect(-20, -3, 30, 6, Rgba::Hex(0xF2F7F5), 3);
             p.Poly({{10, -4}, {22, 0}, {10, 4}}, Rgba::Hex(0x9AA4AC));
             p.Rect(-24, -6, 6, 12, Rgba::Hex(0x49D66B), 2);
         }},
        {"arrow", 64, 16,
         [](const Pen& p) { ArrowShape(p, Rgba::Hex(0xC89A5A), Rgba::Hex(0x9AA4AC), Rgba::Hex(0xE8E0D0)); }},
        {"fire_arrow", 64, 20,
         [](const Pen& p) {
             ArrowShape(p, Rgba::Hex(0xC89A5A), Rgba::Hex(0xFF8A2A), Rgba::Hex(0xE8E0D0));
             p.Ellipse(26, 0, 8, 5, Rgba::Hex(0xFFD23A, 0.8f));
         }},
        {"flame", 72, 48, [](const Pen& p) { Puff(p, Rgba::Hex(0xFFC23A), Rgba::Hex(0xE8421E)); }},
        {"frost_flame", 72, 48, [](const Pen& p) { Puff(p, Rgba::Hex(0xBDEBFF), Rgba::Hex(0x2E7AD1)); }},
        {"fireball", 64, 48,
         [](const Pen& p) {
             // The tail goes first so that the ball covers its base. At x -4 the ball is about
             // 13.9 high on either side of the axis, nearly the tail's 14, so the outlines run
             // into each other.
             p.Poly({{-28, 0}, {-4, -14}, {-4, 14}}, Rgba::Hex(0xE8421E, 0.8f));
             p.Circle(4, 0, 16, Rgba::Hex(0xFF7A22));
             p.Circle(8, -2, 9, Rgba::Hex(0xFFD23A));
         }},
        {"water_ball", 56, 48,
         [](const Pen& p) {
             p.Poly({{-24, 0}, {-2, -12}, {-2, 12}}, Rgba::Hex(0x4FB3FF, 0.6f));
             p.Circle(6, 0, 15, Rgba::Hex(0x2E86E8));
             p.Circle(1, -5, 5, Rgba::Hex(0xDFF6FF));
         }},
        {"rocket", 56, 24,
         [](const Pen& p) {
             p.Rect(-20, -5, 34, 10, Rgba::Hex(0xD8D8D0), 4);
             p.Poly({{14, -5}, {24, 0}, {14, 5}}, Rgba::Hex(0xD1392A));
             p.Poly({{-20, -5}, {-26, -10}, {-14, -5}}, Rgba::Hex(0xD1392A));
             p.Poly({{-20, 5}, {-26, 10}, {-14, 5}}, Rgba::Hex(0xD1392A));
         }},
        {"big_rocket", 88, 36,
         [](const Pen& p) {
             // The exhaust goes under the hull, which hides its front 4 units.
             p.Ellipse(-36, 0, 8, 5, Rgba::Hex(0xFFB13B, 0.9f));
             p.Rect(-32, -9, 56, 18, Rgba::Hex(0x5A5F68), 7);
             p.Poly({{24, -9}, {40, 0}, {24, 9}}, Rgba::Hex(0xD1392A));
             p.Poly({{-30, -9}, {-38, -16}, {-20, -9}}, Rgba::Hex(0xD1392A));
             p.Poly({{-30, 9}, {-38, 16}, {-20, 9}}, Rgba::Hex(0xD1392A));
             p.Rect(-8, -9, 6, 18, Rgba::Hex(0xFFD23A));
         }},
        {"heal_wave", 128, 128,
         [](const Pen& p) {
             p.Ring(0, 0, 56, 8, Rgba::Hex(0x7CFF9A, 0.85f));
             p.Ring(0, 0, 46, 3, Rgba::Hex(0xFFFFFF, 0.6f));
         }},
        {"spark_bolt", 56, 24,
         [](const Pen& p) {
             p.Poly({{-24, -4}, {-4, -8}, {-6, -2}, {24, 0}, {2, 6}, {4, 0}, {-24, 4}}, Rgba::Hex(0xFFF27A));
         }},
    };
}

Image BulletFrame(const BulletArt& b) {
    Image img(b.w, b.h);
    Canvas c(img);
    // Half the size puts the drawing's origin in the middle of the frame. At scale 1 local units
    // are pixels, and unlike the preview this frame gets no outline.
    b.draw({c, float(b.w) / 2, float(b.h) / 2, 1});
    return img;
}

// The bullet enlarged on a round badge, as the shop lists it.
Image BulletPreview(const BulletArt& b) {
    Image img(128, 128);
    Canvas c(img);
    c.FillCircle(64, 64, 60, Rgba::Hex(0x1E2A38));
    c.FillCircle(64, 64, 54, Rgba::Hex(0x3A5068));
    Image bullet(128, 128);
    Canvas bc(bullet);
    // The longer side becomes 90 pixels, inside the inner disc's 108. A 40 by 16 bullet grows by
    // min(2.25, 5.6) = 2.25, while the 128 pixel heal wave shrinks to about 0.7.
    const float s = std::min(90.0f / float(b.w), 90.0f / float(b.h));
    b.draw({bc, 64, 64, s});
    Outline(bullet, kInk);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            const uint32_t px = bullet.Get(x, y);
            if (px >> 24) c.Blend(x, y, Rgba::Hex(px & 0xFFFFFF, float(px >> 24) / 255.0f));
        }
    return img;
}

Image Spark() {
    Image img(48, 48);
    Canvas c(img);
    c.FillPolygon(Star(24, 24, 22, 7, 6), Rgba::Hex(0xFFE27A, 0.9f));
    c.FillCircle(24, 24, 6, Rgba::Hex(0xFFFFFF));
    return img;
}

bool BulletSheet(const std::filesystem::path& out) {
    SpriteSheet sheet(100, 1024);
    for (const BulletArt& b : Bullets()) {
        sheet.Add(b.name, BulletFrame(b));
        // The name is made a std::string first, because two plain character pointers cannot be
        // joined with +.
        sheet.Add(std::string(b.name) + "_Preview", BulletPreview(b));
    }
    sheet.Add("Spark", Spark());
    return sheet.Save(out, "sprites/bullets");
}

// ---------------------------------------------------------------- abilities

struct AbilityArt {
    const char* type;
    Rgba colour;
    std::function<void(const Pen&)> symbol; // in a 100-unit box centred at the origin
};

std::vector<AbilityArt> Abilities() {
    // The symbols capture this by value because they are called after this function has returned;
    // a captured reference would dangle.
    const Rgba white = Rgba::Hex(0xFFFFFF);
    return {
        {"Damage", Rgba::Hex(0xC8322C),
         [white](const Pen& p) {
             p.Poly({{0, -38}, {9, 14}, {-9, 14}}, white);
             p.Rect(-20, 14, 40, 7, white, 3);
             p.Rect(-4, 21, 8, 16, white, 2);
         }},
        {"Ammo", Rgba::Hex(0x6A6F78),
         [white](const Pen& p) {
             // Each shell gets a nested pen whose origin is shifted through p and whose scale is
             // multiplied. A shell is 8 * 2.2 = 17.6 units wide and they stand 20 apart, which
             // leaves 2.4 between them.
             for (int i = -1; i <= 1; ++i)
                 Shell({p.c, p.X(float(i) * 20), p.Y(0), p.s * 2.2f}, 8, 8, white, Rgba::Hex(0xFFE27A));
         }},
        {"AttackSpeed", Rgba::Hex(0xD9A21E),
         [white](const Pen& p) {
             // Three arrowheads start at x -30, -8 and 14 and are 16 wide, so the row spans -30 to
             // 30 and stays centred.
             for (int i = 0; i < 3; ++i) {
                 const float x = -30 + float(i) * 22;
                 p.Line(x, -22, x + 16, 0, 8, white);
                 p.Line(x + 16, 0, x, 22, 8, white);
             }
         }},
        {"Heal", Rgba::Hex(0x2FA850),
         [white](const Pen& p) {
             p.Rect(-10, -32, 20, 64, white, 4);
             p.Rect(-32, -10, 64, 20, white, 4);
         }},
        {"FireBall", Rgba::Hex(0xE0641E),
         [](const Pen& p) {
             p.Poly({{-36, 18}, {0, -10}, {6, 18}}, Rgba::Hex(0xFFD23A));
             p.Circle(10, 4, 20, Rgba::Hex(0xFFE9A0));
             p.Circle(14, 2, 11, Rgba::Hex(0xFFFFFF));
         }},
        {"BulletsPerFire", Rgba::Hex(0x2E6FC8),
         [white](const Pen& p) {
             for (int i = -1; i <= 1; ++i)
                 p.Line(-26, 0, 30, float(i) * 24, 7, white);
             // The disc covers the point where the three lines start, hiding their overlapping
             // ends.
             p.Circle(-28, 0, 9, white);
         }},
        {"Projectile", Rgba::Hex(0x7A3BC8),
         [white](const Pen& p) {
             Shell({p.c, p.X(-2), p.Y(0), p.s * 2.4f}, 24, 6, white, Rgba::Hex(0xE2B8FF));
             p.Line(-30, -28, 24, -28, 5, white);
             p.Poly({{22, -36}, {34, -28}, {22, -20}}, white);
         }},
        {"BigRocket", Rgba::Hex(0x8C1E1E),
         [white](const Pen& p) {
             p.Rect(-30, -10, 46, 20, white, 8);
             p.Poly({{16, -10}, {36, 0}, {16, 10}}, Rgba::Hex(0xFFD23A));
             p.Poly({{-26, -10}, {-36, -24}, {-14, -10}}, white);
             p.Poly({{-26, 10}, {-36, 24}, {-14, 10}}, white);
         }},
        {"Pierce", Rgba::Hex(0x1E9AA8),
         [white](const Pen& p) {
             // The translucent plates are drawn before the arrow so that it appears to pass
             // through them.
             p.Rect(-16, -32, 8, 64, white.WithAlpha(0.7f), 2);
             p.Rect(8, -32, 8, 64, white.WithAlpha(0.7f), 2);
             p.Line(-38, 0, 28, 0, 7, white);
             p.Poly({{26, -12}, {40, 0}, {26, 12}}, white);
         }},
        {"Invulnerable", Rgba::Hex(0xC89A1E),
         [white](const Pen& p) {
             p.Poly({{0, -36}, {30, -24}, {26, 12}, {0, 36}, {-26, 12}, {-30, -24}}, white);
             // This inner shape has its straight side on x 0, so only the right half is tinted and
             // the shield looks folded down the middle.
             p.Poly({{0, -26}, {20, -18}, {17, 8}, {0, 26}}, Rgba::Hex(0xFFE27A));
         }},
        {"RandomAbility", Rgba::Hex(0xB8328C),
         [white](const Pen& p) {
             p.Rect(-30, -30, 60, 60, white, 10);
             // The pips repeat the ability's own colour to look like holes in the die; change both
             // values together.
             const Rgba pip = Rgba::Hex(0xB8328C);
             for (Vec2 d : {Vec2{-16, -16}, Vec2{16, -16}, Vec2{0, 0}, Vec2{-16, 16}, Vec2{16, 16}})
                 p.Circle(d.x, d.y, 6, pip);
         }},
        {"WaterBall", Rgba::Hex(0x2E86E8),
         [white](const Pen& p) {
             // The triangle's base at y 4 is 22 wide to each side and the circle there is about
             // 22.2, so the two join into one drop without a step.
             p.Poly({{0, -38}, {22, 4}, {-22, 4}}, white);
             p.Circle(0, 10, 23, white);
             p.Circle(-7, 8, 7, Rgba::Hex(0x9FD6FF));
         }},
    };
}

// A roman numeral (I, V and X strokes) in a 1-unit-high box at the pen's origin; returns its width.
float Numeral(const Pen& p, int n, Rgba colour) {
    // n must be 1 to 10, since it indexes this table directly; AbilityLevel draws no numeral for
    // level 0.
    static const char* const kRoman[] = {"I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X"};
    float x = 0;
    for (const char* ch = kRoman[n - 1]; *ch; ++ch) {
        if (*ch == 'I') {
            p.Line(x + 0.15f, 0, x + 0.15f, 1, 0.22f, colour);
            x += 0.45f;
        } else if (*ch == 'V') {
            p.Line(x, 0, x + 0.35f, 1, 0.22f, colour);
            p.Line(x + 0.35f, 1, x + 0.7f, 0, 0.22f, colour);
            x += 0.9f;
        } else {
            p.Line(x, 0, x + 0.7f, 1, 0.22f, colour);
            p.Line(x + 0.7f, 0, x, 1, 0.22f, colour);
            x += 0.9f;
        }
    }
    // Each letter advances by its width plus a gap of about 0.2, and the last gap is taken off
    // again. VIII gives 0.9 + 3 * 0.45 - 0.2 = 2.05.
    return x - 0.2f;
}

// Runs Numeral itself far outside a one-pixel image and keeps only the returned width, so the
// spacing rules live in one place. The result is in units of the numeral's height.
float NumeralWidth(int n) {
    Image scratch(1, 1);
    Canvas c(scratch);
    return Numeral({c, -1000, -1000, 1}, n, Rgba::Hex(0));
}

// The special button's picture: the symbol on a disc of the ability's colour.
Image AbilityButton(const AbilityArt& a) {
    Image img(128, 128);
    Canvas c(img);
    c.FillCircle(64, 64, 60, a.colour.Shade(-0.45f));
    // The gradient's centre lies up and left of the disc's, so the light seems to fall from there
    // and the dark rim shows mostly at the lower right.
    c.RadialGradient(60, 58, 54, a.colour.Shade(0.25f), a.colour);
    a.symbol({c, 64, 64, 1.05f});
    return img;
}

// The shop's picture of one level: the symbol on a rounded square and the level's numeral
// on a badge in the lower right corner (level 0: no badge).
Image AbilityLevel(const AbilityArt& a, int level) {
    Image img(128, 128);
    Canvas c(img);
    c.FillRoundedRect(4, 4, 120, 120, 20, a.colour.Shade(-0.45f));
    c.FillRoundedRect(9, 9, 110, 110, 16, a.colour);
    // Brighter with every level.
    c.RadialGradient(56, 50, 60, a.colour.Shade(0.1f + 0.04f * float(level)), a.colour.WithAlpha(0));
    // The symbol is smaller than on the button and shifted up and left to leave room for the
    // badge.
    a.symbol({c, 58, 58, 0.85f});
    if (level > 0) {
        const float h = 26, w = NumeralWidth(level) * h;
        // The badge's right and bottom edges stay at 110 and 112 whatever the level, and wider
        // numerals grow to the left. For VIII, w is 53.3 and bx 50.7, so the badge runs from 44.7
        // to 110.
        const float bx = 120 - w - 16, by = 120 - h - 14;
        c.FillRoundedRect(bx - 6, by - 6, w + 12, h + 12, 8, Rgba::Hex(0x1A1420, 0.9f));
        // With h as the scale, the one-unit-high numeral becomes 26 pixels tall, matching the
        // width worked out above.
        Numeral({c, bx, by, h}, level, Rgba::Hex(0xFFE27A));
    }
    return img;
}

bool AbilitySheet(const std::filesystem::path& out) {
    // Twelve abilities with one button and ten levels each make 132 frames of 128 by 128 pixels.
    SpriteSheet sheet(100, 2048);
    for (const AbilityArt& a : Abilities()) {
        sheet.Add(std::string(a.type) + "_Button", AbilityButton(a));
        // These name the frames, while kRoman in Numeral is what gets drawn; both are indexed by
        // level - 1 and must stay in step with the loop's limit of 10.
        static const char* const kLevels[] = {"I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X"};
        for (int level = 1; level <= 10; ++level)
            sheet.Add(std::string(a.type) + "_" + kLevels[level - 1], AbilityLevel(a, level));
    }
    return sheet.Save(out, "sprites/abilities");
}

// ---------------------------------------------------------------- the generator

bool ArsenalArt(const std::filesystem::path& out) {
    bool ok = true;
    for (const WeaponArt& art : kWeapons)
        ok = WeaponSheet(out, art) && ok;
    // ok is tested last, so a failed weapon does not stop the other sheets. A failed bullet sheet
    // does skip the abilities.
    return BulletSheet(out) && AbilitySheet(out) && ok;
}

} // namespace
} // namespace artgen

// This stands outside the namespaces, hence the qualified name; the function in the unnamed
// namespace is still reachable from within the same source file.
RG_GENERATOR("arsenal art", artgen::ArsenalArt);
