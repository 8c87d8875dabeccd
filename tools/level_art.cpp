// Art and sound of the first level: two enemy kinds with their frame sequences, the wall,
// bridge, lever, window portals, the portal, the path, the background, the health bar,
// the freeze overlay, the level's UI pieces and its sound clips. Everything is drawn so
// that each kind of object reads at a glance on a phone screen: warm-coloured enemies,
// grey stone walls, brown wooden bridge, a yellow lever, blue windows and a violet portal.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <string>

#include "canvas.hpp"
#include "generator.hpp"

namespace {

using artgen::Image;
namespace fs = std::filesystem;
// Draws the level's pictures pixel by pixel and synthesises its sound clips, with no input files.
// Rect, Ellipse and Line all end in Blend, which clips and mixes colours; the frame functions
// build on them and return an Image. Animated or multi-state objects go through Sheet, which
// writes one wide PNG and a JSON file of frame rectangles, while single pictures are saved
// directly. LevelArt drives it all, creates the sprite folder first, and gathers the results into
// one flag. Noise and scatter come from fixed arithmetic, so repeated runs draw the same content.
constexpr float kPi = 3.14159265f;

// Channels are clamped before packing, so an overshooting sum saturates instead of spilling into
// the neighbouring channel.
uint32_t Argb(int r, int g, int b, int a = 255) {
    auto c = [](int v) { return uint32_t(std::clamp(v, 0, 255)); };
    return c(a) << 24 | c(r) << 16 | c(g) << 8 | c(b);
}

// Scales red, green and blue and keeps alpha. A factor above 1 brightens until Argb clamps it at
// 255.
uint32_t Shade(uint32_t argb, float f) {
    const int r = int(float((argb >> 16) & 255) * f), g = int(float((argb >> 8) & 255) * f),
              b = int(float(argb & 255) * f);
    return Argb(r, g, b, int(argb >> 24));
}

// Source-over blend of `argb` onto the pixel.
void Blend(Image& img, int x, int y, uint32_t argb) {
    // Clipping here lets shapes hang over the edge; Get below has no bounds check of its own.
    if (x < 0 || y < 0 || x >= img.width || y >= img.height) return;
    const float a = float(argb >> 24) / 255.0f;
    if (a <= 0) return;
    const uint32_t d = img.Get(x, y);
    const float da = float(d >> 24) / 255.0f;
    // Colours are stored without alpha multiplied in, so ch divides the weighted sum by the
    // resulting alpha. Half-opaque white over opaque black gives alpha 1 and a channel of about
    // 128; over an empty pixel the source colour stays about as it was.
    const float oa = a + da * (1 - a);
    auto ch = [&](int shift) {
        const float s = float((argb >> shift) & 255), t = float((d >> shift) & 255);
        return int((s * a + t * da * (1 - a)) / std::max(oa, 1e-6f));
    };
    img.Set(x, y, Argb(ch(16), ch(8), ch(0), int(oa * 255)));
}

void Rect(Image& img, int x0, int y0, int w, int h, uint32_t c) {
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x)
            Blend(img, x, y, c);
}

// Scans the bounding box plus one pixel and fills where the pixel's centre, hence the 0.5, lies
// within the ellipse. Edges are hard, without smoothing. The radii are divisors and must not be
// zero.
void Ellipse(Image& img, float cx, float cy, float rx, float ry, uint32_t c) {
    for (int y = int(cy - ry) - 1; y <= int(cy + ry) + 1; ++y)
        for (int x = int(cx - rx) - 1; x <= int(cx + rx) + 1; ++x) {
            const float dx = (float(x) + 0.5f - cx) / rx, dy = (float(y) + 0.5f - cy) / ry;
            if (dx * dx + dy * dy <= 1) Blend(img, x, y, c);
        }
}

// A thick line from (x0, y0) to (x1, y1).
void Line(Image& img, float x0, float y0, float x1, float y1, float width, uint32_t c) {
    // The minimum of 1 keeps the division by len valid when both ends coincide; the line then
    // becomes a dot.
    const float len = std::max(1.0f, std::hypot(x1 - x0, y1 - y0));
    // Round stamps every half pixel leave no gaps. They overlap, so a translucent colour builds up
    // along the line and ends far denser than its alpha suggests.
    for (float t = 0; t <= len; t += 0.5f) {
        const float x = x0 + (x1 - x0) * t / len, y = y0 + (y1 - y0) * t / len;
        Ellipse(img, x, y, width / 2, width / 2, c);
    }
}

