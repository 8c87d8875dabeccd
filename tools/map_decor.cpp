// The decorations of the level maps: trees, rocks, buildings and props, one picture each,
// drawn at 64 pixels a world unit with a soft shadow at the foot so they sit on the ground.
// Tiled reads them as an image-collection tileset (maps/tilesets/decor.tsj); the importer
// turns each placed one into a sprite of maps/tilesets/decor/<name>.png.
#include <cmath>
#include <fstream>

#include "canvas.hpp"
#include "map_tiles.hpp"

namespace artgen {
namespace {
namespace fs = std::filesystem;

Rgba H(uint32_t hex, float a = 1) {
    return Rgba::Hex(hex, a);
}

// Call this before drawing the object, since whatever is painted later covers it and only the rim
// at the foot should remain visible.
void Shadow(Canvas& c, float cx, float cy, float rx, float ry) {
    c.FillEllipse(cx, cy, rx, ry, H(0x000000, 0.28f));
}

// A crown of leaves: overlapping circles, darker below, with light flecks on top.
void Crown(Canvas& c, float cx, float cy, float r, Rgba leaf) {
    // Each row is an x offset, a y offset and a radius, all in units of r, with y growing
    // downwards. For the oak's r of 44 the second circle sits 24 pixels left and 11 down, with
    // radius 31. The crown reaches 1.25 r to either side, so the canvas must leave that much room.
    const float offsets[][3] = {
        {0, 0, 1}, {-0.55f, 0.25f, 0.7f}, {0.55f, 0.25f, 0.7f}, {-0.3f, -0.45f, 0.65f}, {0.35f, -0.4f, 0.6f}};
    // All dark circles are laid down before any light one. Done pair by pair, the shade of one
    // clump would cut across the leaves of its neighbour. The 3 pixels of drop and the smaller
    // light radius leave a dark rim below.
    for (const auto& o : offsets)
        c.FillCircle(cx + o[0] * r, cy + o[1] * r + 3, o[2] * r, leaf.Shade(-0.35f));
    for (const auto& o : offsets)
        c.FillCircle(cx + o[0] * r, cy + o[1] * r, o[2] * r * 0.92f, leaf);
    c.FillCircle(cx - r * 0.3f, cy - r * 0.45f, r * 0.28f, leaf.Shade(0.25f));
}

// The trunk starts at y 84 and the crown comes down to about 105, so the crown has to be drawn
// second to hide the trunk's top.
Image Oak() {
    Image img(128, 150);
    Canvas c(img);
    Shadow(c, 64, 140, 40, 9);
    c.FillRect(56, 84, 16, 56, H(0x6B4A2C));
    c.FillRect(56, 84, 5, 56, H(0x86603A));
    Crown(c, 64, 58, 44, H(0x3F7F35));
    return img;
}

// Here base is the y of the foot and h the height from there to the tip. The tree is a trunk stub
// and three triangles, stacked from the tip down.
void Pine(Canvas& c, float cx, float base, float h, Rgba needles, bool snow) {
    c.FillRect(cx - 5, base - 22, 10, 22, H(0x5A3E26));
    for (int i = 0; i < 3; ++i) {
        // Each tier starts above the bottom of the one before, so no gap shows. With base 152 and
        // h 145 the tiers run from 7 to 99, 39 to 117 and 71 to 134, while the half width grows
        // from 18 to 27 to 36.
        const float top = base - h + float(i) * h * 0.22f, bottom = base - 18 - float(2 - i) * h * 0.12f;
        const float half = 18 + float(i) * 9;
        c.FillPolygon({{cx, top}, {cx + half, bottom}, {cx - half, bottom}}, needles.Shade(-0.1f * float(i)));
        // Using one fraction for both x and y keeps a snow corner on the tier's sloping edge, and
        // the unequal 0.45 and 0.5 tilt the snow line. As this is inside the loop, the next tier
        // covers part of the snow above it.
        if (snow)
            c.FillPolygon({{cx, top},
                           {cx + half * 0.45f, top + (bottom - top) * 0.45f},
                           {cx - half * 0.5f, top + (bottom - top) * 0.5f}},
                          H(0xF2F6FA));
    }
}

// A height of 145 from the foot at 152 puts the tip at y 7, inside the canvas; a taller tree needs
// a taller image.
Image PineTree(bool snow) {
    Image img(96, 160);
    Canvas c(img);
    Shadow(c, 48, 152, 30, 7);
    Pine(c, 48, 152, 145, snow ? H(0x2F5E48) : H(0x2C6B3A), snow);
    return img;
}

Image Palm() {
    Image img(128, 160);
    Canvas c(img);
    Shadow(c, 60, 152, 30, 7);
    // The trunk is a chain of ellipses leaning right as it rises. They are 12.5 pixels apart and
    // 14 high, so they just overlap; fewer steps would open gaps.
    for (int i = 0; i < 8; ++i) {
        const float t = float(i) / 8;
        c.FillEllipse(60 + t * 14, 150 - t * 100, 8, 7, H(i % 2 ? 0x8A6A40 : 0x9E7C4C));
    }
    const float tx = 76, ty = 48;
    // Radians with y pointing down, so the negative angles point upwards.
    const float angles[] = {-2.8f, -2.2f, -1.0f, -0.4f, 0.3f, -1.6f};
    for (float a : angles) {
        // Each frond is two lines that rise and then droop: the middle is lifted by 12 and the tip
        // lowered by 18. For angle -0.4 it goes from y 48 up to about 30 and down to about 54,
        // with the tip at x 124, close to the canvas edge at 128.
        const Vec2 tip{tx + std::cos(a) * 52, ty + std::sin(a) * 30 + 18};
        c.Line({tx, ty}, {(tx + tip.x) / 2, ty - 12 + std::sin(a) * 14}, 9, H(0x3E8C3A));
        c.Line({(tx + tip.x) / 2, ty - 12 + std::sin(a) * 14}, tip, 6, H(0x4FA047));
    }
    // Drawn last, the two nuts cover the place where trunk and fronds meet.
    c.FillCircle(72, 54, 6, H(0x6B4A2C));
    c.FillCircle(81, 55, 6, H(0x5E4026));
    return img;
}

Image DeadTree() {
    Image img(112, 140);
    Canvas c(img);
    Shadow(c, 56, 132, 28, 6);
    const Rgba bark = H(0x4A3A34);
    // The limbs hang together by their coordinates alone. The twig at 40, 58 begins on the left
    // branch and the one at 74, 48 on the right branch, so moving a branch means moving its twig
    // as well.
    c.Line({56, 132}, {54, 60}, 12, bark);
    c.Line({54, 80}, {28, 40}, 7, bark);
    c.Line({55, 70}, {86, 34}, 7, bark);
    c.Line({40, 58}, {30, 62}, 4, bark);
    c.Line({74, 48}, {84, 58}, 4, bark);
    c.Line({54, 62}, {58, 16}, 6, bark);
    return img;
}

Image Bush(uint32_t leaf) {
    Image img(80, 56);
    Canvas c(img);
    Shadow(c, 40, 48, 32, 6);
    // The two darker side clumps go first, so the lighter middle one overlaps them and looks
    // nearer.
    c.FillCircle(26, 34, 16, H(leaf).Shade(-0.2f));
    c.FillCircle(52, 34, 17, H(leaf).Shade(-0.25f));
    c.FillCircle(40, 24, 19, H(leaf));
    c.FillCircle(34, 18, 6, H(leaf).Shade(0.25f));
    return img;
}

// Corners are fractions of the width and height, so one outline serves each size, while the foot
// stays 8 to 10 pixels above the lower edge to leave room for the shadow. At 80 by 60 the peak is
// at 36, 7 and the foot at 52.
Image Rock(int w, int h, uint32_t stone) {
    Image img(w, h);
    Canvas c(img);
    const float fw = float(w), fh = float(h);
    Shadow(c, fw / 2, fh - 8, fw * 0.42f, 6);
    c.FillPolygon({{fw * 0.1f, fh - 8},
                   {fw * 0.2f, fh * 0.35f},
                   {fw * 0.45f, fh * 0.12f},
                   {fw * 0.78f, fh * 0.25f},
                   {fw * 0.92f, fh - 10}},
                  H(stone));
    // The light and dark facets reuse corners of the outline and meet each other at 0.55, 0.5. A
    // corner moved in one polygon has to move in the others too, or a facet will stick out of the
    // stone.
    c.FillPolygon(
        {{fw * 0.2f, fh * 0.35f}, {fw * 0.45f, fh * 0.12f}, {fw * 0.55f, fh * 0.5f}, {fw * 0.3f, fh * 0.6f}},
        H(stone).Shade(0.2f));
    c.FillPolygon(
        {{fw * 0.55f, fh * 0.5f}, {fw * 0.78f, fh * 0.25f}, {fw * 0.92f, fh - 10}, {fw * 0.6f, fh - 9}},
        H(stone).Shade(-0.2f));
    return img;
}

// A house seen from the front: walls, a pitched roof, a door and two lit windows.
Image Cottage(uint32_t wall, uint32_t roof) {
    Image img(192, 168);
    Canvas c(img);
    Shadow(c, 96, 160, 86, 8);
    c.FillRect(22, 70, 148, 90, H(wall));
    for (float y = 80; y < 160; y += 14)
        c.FillRect(22, y, 148, 2, H(wall).Shade(-0.12f));
    // The roof overhangs the walls by 14 pixels on each side and reaches 6 below their top, which
    // hides the seam.
    c.FillPolygon({{8, 76}, {96, 14}, {184, 76}}, H(roof));
    c.FillPolygon({{8, 76}, {96, 14}, {96, 26}, {24, 76}}, H(roof).Shade(0.18f));
    // The chimney runs down to y 52, while the roof's slope passes it between about 35 and 46, so
    // its foot overlaps the roof and does not float.
    c.FillRect(126, 22, 16, 30, H(0x7A6A60));
    c.FillRoundedRect(82, 112, 28, 48, 6, H(0x5A3A24));
    // Frame, pane and centre bar are painted in that order, each over the last.
    for (float x : {40.0f, 130.0f}) {
        c.FillRect(x, 96, 26, 24, H(0x3A2A20));
        c.FillRect(x + 3, 99, 20, 18, H(0xF2D27A));
        c.FillRect(x + 12, 99, 2, 18, H(0x3A2A20));
    }
    return img;
}

Image Tower() {
    Image img(112, 224);
    Canvas c(img);
    Shadow(c, 56, 216, 48, 8);
    c.FillRect(22, 40, 68, 178, H(0x8E8A84));
    // Eleven rows of 16 pixels starting at 44 end at 218, exactly the foot of the wall. Odd rows
    // shift by 8 to break the joints, and the remainder cycles the stones through four shades from
    // -0.08 to 0.07.
    for (int row = 0; row < 11; ++row)
        for (int col = 0; col < 4; ++col)
            c.FillRect(24 + float(col) * 17 + float(row % 2) * 8, 44 + float(row) * 16, 15, 14,
                       H(0x8E8A84).Shade(((row * 3 + col) % 4) * 0.05f - 0.08f));
    // The teeth span x 16 to 96, the same as the ledge drawn next. They reach down to 42 and the
    // ledge starts at 36, so it covers their lower ends.
    for (int i = 0; i < 4; ++i)
        c.FillRect(16 + float(i) * 22, 22, 14, 20, H(0x7C7872));
    c.FillRect(16, 36, 80, 8, H(0x6C6862));
    c.FillRoundedRect(46, 90, 20, 30, 8, H(0x2A2420));
    c.FillRect(50, 96, 12, 18, H(0xF2C260));
    return img;
}

Image Tent(uint32_t cloth) {
    Image img(128, 96);
    Canvas c(img);
    Shadow(c, 64, 88, 58, 7);
    c.FillPolygon({{8, 88}, {64, 14}, {120, 88}}, H(cloth));
    // The right face reuses the tent's peak and right corner, and the dark doorway after it has to
    // come last because it overlaps this face.
    c.FillPolygon({{64, 14}, {120, 88}, {86, 88}}, H(cloth).Shade(-0.25f));
    c.FillPolygon({{52, 88}, {64, 50}, {76, 88}}, H(0x3A2618));
    c.Line({64, 14}, {64, 4}, 3, H(0x5A3E26));
    c.FillPolygon({{64, 4}, {80, 8}, {64, 12}}, H(0xD8443A));
    return img;
}

// A hut on stilts for the swamp.
Image StiltHut() {
    Image img(144, 150);
    Canvas c(img);
    Shadow(c, 72, 142, 58, 7);
    // The stilts reach up to 96, behind the deck that ends at 98, so the deck must follow them.
    for (float x : {30.0f, 62.0f, 94.0f, 114.0f})
        c.FillRect(x, 96, 7, 46, H(0x4E3A28));
    c.FillRect(18, 90, 110, 8, H(0x6E5236));
    c.FillRect(28, 52, 90, 40, H(0x8A6A45));
    for (float x = 30; x < 118; x += 10)
        c.FillRect(x, 52, 2, 40, H(0x6E5236));
    c.FillPolygon({{10, 58}, {72, 12}, {134, 58}}, H(0xB8A058));
    // The straw lines start evenly along the eaves and close up to a quarter of that spread at the
    // top: the one from x 20 ends at 59.
    for (float x = 20; x < 130; x += 9)
        c.Line({x, 58}, {72 + (x - 72) * 0.25f, 18}, 1.2f, H(0x8A7840));
    c.FillRect(62, 66, 18, 26, H(0x2E2218));
    return img;
}

Image RuinPillar() {
    Image img(64, 140);
    Canvas c(img);
    Shadow(c, 32, 132, 26, 6);
    c.FillRect(12, 120, 40, 12, H(0xB4AA98));
    c.FillRect(18, 30, 28, 92, H(0xC8BEAC));
    for (float x = 22; x < 44; x += 7)
        c.FillRect(x, 30, 2, 92, H(0xA89E8C));
    // The jagged top shares its lower edge, y 30, with the top of the shaft and is wider by 4
    // pixels on each side.
    c.FillPolygon({{14, 30}, {50, 30}, {46, 16}, {36, 22}, {24, 12}, {16, 20}}, H(0xB4AA98));
    c.Line({24, 60}, {34, 76}, 2, H(0x7A7264));
    return img;
}

Image RuinWall() {
    Image img(160, 100);
    Canvas c(img);
    Shadow(c, 80, 92, 72, 7);
    // Stones in each column, counted from the ground up. A row takes 15 pixels, so a column of 5
    // tops out at y 9; a sixth would leave the canvas.
    const int heights[] = {5, 4, 5, 3, 2, 3, 4, 2};
    for (int col = 0; col < 8; ++col)
        for (int row = 0; row < heights[col]; ++row)
            c.FillRect(10 + float(col) * 18 + float(row % 2) * 4, 84 - float(row + 1) * 15, 16, 13,
                       H(0xA29A8A).Shade(((col + row) % 3) * 0.06f - 0.06f));
    c.FillCircle(40, 86, 5, H(0x5E7A3A));
    c.FillCircle(120, 86, 6, H(0x5E7A3A));
    return img;
}

Image Crystal(uint32_t glow) {
    Image img(80, 112);
    Canvas c(img);
    // A faint pool of the crystal's own colour takes the place of the dark shadow.
    c.FillEllipse(40, 102, 30, 7, H(glow, 0.25f));
    // Each row holds the centre x, the tip's y, the half width at the shoulders and the foot's y.
    // The first shard has its tip at 40, 8, shoulders at x 26 and 54 and a foot at 100. The tall
    // one comes first so the side shards stand in front of it.
    const float shards[][4] = {{40, 8, 14, 100}, {22, 40, 10, 102}, {58, 34, 10, 102}};
    for (const auto& s : shards) {
        c.FillPolygon({{s[0], s[1]},
                       {s[0] + s[2], s[1] + 26},
                       {s[0] + s[2] * 0.6f, s[3]},
                       {s[0] - s[2] * 0.6f, s[3]},
                       {s[0] - s[2], s[1] + 26}},
                      H(glow).Shade(-0.15f));
        // The light facet runs from the tip to the right shoulder and the middle of the foot,
        // leaving the left side in the darker shade.
        c.FillPolygon({{s[0], s[1]}, {s[0] + s[2], s[1] + 26}, {s[0], s[3]}}, H(glow).Shade(0.3f));
    }
    return img;
}

Image Cactus() {
    Image img(64, 110);
    Canvas c(img);
    Shadow(c, 32, 104, 20, 5);
    const Rgba green = H(0x4E8A44);
    c.FillRoundedRect(24, 14, 16, 92, 8, green);
    c.FillRoundedRect(6, 40, 12, 30, 6, green);
    // This bar overlaps both the arm and the trunk in the same green, so the joints do not show.
    // The right arm is joined the same way.
    c.FillRect(12, 62, 16, 9, green);
    c.FillRoundedRect(46, 30, 12, 30, 6, green);
    c.FillRect(36, 52, 16, 9, green);
    c.FillRect(30, 18, 3, 84, H(0x6FAA5E));
    c.FillCircle(32, 12, 5, H(0xF08AB0));
    return img;
}

Image Lamp() {
    Image img(40, 110);
    Canvas c(img);
    Shadow(c, 20, 104, 12, 4);
    c.FillRect(17, 24, 6, 80, H(0x3A3A40));
    c.FillRect(10, 100, 20, 6, H(0x3A3A40));
    // The halo lies over the post but under the lantern. It fades to the same colour at zero
    // alpha, so no other tint appears on the way out, and its radius of 18 fits the 40 pixel
    // width.
    c.RadialGradient(20, 18, 18, H(0xFFE08A, 0.8f), H(0xFFE08A, 0));
    c.FillRoundedRect(12, 8, 16, 18, 3, H(0xFFD66A));
    c.FillRect(10, 4, 20, 5, H(0x3A3A40));
    return img;
}

Image Fence() {
    Image img(128, 48);
    Canvas c(img);
    // The rails run from edge to edge so that fences placed side by side join up.
    c.FillRect(0, 18, 128, 6, H(0x8A6A45));
    c.FillRect(0, 32, 128, 6, H(0x7A5C3A));
    for (float x = 4; x < 128; x += 30)
        c.FillPolygon({{x, 46}, {x, 10}, {x + 5, 4}, {x + 10, 10}, {x + 10, 46}}, H(0x9E7C52));
    return img;
}

Image Barrels() {
    Image img(80, 72);
    Canvas c(img);
    Shadow(c, 40, 66, 34, 6);
    for (float x : {22.0f, 54.0f}) {
        c.FillRoundedRect(x - 14, 24, 28, 42, 8, H(0x8A5A30));
        c.FillRect(x - 14, 32, 28, 4, H(0x4A4448));
        c.FillRect(x - 14, 54, 28, 4, H(0x4A4448));
    }
    // The third barrel overlaps the tops of the lower two by 6 pixels and is drawn last, so it
    // stands in front of them.
    c.FillRoundedRect(24, 4, 32, 26, 6, H(0x9A6A3A));
    c.FillRect(24, 14, 32, 4, H(0x4A4448));
    return img;
}

Image Reeds() {
    Image img(80, 64);
    Canvas c(img);
    for (int i = 0; i < 9; ++i) {
        // The remainders scatter lean and height without a random source, so the picture is the
        // same in each run. Reed 1 leans 2 to the right and its tip is at y 21; the lean stays
        // between -3 and 3.
        const float x = 10 + float(i) * 7, lean = float((i * 5) % 7) - 3;
        c.Line({x, 62}, {x + lean, 14 + float((i * 7) % 12)}, 2.2f, H(0x6E8A3C));
        // Every third reed gets a seed head, centred on its tip. The position repeats the formulas
        // of the line above, so the two must be changed together.
        if (i % 3 == 0)
            c.FillRoundedRect(x + lean - 2.5f, 12 + float((i * 7) % 12), 5, 13, 2.5f, H(0x6A4A2A));
    }
    return img;
}

Image Bones() {
    Image img(80, 40);
    Canvas c(img);
    const Rgba bone = H(0xE8E0CC);
    c.Line({10, 30}, {44, 22}, 4, bone);
    c.FillCircle(9, 28, 4, bone);
    c.FillCircle(45, 21, 4, bone);
    c.FillCircle(60, 24, 10, bone);
    c.FillCircle(56, 23, 2.5f, H(0x3A3430));
    c.FillCircle(64, 23, 2.5f, H(0x3A3430));
    c.FillRect(55, 30, 10, 4, bone);
    return img;
}

Image Keep() {
    Image img(256, 224);
    Canvas c(img);
    Shadow(c, 128, 216, 118, 9);
    const Rgba stone = H(0x7E7A86);
    c.FillRect(20, 70, 216, 148, stone);
    // Odd rows run to x 245, past the wall's edge at 236. The right tower, from 196 to 246, hides
    // that, which is why the towers come after the stonework.
    for (int row = 0; row < 9; ++row)
        for (int col = 0; col < 12; ++col)
            c.FillRect(22 + float(col) * 18 + float(row % 2) * 9, 74 + float(row) * 16, 16, 14,
                       stone.Shade(((row * 5 + col * 3) % 4) * 0.05f - 0.08f));
    for (float x : {10.0f, 196.0f}) {
        c.FillRect(x, 30, 50, 188, stone.Shade(-0.08f));
        // Three teeth of 14, set 18 apart, fill the tower's width of 50 exactly, and they overlap
        // its top by 2 pixels.
        for (int i = 0; i < 3; ++i)
            c.FillRect(x + float(i) * 18, 16, 14, 16, stone.Shade(-0.08f));
        c.FillRoundedRect(x + 19, 70, 12, 22, 6, H(0x201C24));
    }
    // A radius of half the gate's width closes the top in a round arch.
    c.FillRoundedRect(100, 140, 56, 78, 28, H(0x3A2A22));
    for (float x = 106; x < 152; x += 10)
        c.FillRect(x, 144, 3, 74, H(0x5A4A40));
    return img;
}

Image Banner(uint32_t cloth) {
    Image img(48, 120);
    Canvas c(img);
    Shadow(c, 24, 114, 10, 4);
    c.FillRect(21, 6, 5, 110, H(0x5A4A3A));
    // The middle point of the lower edge is 8 pixels higher than its corners, which gives the
    // cloth its swallowtail.
    c.FillPolygon({{26, 12}, {46, 12}, {46, 64}, {36, 56}, {26, 64}}, H(cloth));
    c.FillCircle(36, 32, 5, H(0xF2D27A));
    return img;
}

Image Well() {
    Image img(96, 96);
    Canvas c(img);
    Shadow(c, 48, 90, 40, 6);
    c.FillRoundedRect(14, 54, 68, 36, 6, H(0x8E8A84));
    // The water overlaps the rim, and the posts that follow are drawn over it so they seem to
    // stand in front.
    c.FillEllipse(48, 56, 34, 8, H(0x2A3A4A));
    c.FillRect(16, 14, 6, 44, H(0x6B4A2C));
    c.FillRect(74, 14, 6, 44, H(0x6B4A2C));
    c.FillPolygon({{8, 20}, {48, 2}, {88, 20}}, H(0xA0483A));
    return img;
}

Image Stall(uint32_t awning) {
    Image img(160, 128);
    Canvas c(img);
    Shadow(c, 80, 122, 72, 6);
    c.FillRect(20, 70, 120, 50, H(0x9E7C52));
    c.FillRect(20, 70, 120, 6, H(0x7A5C3A));
    // The fruit reaches down to y 74, over the counter's board at 70 to 76, so it must come after
    // the board. The two on the left are red, the two on the right amber.
    for (float x : {30.0f, 60.0f, 96.0f, 124.0f})
        c.FillCircle(x, 66, 8, H(x < 80 ? 0xE0503A : 0xF2B040));
    c.FillRect(22, 30, 5, 40, H(0x5A4A3A));
    c.FillRect(133, 30, 5, 40, H(0x5A4A3A));
    // Six stripes of 22 pixels cover x 14 to 146, each ending in a point at its middle. Even
    // stripes take the given colour, odd ones are cream. They follow the poles to hide their tops.
    for (int i = 0; i < 6; ++i)
        c.FillPolygon({{14 + float(i) * 22, 18},
                       {36 + float(i) * 22, 18},
                       {36 + float(i) * 22, 36},
                       {25 + float(i) * 22, 42},
                       {14 + float(i) * 22, 36}},
                      i % 2 ? H(0xF4EEE0) : H(awning));
    return img;
}

Image Igloo() {
    Image img(144, 96);
    Canvas c(img);
    Shadow(c, 72, 90, 64, 6);
    c.FillEllipse(72, 90, 62, 66, H(0xE6EEF6));
    // The dome is cut at the ground.
    for (int y = 91; y < 96; ++y)
        for (int x = 0; x < 144; ++x)
            img.Set(x, y, 0);
    for (float y = 40; y < 90; y += 14)
        c.FillRect(14, y, 116, 1.5f, H(0xB8C6D8));
    c.FillRoundedRect(58, 58, 28, 32, 14, H(0x3A4A5E));
    return img;
}

Image Obsidian() {
    Image img(96, 128);
    Canvas c(img);
    // An orange glow replaces the usual shadow, and the half-clear crack drawn at the end repeats
    // its tone.
    c.FillEllipse(48, 120, 34, 6, H(0xFF6A20, 0.3f));
    c.FillPolygon({{14, 122}, {30, 30}, {44, 6}, {56, 40}, {72, 20}, {84, 122}}, H(0x2A2230));
    c.FillPolygon({{30, 30}, {44, 6}, {48, 122}, {24, 122}}, H(0x3E3448));
    c.Line({40, 120}, {46, 60}, 2, H(0xFF7A20, 0.8f));
    return img;
}

Image LilyPads() {
    Image img(80, 44);
    Canvas c(img);
    c.FillEllipse(24, 26, 16, 10, H(0x4E8A3A));
    c.FillEllipse(56, 18, 12, 8, H(0x5C9C42));
    c.FillCircle(58, 16, 3, H(0xF2A0C8));
    return img;
}

Image Haystack() {
    Image img(96, 80);
    Canvas c(img);
    Shadow(c, 48, 74, 40, 6);
    c.FillEllipse(48, 56, 40, 28, H(0xD8B450));
    c.FillEllipse(48, 34, 26, 24, H(0xE4C462));
    // The straws lean inwards to half their spread at the top, so the one from x 20 ends at 34.
    for (float x = 20; x < 80; x += 8)
        c.Line({x, 70}, {48 + (x - 48) * 0.5f, 20}, 1.2f, H(0xB8943A));
    return img;
}

Image Stump() {
    Image img(64, 48);
    Canvas c(img);
    Shadow(c, 32, 42, 26, 5);
    c.FillRect(14, 18, 36, 24, H(0x6B4A2C));
    // The cut face is as wide as the trunk, 14 to 50, and centred on its top edge, which turns the
    // flat edge into a round one.
    c.FillEllipse(32, 18, 18, 7, H(0xC49A62));
    c.StrokeCircle(32, 18, 4, 1.2f, H(0x8A6A45));
    return img;
}

} // namespace

// The order is part of the map format: a picture's position is its tile id in decor.tsj and its
// index when the level buttons are drawn. If the tileset's first gid were 200, a placed palm would
// be 203. Add new ones at the end, since an insertion would change what the placed ids mean. Names
// must be unique because each becomes a file name. The pictures are drawn afresh on each call.
std::vector<Decoration> Decorations() {
    std::vector<Decoration> d;
    d.push_back({"oak", Oak()});
    d.push_back({"pine", PineTree(false)});
    d.push_back({"snow_pine", PineTree(true)});
    d.push_back({"palm", Palm()});
    d.push_back({"dead_tree", DeadTree()});
    d.push_back({"bush", Bush(0x4A8A3C)});
    d.push_back({"dry_bush", Bush(0x9A8A48)});
    d.push_back({"rock", Rock(80, 60, 0x8E8C88)});
    d.push_back({"boulder", Rock(112, 88, 0x7E7870)});
    d.push_back({"sand_rock", Rock(96, 72, 0xC0986A)});
    d.push_back({"ice_rock", Rock(96, 72, 0xA8C8E0)});
    d.push_back({"cottage", Cottage(0xD8C8A4, 0xA0483A)});
    d.push_back({"barn", Cottage(0xB0503A, 0x5A4A40)});
    d.push_back({"tower", Tower()});
    d.push_back({"tent", Tent(0xD8B878)});
    d.push_back({"tent_red", Tent(0xB8483A)});
    d.push_back({"stilt_hut", StiltHut()});
    d.push_back({"ruin_pillar", RuinPillar()});
    d.push_back({"ruin_wall", RuinWall()});
    d.push_back({"crystal", Crystal(0x8A6AF0)});
    d.push_back({"crystal_blue", Crystal(0x4AB8F0)});
    d.push_back({"cactus", Cactus()});
    d.push_back({"lamp", Lamp()});
    d.push_back({"fence", Fence()});
    d.push_back({"barrels", Barrels()});
    d.push_back({"reeds", Reeds()});
    d.push_back({"bones", Bones()});
    d.push_back({"keep", Keep()});
    d.push_back({"banner", Banner(0x3A5AB8)});
    d.push_back({"banner_red", Banner(0xB8363A)});
    d.push_back({"well", Well()});
    d.push_back({"stall", Stall(0xD84A3A)});
    d.push_back({"stall_blue", Stall(0x3A6AD8)});
    d.push_back({"igloo", Igloo()});
    d.push_back({"obsidian", Obsidian()});
    d.push_back({"lily_pads", LilyPads()});
    d.push_back({"haystack", Haystack()});
    d.push_back({"stump", Stump()});
    return d;
}

// Writes one PNG for each decoration and the tileset file that lists them. The decor folder inside
// the given one must already exist; MapArt creates it. A picture that fails to save makes the
// result false but does not stop the rest.
bool DecorTileset(const fs::path& folder) {
    const std::vector<Decoration> all = Decorations();
    bool ok = true;
    int maxW = 0, maxH = 0;
    std::ofstream tsj(folder / "decor.tsj");
    std::string tiles;
    for (size_t i = 0; i < all.size(); ++i) {
        const Decoration& d = all[i];
        ok = SavePng(d.image, folder / "decor" / (d.name + ".png")) && ok;
        maxW = std::max(maxW, d.image.width);
        maxH = std::max(maxH, d.image.height);
        // The name goes into the JSON unescaped, so it must not contain quotes or backslashes. The
        // comma is left off after the last entry, as JSON does not allow a trailing one.
        tiles += "  {\"id\": " + std::to_string(i) + ", \"type\": \"" + d.name + "\", \"image\": \"decor/" +
                 d.name + ".png\", \"imagewidth\": " + std::to_string(d.image.width) +
                 ", \"imageheight\": " + std::to_string(d.image.height) + "}" +
                 (i + 1 < all.size() ? ",\n" : "\n");
    }
    // Zero columns marks a collection of separate images in Tiled. The tile size is the largest
    // width and the largest height found, 256 by 224 with the present pictures.
    tsj << "{\n \"type\": \"tileset\", \"version\": \"1.8\", \"tiledversion\": \"1.8.2\", \"name\": "
           "\"decor\",\n"
        << " \"columns\": 0, \"margin\": 0, \"spacing\": 0, \"tilecount\": " << all.size()
        << ", \"tilewidth\": " << maxW << ", \"tileheight\": " << maxH
        << ",\n \"grid\": {\"orientation\": \"orthogonal\", \"width\": 1, \"height\": 1},\n \"tiles\": [\n"
        << tiles << " ]\n}\n";
    // A stream that failed to open converts to false, so a missing folder is reported here as
    // well.
    return ok && bool(tsj);
}

} // namespace artgen
