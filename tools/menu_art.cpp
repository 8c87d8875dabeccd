// Art of the front end: the menu's scrolling backdrop, the level pictures, locks, borders,
// option icons, list-entry buttons, the intro's story pictures, the house advert's frames
// and the frames of the ending video (encoded into videos/ending.ogv by tools/media.sh).
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "canvas.hpp"
#include "generator.hpp"
#include "sprite_sheet.hpp"

namespace artgen {
namespace {

constexpr float kPi = 3.14159265f;

float Hash(int x, int y) {
    unsigned h = unsigned(x) * 374761393u + unsigned(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return float(h & 0xFFFF) / 65535.0f;
}

// A starry night sky that tiles left to right (the menu scrolls it).
Image Sky() {
    Image img(1024, 512);
    Canvas c(img);
    c.VerticalGradient(0, 0, 1024, 512, Rgba::Hex(0x0B1026), Rgba::Hex(0x2A1846));
    for (int i = 0; i < 260; ++i) {
        const float x = 4 + Hash(i, 1) * 1016, y = Hash(i, 2) * 420, r = 0.6f + Hash(i, 3) * 1.6f;
        c.FillCircle(x, y, r, Rgba::Hex(0xFFFFFF, 0.35f + 0.6f * Hash(i, 4)));
    }
    return img;
}

// Three ranges of hills in front of the sky, clear above them.
Image Hills() {
    Image img(1024, 512);
    Canvas c(img);
    // Hills: sums of whole sine periods over the width, so the edges meet.
    for (int layer = 0; layer < 3; ++layer) {
        const float base = 360.0f + 50.0f * float(layer);
        const Rgba colour = Mix(Rgba::Hex(0x3B2C63), Rgba::Hex(0x120C22), float(layer) / 2.0f);
        std::vector<Vec2> hill{{0, 512}};
        for (int x = 0; x <= 1024; x += 8) {
            const float t = float(x) / 1024.0f * 2 * kPi;
            const float y = base - 40 * std::sin(t * float(2 + layer) + float(layer)) -
                            18 * std::sin(t * float(5 + layer * 2) + 1.3f);
            hill.push_back({float(x), y});
        }
        hill.push_back({1024, 512});
        c.FillPolygon(hill, colour);
    }
    return img;
}

// The rift: a glowing violet ring, the game's emblem.
Image Rift(int size) {
    Image img(size, size);
    Canvas c(img, float(size) / 256.0f);
    c.RadialGradient(128, 128, 126, Rgba::Hex(0xC79BFF, 0.55f), Rgba::Hex(0x4B1D8F, 0.0f));
    c.StrokeCircle(128, 128, 84, 22, Rgba::Hex(0x7A3CFF));
    c.StrokeCircle(128, 128, 84, 8, Rgba::Hex(0xE7D4FF));
    c.FillCircle(128, 128, 62, Rgba::Hex(0x1A0B38, 0.9f));
    for (int i = 0; i < 6; ++i) {
        const float a = float(i) * kPi / 3;
        c.Line({128 + 30 * std::cos(a), 128 + 30 * std::sin(a)},
               {128 + 58 * std::cos(a + 0.6f), 128 + 58 * std::sin(a + 0.6f)}, 4, Rgba::Hex(0xB07CFF, 0.8f));
    }
    return img;
}

// One level's picture: its own sky colour, a path to a portal, walls along the way.
Image LevelPicture(int level) {
    Image img(320, 180);
    Canvas c(img);
    const float hue = float(level) / 10.0f;
    const Rgba sky = Mix(Rgba::Hex(0x4A8CC8), Rgba::Hex(0xC8563E), hue);
    c.VerticalGradient(0, 0, 320, 180, sky.Shade(0.25f), sky.Shade(-0.2f));
    const Rgba ground = Mix(Rgba::Hex(0x3F7A3A), Rgba::Hex(0x6B4A2E), hue);
    c.FillPolygon({{0, 110}, {90, 96 - float(level % 3) * 6}, {200, 112}, {320, 92}, {320, 180}, {0, 180}},
                  ground);
    // The path winds towards the portal on the right.
    std::vector<Vec2> path;
    for (int i = 0; i <= 20; ++i) {
        const float t = float(i) / 20.0f;
        path.push_back({10 + 270 * t, 150 - 40 * t + 14 * std::sin(t * kPi * float(2 + level % 3))});
    }
    c.StrokePolygon(path, 9, Rgba::Hex(0xD9C38E), false);
    for (int w = 0; w < 1 + level / 3; ++w) {
        const float x = 70.0f + float(w) * 55.0f;
        c.FillRoundedRect(x, 112 - float(w) * 9, 16, 28, 3, Rgba::Hex(0x8C8C96));
    }
    c.StrokeCircle(290, 104, 18, 6, Rgba::Hex(0x8A4DFF));
    c.FillCircle(290, 104, 12, Rgba::Hex(0xE4D2FF, 0.8f));
    return img;
}

Image Lock() {
    Image img(96, 96);
    Canvas c(img);
    c.StrokeCircle(48, 38, 18, 8, Rgba::Hex(0xCFD6E0));
    c.FillRect(28, 36, 40, 6, Rgba::Hex(0x000000, 0)); // keeps the shackle open below
    c.FillRoundedRect(20, 42, 56, 42, 8, Rgba::Hex(0xE7B43C));
    c.FillRoundedRect(24, 46, 48, 34, 6, Rgba::Hex(0xF6D270));
    c.FillCircle(48, 60, 6, Rgba::Hex(0x6B4A12));
    c.FillRect(45, 62, 6, 12, Rgba::Hex(0x6B4A12));
    return img;
}

// A frame to slice: a coloured rim around a clear middle.
Image Border(uint32_t rim, float width) {
    Image img(64, 64);
    Canvas c(img);
    c.FillRoundedRect(1, 1, 62, 62, 12, Rgba::Hex(rim));
    c.FillRoundedRect(1 + width, 1 + width, 62 - 2 * width, 62 - 2 * width, 12 - width * 0.5f,
                      Rgba::Hex(0x101522, 0.9f));
    return img;
}

// A rounded button face to slice: light top, darker bottom, in its own colour.
Image ButtonFace(uint32_t colour) {
    Image img(64, 64);
    Canvas c(img);
    const Rgba base = Rgba::Hex(colour);
    c.FillRoundedRect(1, 3, 62, 60, 14, base.Shade(-0.45f));
    c.FillRoundedRect(1, 1, 62, 58, 14, base);
    c.FillRoundedRect(5, 4, 54, 24, 10, base.Shade(0.25f).WithAlpha(0.6f));
    return img;
}

// Option icons drawn in white so that images tint them.
Image NoteIcon() {
    Image img(96, 96);
    Canvas c(img);
    c.FillEllipse(32, 70, 13, 10, Rgba::Hex(0xFFFFFF));
    c.FillEllipse(70, 62, 13, 10, Rgba::Hex(0xFFFFFF));
    c.Line({43, 70}, {43, 22}, 6, Rgba::Hex(0xFFFFFF));
    c.Line({81, 62}, {81, 14}, 6, Rgba::Hex(0xFFFFFF));
    c.Line({43, 24}, {81, 16}, 10, Rgba::Hex(0xFFFFFF));
    return img;
}

Image SpeakerIcon() {
    Image img(96, 96);
    Canvas c(img);
    c.FillPolygon({{14, 36}, {34, 36}, {56, 16}, {56, 80}, {34, 60}, {14, 60}}, Rgba::Hex(0xFFFFFF));
    c.StrokeCircle(56, 48, 20, 5, Rgba::Hex(0xFFFFFF));
    c.FillRect(36, 20, 20, 56, Rgba::Hex(0xFFFFFF)); // hides the ring's left half
    c.StrokeCircle(56, 48, 32, 5, Rgba::Hex(0xFFFFFF, 0.7f));
    c.FillRect(24, 8, 32, 80, Rgba::Hex(0xFFFFFF, 0)); // nothing: keeps the outer arc
    return img;
}

Image MutedIcon() {
    Image img(96, 96);
    Canvas c(img);
    c.StrokeCircle(48, 48, 34, 8, Rgba::Hex(0xFF5A5A));
    c.Line({24, 24}, {72, 72}, 8, Rgba::Hex(0xFF5A5A));
    return img;
}

Image Check() {
    Image img(96, 96);
    Canvas c(img);
    c.StrokePolygon({{20, 50}, {40, 70}, {78, 26}}, 12, Rgba::Hex(0x7CFF8A), false);
    return img;
}

// The aim modes: a finger on a crosshair (aim and shoot), a stick and a fire button (up-down).
Image AimShootIcon() {
    Image img(128, 128);
    Canvas c(img);
    c.StrokeCircle(64, 64, 40, 6, Rgba::Hex(0xFFFFFF));
    c.Line({64, 12}, {64, 44}, 5, Rgba::Hex(0xFFFFFF));
    c.Line({64, 84}, {64, 116}, 5, Rgba::Hex(0xFFFFFF));
    c.Line({12, 64}, {44, 64}, 5, Rgba::Hex(0xFFFFFF));
    c.Line({84, 64}, {116, 64}, 5, Rgba::Hex(0xFFFFFF));
    c.FillCircle(64, 64, 8, Rgba::Hex(0xFF7A4A));
    return img;
}

Image UpDownIcon() {
    Image img(128, 128);
    Canvas c(img);
    c.FillCircle(38, 64, 26, Rgba::Hex(0xFFFFFF, 0.35f));
    c.FillCircle(38, 64, 12, Rgba::Hex(0xFFFFFF));
    c.FillPolygon({{38, 20}, {30, 32}, {46, 32}}, Rgba::Hex(0xFFFFFF));
    c.FillPolygon({{38, 108}, {30, 96}, {46, 96}}, Rgba::Hex(0xFFFFFF));
    c.FillCircle(94, 64, 22, Rgba::Hex(0xFF7A4A));
    c.StrokeCircle(94, 64, 22, 4, Rgba::Hex(0xFFFFFF));
    return img;
}

Image LaserIcon() {
    Image img(96, 96);
    Canvas c(img);
    c.Line({10, 80}, {86, 16}, 4, Rgba::Hex(0xFF3B3B));
    c.FillCircle(86, 16, 7, Rgba::Hex(0xFFB0B0));
    c.FillRoundedRect(6, 70, 24, 18, 4, Rgba::Hex(0xFFFFFF));
    return img;
}

// A story picture of the intro: `scene` 0 the peaceful village, 1 the rift opening,
// 2 the enemies coming, 3 the guard taking the stand.
Image Story(int scene) {
    Image img(640, 360);
    Canvas c(img, 640.0f / 320.0f);
    const Rgba sky = scene == 0 ? Rgba::Hex(0x7FB7E8) : Rgba::Hex(0x2B1B4A);
    c.VerticalGradient(0, 0, 320, 180, sky.Shade(0.2f), sky.Shade(-0.3f));
    c.FillPolygon({{0, 120}, {120, 104}, {220, 118}, {320, 100}, {320, 180}, {0, 180}}, Rgba::Hex(0x35603A));
    for (int h = 0; h < 3; ++h) {
        const float x = 30.0f + float(h) * 40.0f;
        c.FillRect(x, 96, 26, 22, Rgba::Hex(0xC9A26B));
        c.FillPolygon({{x - 4, 96}, {x + 13, 82}, {x + 30, 96}}, Rgba::Hex(0x8E3B2C));
    }
    if (scene >= 1) {
        c.RadialGradient(240, 80, 60, Rgba::Hex(0xD9B8FF, 0.8f), Rgba::Hex(0x5A1FB0, 0.0f));
        c.StrokeCircle(240, 80, 30, 8, Rgba::Hex(0x8A4DFF));
    }
    if (scene >= 2)
        for (int e = 0; e < 5; ++e) {
            const float x = 200.0f + float(e) * 18.0f, y = 130.0f + float(e % 2) * 10.0f;
            c.FillEllipse(x, y, 7, 11, Rgba::Hex(0x3A1010));
            c.FillCircle(x, y - 12, 5, Rgba::Hex(0x5A1A1A));
            c.FillCircle(x + 2, y - 13, 1.5f, Rgba::Hex(0xFF4040));
        }
    if (scene >= 3) {
        c.FillRoundedRect(120, 108, 14, 30, 4, Rgba::Hex(0x2F5DA8));
        c.FillCircle(127, 102, 7, Rgba::Hex(0xF0C9A0));
        c.Line({132, 116}, {160, 108}, 4, Rgba::Hex(0x444444));
        c.FillRoundedRect(96, 120, 12, 30, 2, Rgba::Hex(0x8C8C96));
    }
    return img;
}

// Frame `i` of `n` of a small film: the rift turning over the hills, a guard's shots, and
// the title rising. `ending` shows the rift closing instead.
Image Film(int i, int n, bool ending, int w, int h) {
    Image img(w, h);
    Canvas c(img, float(w) / 320.0f);
    const float t = float(i) / float(n);
    const Rgba top = ending ? Mix(Rgba::Hex(0x2B1B4A), Rgba::Hex(0xF4B36B), t) : Rgba::Hex(0x1A1436);
    c.VerticalGradient(0, 0, 320, 180, top, Rgba::Hex(0x0B0A18));
    c.FillPolygon({{0, 130}, {80, 118}, {170, 132}, {250, 114}, {320, 126}, {320, 180}, {0, 180}},
                  Rgba::Hex(0x1E3A24));
    const float open = ending ? 1 - t : 0.7f + 0.3f * std::sin(t * 2 * kPi);
    if (open > 0.02f) {
        c.RadialGradient(230, 76, 56 * open, Rgba::Hex(0xD9B8FF, 0.8f), Rgba::Hex(0x5A1FB0, 0.0f));
        c.StrokeCircle(230, 76, 30 * open, 7, Rgba::Hex(0x8A4DFF));
        for (int k = 0; k < 6; ++k) {
            const float a = t * 2 * kPi * 2 + float(k) * kPi / 3;
            c.Line({230 + 10 * open * std::cos(a), 76 + 10 * open * std::sin(a)},
                   {230 + 26 * open * std::cos(a + 0.7f), 76 + 26 * open * std::sin(a + 0.7f)}, 2.5f,
                   Rgba::Hex(0xE7D4FF, 0.8f));
        }
    }
    // The guard at the left, firing towards the rift.
    c.FillRoundedRect(60, 104, 14, 30, 4, Rgba::Hex(0x2F5DA8));
    c.FillCircle(67, 98, 7, Rgba::Hex(0xF0C9A0));
    if (!ending) {
        const float shot = std::fmod(t * 6, 1.0f);
        c.FillCircle(80 + shot * 140, 110 - shot * 30, 3, Rgba::Hex(0xFFE070));
    } else {
        for (int s = 0; s < 30; ++s) {
            const float x = Hash(s, 9) * 320, y = Hash(s, 10) * 110;
            c.FillCircle(x, y, 1.2f, Rgba::Hex(0xFFFFFF, t));
        }
    }
    return img;
}

bool MenuArt(const std::filesystem::path& out) {
    bool ok = SavePng(Sky(), out / "sprites/menu/background.png");
    ok = SavePng(Hills(), out / "sprites/menu/hills.png") && ok;
    ok = SavePng(Rift(256), out / "sprites/menu/rift.png") && ok;
    for (int level = 1; level <= 10; ++level)
        ok = SavePng(LevelPicture(level), out / ("sprites/menu/level_" + std::to_string(level) + ".png")) &&
             ok;
    ok = SavePng(Lock(), out / "sprites/menu/lock.png") && ok;
    ok = SavePng(Border(0xFFD54A, 7), out / "sprites/menu/level_selected.png") && ok;
    ok = SavePng(Border(0x5B6784, 4), out / "sprites/menu/level_unselected.png") && ok;
    ok = SavePng(ButtonFace(0x3FA34D), out / "sprites/menu/button_green.png") && ok;
    ok = SavePng(ButtonFace(0x3E78C8), out / "sprites/menu/button_blue.png") && ok;
    ok = SavePng(ButtonFace(0xD9862C), out / "sprites/menu/button_orange.png") && ok;
    ok = SavePng(ButtonFace(0xB8423A), out / "sprites/menu/button_red.png") && ok;
    ok = SavePng(ButtonFace(0x6E6E78), out / "sprites/menu/button_grey.png") && ok;
    ok = SavePng(ButtonFace(0x7A48C8), out / "sprites/menu/button_violet.png") && ok;
    ok = SavePng(NoteIcon(), out / "sprites/menu/music.png") && ok;
    ok = SavePng(SpeakerIcon(), out / "sprites/menu/sound.png") && ok;
    ok = SavePng(MutedIcon(), out / "sprites/menu/muted.png") && ok;
    ok = SavePng(Check(), out / "sprites/menu/check.png") && ok;
    ok = SavePng(LaserIcon(), out / "sprites/menu/laser.png") && ok;
    ok = SavePng(AimShootIcon(), out / "sprites/menu/mode_aimshoot.png") && ok;
    ok = SavePng(UpDownIcon(), out / "sprites/menu/mode_updown.png") && ok;
    for (int s = 0; s < 4; ++s)
        ok = SavePng(Story(s), out / ("sprites/intro/story_" + std::to_string(s + 1) + ".png")) && ok;

    // The house advert: 24 small frames in a sheet, two seconds at 12 frames per second.
    SpriteSheet advert(100, 2048);
    std::string frames;
    for (int i = 0; i < 24; ++i) {
        advert.Add(std::to_string(i), Film(i, 24, false, 384, 216));
        frames += std::string(i ? ", " : "") + "\"videos/house_advert#" + std::to_string(i) + "\"";
    }
    ok = advert.Save(out, "videos/house_advert") && ok;
    if (FILE* f = std::fopen((out / "videos/house_advert.video.json").string().c_str(), "w")) {
        std::fprintf(f, "{\"fps\": 12, \"frames\": [%s]}\n", frames.c_str());
        std::fclose(f);
    } else {
        ok = false;
    }

    // The ending's pictures, which tools/media.sh encodes with its sound into a video file.
    const int kEndingFrames = 96; // 8 s at 12 frames per second
    std::filesystem::create_directories(out / "video-frames/ending");
    for (int i = 0; i < kEndingFrames; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "%03d.png", i);
        ok = SavePng(Film(i, kEndingFrames, true, 640, 360), out / "video-frames/ending" / name) && ok;
    }
    return ok;
}

} // namespace
} // namespace artgen

RG_GENERATOR("menu", artgen::MenuArt);