// A dark outline around everything opaque, so figures stand out from the ground.
void OutlineFigure(Image& img, uint32_t c) {
    artgen::Outline(img, c, 2, 40, 128);
}

// Frames side by side in one sheet, with a JSON description of their rectangles; every
// frame has its pivot at (0.5, pivotY) of its rectangle.
class Sheet {
public:
    // Every frame in a sheet shares this size, scale and pivot; there is no setting per frame.
    Sheet(int frameW, int frameH, float pixelsPerUnit, float pivotY = 0.5f)
        : w_(frameW), h_(frameH), ppu_(pixelsPerUnit), pivotY_(pivotY) {}
    // The order of calls is the order of columns in the sheet, and the name becomes the frame's
    // JSON key, so names must be unique within a sheet.
    void Add(const std::string& name, const Image& frame) { frames_.push_back({name, frame}); }
    // Frames must be at least w_ by h_ pixels, because Get is unchecked. Names go into the JSON
    // unescaped, so they must not hold quotes or backslashes. The folder must already exist: the
    // JSON is written before SavePng gets to create it.
    bool Save(const fs::path& folder, const std::string& name) const {
        Image all(w_ * int(frames_.size()), h_);
        std::string json = "{\n  \"image\": \"" + name +
                           ".png\",\n  \"pixelsPerUnit\": " + std::to_string(int(ppu_)) +
                           ",\n  \"frames\": {\n";
        for (size_t i = 0; i < frames_.size(); ++i) {
            for (int y = 0; y < h_; ++y)
                for (int x = 0; x < w_; ++x)
                    all.Set(int(i) * w_ + x, y, frames_[i].second.Get(x, y));
            // The third frame of a 96 pixel wide sheet gets the rect [192, 0, 96, 96]. The comma
            // is left out after the last entry since JSON allows no trailing one.
            json += "    \"" + frames_[i].first + "\": {\"rect\": [" + std::to_string(int(i) * w_) + ", 0, " +
                    std::to_string(w_) + ", " + std::to_string(h_) + "], \"pivot\": [0.5, " +
                    std::to_string(pivotY_) + "]}" + (i + 1 < frames_.size() ? ",\n" : "\n");
        }
        json += "  }\n}\n";
        std::ofstream out(folder / (name + ".sheet.json"));
        out << json;
        // A failed JSON stream stops here, without writing the PNG.
        return bool(out) && artgen::SavePng(all, folder / (name + ".png"));
    }

private:
    int w_, h_;
    float ppu_, pivotY_;
    std::vector<std::pair<std::string, Image>> frames_;
};

// ---------------------------------------------------------------- enemies

struct EnemyLook {
    // Legs and arm have no colour of their own; they are darker shades of body.
    uint32_t body, belly, head;
    bool hardHat; // the lever puller wears a yellow helmet and carries a wrench
};

enum class Pose { Idle, Walk, Attack, Hit, Death };

// One frame of an enemy, 96x96, facing right, feet at the bottom.
Image EnemyFrame(const EnemyLook& look, Pose pose, int step) {
    Image img(96, 96);
    // A quarter turn per step makes four walk frames a full cycle: the sine runs 0, 1, 0, -1, so
    // swing is 0, 9, 0, -9 and bob 0, 3, 0, 3.
    const float phase = float(step) * kPi / 2;
    float bob =
        pose == Pose::Walk ? std::abs(std::sin(phase)) * 3 : (pose == Pose::Idle ? float(step) * 1.5f : 0);
    // The attack leans the body, head and arm forward by 0, 4 and 8 pixels, the body by half of
    // that; the feet stay in place.
    float lean = pose == Pose::Attack ? float(step) * 4 : 0;
    // Death reuses the finished Hit picture, flash and outline included. The recursion is one
    // level deep, as Hit never enters this branch.
    if (pose == Pose::Death) {
        // Sinks and fades out over the frames.
        Image standing = EnemyFrame(look, Pose::Hit, 0);
        const float squash = 1 - 0.2f * float(step);
        // Opacity runs 255, 200, 145, 90 over the four steps while the height shrinks to 0.4, so
        // the first frame equals the Hit frame.
        const int alpha = 255 - 55 * step;
        for (int y = 0; y < 96; ++y)
            for (int x = 0; x < 96; ++x) {
                // Works backwards from target row to source row, anchored at the bottom row 95 so
                // the figure sinks towards its feet. At squash 0.5, row 85 would read row 75. Rows
                // that map above the source stay transparent.
                const int sy = 95 - int(float(95 - y) / std::max(squash, 0.1f));
                if (sy < 0 || sy > 95) continue;
                uint32_t c = standing.Get(x, sy);
                const int a = int(c >> 24) * alpha / 255;
                img.Set(x, y, (c & 0xFFFFFF) | uint32_t(std::clamp(a, 0, 255)) << 24);
            }
        return img;
    }
    // The ground line for the feet; the rest of the figure is placed relative to it, so bob lifts
    // everything together. The legs' 4 pixel radius fills the space from 92 to the frame's bottom
    // edge.
    const float base = 92 - bob;
    // Legs.
    const float swing = pose == Pose::Walk ? std::sin(phase) * 9 : 0;
    // The legs swing in opposite directions from fixed hips.
    Line(img, 42, base - 22, 42 + swing, base, 8, Shade(look.body, 0.6f));
    Line(img, 54, base - 22, 54 - swing, base, 8, Shade(look.body, 0.7f));
    // Body and belly.
    Ellipse(img, 48 + lean * 0.5f, base - 36, 20, 22, look.body);
    Ellipse(img, 52 + lean * 0.5f, base - 32, 11, 13, look.belly);
    // Head with eyes looking right.
    const float hx = 52 + lean, hy = base - 62;
    Ellipse(img, hx, hy, 15, 14, look.head);
    Ellipse(img, hx + 6, hy - 2, 4, 5, Argb(255, 255, 255));
    Ellipse(img, hx + 7.5f, hy - 1, 2, 3, Argb(20, 10, 10));
    Line(img, hx + 1, hy - 8, hx + 10, hy - 6, 2, Argb(40, 10, 10)); // angry brow
    // The helmet is drawn after the head so it covers the top of it. The same flag picks the
    // wrench further down.
    if (look.hardHat) {
        Ellipse(img, hx, hy - 9, 16, 8, Argb(250, 205, 40));
        Rect(img, int(hx) - 18, int(hy) - 8, 36, 3, Argb(220, 170, 20));
    } else {
        Line(img, hx - 8, hy - 10, hx - 14, hy - 22, 4, Argb(240, 230, 200)); // horns
        Line(img, hx + 4, hy - 12, hx + 8, hy - 24, 4, Argb(240, 230, 200));
    }
    // Arm with a club (walker) or a wrench (puller), raised in the attack.
    const float ax = 58 + lean, ay = base - 40;
    // Y grows downwards, so a negative angle raises the arm. The attack goes -1.2, -0.3, 0.6 and
    // thus ends in the resting angle.
    const float armAngle = pose == Pose::Attack ? -1.2f + float(step) * 0.9f : 0.6f + swing * 0.02f;
    const float ex = ax + std::cos(armAngle) * 22, ey = ay + std::sin(armAngle) * 22;
    Line(img, ax, ay, ex, ey, 6, Shade(look.body, 0.8f));
    // The tool starts at the hand and is tilted back from the arm's angle, so it follows the swing
    // without angles of its own.
    if (look.hardHat) {
        Line(img, ex, ey, ex + std::cos(armAngle - 0.6f) * 14, ey + std::sin(armAngle - 0.6f) * 14, 5,
             Argb(170, 175, 185));
    } else {
        Line(img, ex, ey, ex + std::cos(armAngle - 0.4f) * 18, ey + std::sin(armAngle - 0.4f) * 18, 8,
             Argb(120, 80, 40));
    }
    // Must come after all body parts, and before the flash so that the flash covers the finished
    // picture.
    OutlineFigure(img, Argb(25, 15, 20));
    // Each channel is cut to 40 percent and raised by 0x99: 0 becomes 153 and 255 becomes 102 +
    // 153 = 255. No channel can pass 255, so the plain addition never carries into the next one.
    // Changing either constant alone can break that.
    if (pose == Pose::Hit) {
        // A white flash over the whole figure.
        for (uint32_t& p : img.pixels)
            if (p >> 24) p = (p & 0xFF000000) | ((Shade(p | 0xFF000000, 0.4f) & 0xFFFFFF) + 0x00999999);
    }
    return img;
}

bool EnemySheet(const fs::path& folder, const std::string& name, const EnemyLook& look) {
    // The pivot height of 0.05 belongs with feet drawn close to the frame's edge. The freeze sheet
    // uses the same size, scale and pivot so that it lines up with the enemies.
    Sheet sheet(96, 96, 100, 0.05f);
    const std::pair<const char*, std::pair<Pose, int>> sequences[] = {{"Idle", {Pose::Idle, 2}},
                                                                      {"Walk", {Pose::Walk, 4}},
                                                                      {"Attack", {Pose::Attack, 3}},
                                                                      {"Hit", {Pose::Hit, 2}},
                                                                      {"Death", {Pose::Death, 4}}};
    // Yields names such as Walk_0 to Walk_3; the five sequences make 15 frames, a sheet 1440
    // pixels wide.
    for (const auto& [seq, poseCount] : sequences)
        for (int i = 0; i < poseCount.second; ++i)
            sheet.Add(std::string(seq) + "_" + std::to_string(i), EnemyFrame(look, poseCount.first, i));
    return sheet.Save(folder, name);
}

// ---------------------------------------------------------------- battlefield

Image WallFrame(int damage) {
    Image img(80, 160);
    // Bricks sit on a 32 by 16 grid but measure 29 by 13, which leaves the joints between them
    // undrawn. Odd rows shift by half a brick, so column -1 is needed to fill their left edge; in
    // even rows it falls outside the image and is clipped.
    for (int row = 0; row < 10; ++row)
        for (int col = -1; col < 3; ++col) {
            const int x = col * 32 + (row % 2) * 16 + 2, y = row * 16 + 1;
            // The remainder can be negative for column -1: row 1 gives -6 % 5 = -1 and a tone of
            // 110, a little darker than the base.
            const int tone = 120 + ((row * 7 + col * 13) % 5) * 10;
            Rect(img, x, y, 29, 13, Argb(tone, tone, tone + 8));
            Rect(img, x, y, 29, 2, Argb(tone + 30, tone + 30, tone + 36));
        }
    // Cracks grow with the damage stage.
    for (int i = 0; i < damage * 3; ++i) {
        const float x0 = float(12 + (i * 23) % 56), y0 = float(10 + (i * 37) % 140);
        Line(img, x0, y0, x0 + 10, y0 + 14, 2.5f, Argb(30, 30, 35));
        Line(img, x0 + 10, y0 + 14, x0 + 4, y0 + 26, 2.5f, Argb(30, 30, 35));
    }
    OutlineFigure(img, Argb(20, 20, 25));
    return img;
}

// A drawbridge seen from the side: the deck of planks. Lowered it lies flat across the
// river (drawn low); raised it stands up as a tall wooden barrier (drawn tall).
Image BridgeDeck() {
    Image img(240, 48);
    // Twelve planks of 20 pixels fill the width of 240; drawing 18 of each leaves a narrow gap
    // between neighbours. The tone cycles through 130, 145 and 160.
    for (int i = 0; i < 12; ++i) {
        const int tone = 130 + (i % 3) * 15;
        Rect(img, i * 20 + 1, 6, 18, 36, Argb(tone, tone * 2 / 3, 40));
        Rect(img, i * 20 + 1, 6, 18, 4, Argb(tone + 40, tone * 2 / 3 + 30, 70));
    }
    // The two beams come last so that they overlap the ends of the planks.
    Rect(img, 0, 2, 240, 5, Argb(90, 60, 30));
    Rect(img, 0, 41, 240, 5, Argb(90, 60, 30));
    OutlineFigure(img, Argb(40, 25, 10));
    return img;
}

Image Water() {
    Image img(128, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 128; ++x) {
            // The sine is shifted into 0..1, so red stays within 30..60, green within 90..140 and
            // blue within 170..210. Mixing x and y makes the waves run diagonally.
            const float w = std::sin(float(x) * 0.2f + float(y) * 0.35f) * 0.5f + 0.5f;
            img.Set(x, y, Argb(30 + int(w * 30), 90 + int(w * 50), 170 + int(w * 40)));
        }
    return img;
}

// The house the window portals belong to: a plaster block with a roof line.
Image House() {
    Image img(128, 128);
    Rect(img, 0, 16, 128, 112, Argb(200, 185, 150));
    // The roof is 18 high while the wall starts at 16, so the overlap leaves no seam.
    Rect(img, 0, 0, 128, 18, Argb(150, 60, 50));
    for (int y = 30; y < 128; y += 14)
        Rect(img, 0, y, 128, 2, Argb(180, 165, 130));
    OutlineFigure(img, Argb(40, 30, 25));
    return img;
}

Image LeverFrame(bool pulled) {
    Image img(64, 80);
    Rect(img, 8, 60, 48, 16, Argb(90, 90, 100));
    Rect(img, 8, 60, 48, 3, Argb(140, 140, 150));
    // The tip lies 24 pixels to either side of the foot at x = 32; the knob's colour changes too,
    // so the state does not rest on direction alone.
    const float tipX = pulled ? 56.0f : 8.0f;
    Line(img, 32, 64, tipX, 16, 6, Argb(200, 170, 60));
    Ellipse(img, tipX, 14, 9, 9, pulled ? Argb(60, 220, 80) : Argb(230, 50, 40));
    OutlineFigure(img, Argb(20, 20, 25));
    return img;
}

Image WindowFrame(int glow) {
    Image img(80, 112);
    Rect(img, 4, 4, 72, 104, Argb(70, 50, 40));
    // Glow moves the glass from (40, 120, 230) at 0 to (100, 210, 230) at 3. The bars are drawn
    // afterwards and split the pane into four.
    Rect(img, 12, 12, 56, 88, Argb(40 + glow * 20, 120 + glow * 30, 230, 255));
    Rect(img, 38, 12, 4, 88, Argb(70, 50, 40));
    Rect(img, 12, 52, 56, 4, Argb(70, 50, 40));
    Line(img, 18, 20, 30, 34, 3, Argb(220, 240, 255, 200));
    OutlineFigure(img, Argb(20, 20, 30));
    return img;
}

Image PortalFrame(int step) {
    Image img(160, 200);
    Ellipse(img, 80, 100, 70, 92, Argb(60, 10, 90));
    // Rings go from largest to smallest, r falling from 1 to 0.25, because a later large ring
    // would cover the small ones. Each is lighter than the last, which brightens the centre.
    for (int ring = 0; ring < 6; ++ring) {
        const float r = 1 - float(ring) * 0.15f;
        const int tone = 120 + ring * 22;
        Ellipse(img, 80, 100, 64 * r, 86 * r, Argb(tone, 40 + ring * 12, 220, 200));
    }
    for (int i = 0; i < 10; ++i) {
        // Ten sparks stand 36 degrees apart on an ellipse, and each step turns them all by 0.4
        // radians, about 23 degrees.
        const float a = float(i) * kPi / 5 + float(step) * 0.4f;
        Ellipse(img, 80 + std::cos(a) * 48, 100 + std::sin(a) * 66, 5, 5, Argb(255, 230, 255));
    }
    OutlineFigure(img, Argb(30, 0, 40));
    return img;
}

Image PathTile() {
    Image img(48, 48);
    // Translucent and without an outline, so the ground shows through the tile.
    Ellipse(img, 24, 24, 22, 22, Argb(200, 170, 120, 200));
    Ellipse(img, 24, 24, 14, 14, Argb(215, 190, 140, 200));
    return img;
}

Image Background() {
    Image img(960, 540);
    for (int y = 0; y < 540; ++y)
        for (int x = 0; x < 960; ++x) {
            const float t = float(y) / 540;
            // A cheap hash of the position gives grain of 0 to 15; unsigned overflow wraps, which
            // is well defined. The same n goes to all three channels, so it changes brightness
            // more than hue. Pixel (1, 0) gets 13 and the colour (53, 93, 58).
            const int n = int((uint32_t(x) * 73856093u ^ uint32_t(y) * 19349663u) & 15u);
            img.Set(x, y, Argb(40 + int(t * 20) + n, 80 + int(t * 30) + n, 45 + n));
        }
    for (int i = 0; i < 140; ++i) {
        // The strides scatter the patches over the picture without a random generator.
        const int x = (i * 211) % 960, y = (i * 97) % 540;
        Ellipse(img, float(x), float(y), 6, 3, Argb(30, 70, 35, 160));
    }
    return img;
}

Image FreezeOverlay(int step) {
    Image img(96, 96);
    // Low alpha keeps whatever lies beneath the ice visible; the rays over it are much denser.
    Ellipse(img, 48, 50, 40, 44, Argb(150, 220, 255, 110));
    for (int i = 0; i < 6; ++i) {
        const float a = float(i) * kPi / 3 + float(step) * 0.2f;
        Line(img, 48, 50, 48 + std::cos(a) * 34, 50 + std::sin(a) * 34, 3, Argb(230, 250, 255, 220));
    }
    return img;
}

Image Solid(int w, int h, uint32_t c, int border = 0, uint32_t borderColor = 0) {
    Image img(w, h);
    // With a border the whole area is filled with its colour first and the middle is blended on
    // top, so a translucent c takes on some of borderColor. With border 0, borderColor is ignored.
    Rect(img, 0, 0, w, h, border ? borderColor : c);
    if (border) Rect(img, border, border, w - 2 * border, h - 2 * border, c);
    return img;
}

bool SaveSheet(const fs::path& folder, const std::string& name, int w, int h, float ppu, float pivotY,
               std::initializer_list<std::pair<std::string, Image>> frames) {
    // The list's order fixes the column order in the sheet.
    Sheet sheet(w, h, ppu, pivotY);
    for (const auto& [n, img] : frames)
        sheet.Add(n, img);
    return sheet.Save(folder, name);
}

// ---------------------------------------------------------------- sounds

std::vector<float> Tone(float seconds, float freqFrom, float freqTo, float noise, float decay) {
    // Must match the 22050 that Sounds passes to SaveWav, or clips play at the wrong speed and
    // pitch.
    const int rate = 22050;
    std::vector<float> s(size_t(seconds * float(rate)));
    float phase = 0;
    uint32_t seed = 1234567;
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = float(i) / float(rate);
        const float f = freqFrom + (freqTo - freqFrom) * t / seconds;
        // Phase is summed sample by sample, so the wave stays continuous while the frequency
        // glides from freqFrom to freqTo.
        phase += 2 * kPi * f / float(rate);
        seed = seed * 1664525u + 1013904223u;
        // Takes the upper 24 bits of the generator, which a float holds exactly, and maps them to
        // -1..1. The fixed seed makes the noise the same on every run.
        const float n = float(seed >> 8) / float(1 << 24) * 2 - 1;
        // The rise takes 1/400 s, or 2.5 ms, and starts from zero to avoid a click; the
        // exponential then fades the sound.
        const float env = std::exp(-t * decay) * std::min(1.0f, t * 400);
        // The weights of sine and noise add up to 1 for a noise value in 0..1, so the peak stays
        // within 0.6 and SaveWav has nothing to clip.
        s[i] = (std::sin(phase) * (1 - noise) + n * noise) * env * 0.6f;
    }
    return s;
}

std::vector<float> Melody(const std::vector<float>& notes, float noteSeconds) {
    std::vector<float> all;
    for (float f : notes) {
        // Equal start and end frequencies hold the pitch steady. Each note starts with its own
        // phase and envelope, so repeated notes remain distinct.
        std::vector<float> n = Tone(noteSeconds, f, f, 0.02f, 3);
        all.insert(all.end(), n.begin(), n.end());
    }
    return all;
}

bool Sounds(const fs::path& folder) {
    // The &= operator always evaluates its right side, so one failed file does not keep the others
    // from being written.
    bool ok = true;
    // Shorter clips get a faster decay: 0.15 s at 20 ends at exp(-3), about 5 percent, so the end
    // is not cut off audibly loud. Keep the two in step when changing a length.
    ok &= artgen::SaveWav(Tone(0.15f, 300, 120, 0.6f, 20), 22050, folder / "enemy_hit.wav");
    ok &= artgen::SaveWav(Tone(0.5f, 400, 60, 0.3f, 6), 22050, folder / "enemy_death.wav");
    ok &= artgen::SaveWav(Tone(0.2f, 120, 80, 0.8f, 14), 22050, folder / "wall_hit.wav");
    ok &= artgen::SaveWav(Tone(0.7f, 90, 40, 0.9f, 4), 22050, folder / "wall_break.wav");
    ok &= artgen::SaveWav(Tone(0.3f, 700, 900, 0.1f, 8), 22050, folder / "lever.wav");
    ok &= artgen::SaveWav(Tone(0.4f, 500, 1200, 0.05f, 5), 22050, folder / "window.wav");
    ok &= artgen::SaveWav(Melody({523, 659, 784, 1047}, 0.18f), 22050, folder / "win.wav");
    ok &= artgen::SaveWav(Melody({392, 330, 262, 196}, 0.25f), 22050, folder / "lose.wav");
    // Eight notes of 0.3 s make a clip of 2.4 s.
    ok &=
        artgen::SaveWav(Melody({220, 262, 330, 262, 196, 247, 294, 247}, 0.3f), 22050, folder / "music.wav");
    return ok;
}

bool LevelArt(const fs::path& out) {
    const fs::path sprites = out / "sprites" / "level";
    std::error_code ec;
    // Needed before the first sheet, whose JSON stream cannot create folders. An error here is not
    // checked directly; it shows up as failed writes below.
    fs::create_directories(sprites, ec);
    bool ok = true;
    ok &= EnemySheet(sprites, "walker", {Argb(200, 70, 40), Argb(240, 160, 90), Argb(215, 90, 50), false});
    ok &= EnemySheet(sprites, "puller", {Argb(120, 60, 170), Argb(190, 150, 220), Argb(140, 80, 190), true});
    ok &= SaveSheet(sprites, "wall", 80, 160, 100, 0.5f,
                    {{"Idle", WallFrame(0)}, {"Damaged", WallFrame(2)}, {"Broken", WallFrame(4)}});
    ok &= SaveSheet(sprites, "bridge", 240, 48, 100, 0.5f, {{"Deck", BridgeDeck()}});
    ok &= artgen::SavePng(Water(), sprites / "water.png");
    ok &= artgen::SavePng(House(), sprites / "house.png");
    ok &= SaveSheet(sprites, "lever", 64, 80, 100, 0.5f,
                    {{"Up", LeverFrame(false)}, {"Down", LeverFrame(true)}});
    // Frame names are separate from glow levels: Open_0 and Open_1 use 1 and 3 to make the
    // brightening stronger.
    ok &= SaveSheet(sprites, "window", 80, 112, 100, 0.5f,
                    {{"Idle", WindowFrame(0)}, {"Open_0", WindowFrame(1)}, {"Open_1", WindowFrame(3)}});
    ok &= SaveSheet(sprites, "portal", 160, 200, 100, 0.5f,
                    {{"Idle_0", PortalFrame(0)},
                     {"Idle_1", PortalFrame(1)},
                     {"Idle_2", PortalFrame(2)},
                     {"Idle_3", PortalFrame(3)}});
    ok &= SaveSheet(sprites, "freeze", 96, 96, 100, 0.05f,
                    {{"Idle_0", FreezeOverlay(0)}, {"Idle_1", FreezeOverlay(1)}});
    ok &= artgen::SavePng(PathTile(), sprites / "path.png");
    ok &= artgen::SavePng(Background(), sprites / "background.png");
    // UI pieces: health bar, panels, buttons, the loading bar.
    ok &= artgen::SavePng(Solid(64, 8, Argb(40, 10, 10), 1, Argb(0, 0, 0)), sprites / "bar_back.png");
    ok &= artgen::SavePng(Solid(64, 8, Argb(230, 40, 40)), sprites / "bar_fill.png");
    ok &= artgen::SavePng(Solid(64, 8, Argb(80, 200, 255)), sprites / "cast_fill.png");
    ok &= artgen::SavePng(Solid(64, 64, Argb(25, 25, 40, 230), 3, Argb(200, 170, 90)), sprites / "panel.png");
    ok &= artgen::SavePng(Solid(64, 32, Argb(70, 110, 60), 3, Argb(230, 220, 160)), sprites / "button.png");
    ok &= artgen::SavePng(Solid(64, 16, Argb(255, 200, 60)), sprites / "loading_fill.png");
    // Sounds needs no folder made beforehand, since SaveWav creates it.
    ok &= Sounds(out / "sounds" / "level");
    return ok;
}

} // namespace

// The name given here is the one main prints when LevelArt returns false.
RG_GENERATOR("level", LevelArt);
