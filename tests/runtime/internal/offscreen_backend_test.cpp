#include <cmath>
#include <cstdlib>

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "render_fixture.hpp"
#include "runtime/internal/offscreen_backend.hpp"
#include "runtime/render/draw_sources.hpp"
#include "runtime/render/sprite_renderer.hpp"

namespace {

// Adds a plain square and a line of text in screen space, the way the UI does.
class ScreenPainter : public rg::DrawSource {
public:
    void CollectDraws(rg::DrawList& list, const rg::ViewInfo&) override {
        const glm::vec2 corners[4] = {{0, 0}, {100, 0}, {100, 50}, {0, 50}};
        const glm::vec2 uvs[4] = {};
        list.AddQuad(rg::DrawList::ScreenKey(0), "", corners, uvs, rg::Color::Red());
        list.AddText(rg::DrawList::ScreenKey(1), "", 32, "Riftguard", {300, 590}, rg::Color::White());
    }
};

uint32_t Pixel(const SDL_Surface* s, int x, int yFromBottom) {
    const int y = s->h - 1 - yFromBottom;
    return *reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4);
}

TEST_F(RenderTest, OffscreenSurfaceShowsTheFrameTheRightWayUp) {
    auto* backend = new rg::OffscreenBackend(*runtime);
    renderer->SetBackend(std::unique_ptr<rg::RenderBackend>(backend));
    camera->SetBackgroundColor({0, 0, 1, 1});
    ScreenPainter painter;
    runtime->Service<rg::DrawSources>().Add(&painter);
    Frames(1);
    runtime->Service<rg::DrawSources>().Remove(&painter);
    const SDL_Surface* s = backend->Surface();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 800);
    EXPECT_EQ(s->h, 600);
    EXPECT_EQ(Pixel(s, 10, 10), 0xFFFF0000u) << "the red square sits at the lower left";
    EXPECT_EQ(Pixel(s, 10, 100), 0xFF0000FFu) << "background colour above it";
    int lit = 0;
    for (int x = 300; x < 460; ++x)
        for (int y = 560; y < 590; ++y)
            lit += (Pixel(s, x, y) & 0xFFFFFFu) == 0xFFFFFFu;
    EXPECT_GT(lit, 100) << "the text is drawn below its top left corner";

    const std::string png = (dataDir / "shot.png").string();
    renderer->RequestCapture(png);
    Frames(1);
    EXPECT_TRUE(renderer->LastCaptureError().empty()) << renderer->LastCaptureError();
    SDL_Surface* read = IMG_Load(png.c_str());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->w, 800);
    SDL_FreeSurface(read);

    runtime->SetScreenSize({320, 200});
    Frames(1);
    EXPECT_EQ(backend->Surface()->w, 320) << "the surface follows the screen size";

    renderer->RequestCapture("/proc/forbidden/x.png");
    Frames(1);
    EXPECT_FALSE(renderer->LastCaptureError().empty()) << "a failed screenshot is reported";
}

// The demo crate at one texel per pixel, between pixels: upright at x = 100.6 and mirrored
// (its texture running right to left) at x = 400.6, both at y = 200.3 from the bottom.
class CratePainter : public rg::DrawSource {
public:
    explicit CratePainter(glm::ivec2 size) : size_(size) {}
    void CollectDraws(rg::DrawList& list, const rg::ViewInfo&) override {
        for (float x : {100.6f, 400.6f}) {
            const glm::vec2 lo{x, 200.3f}, hi = lo + glm::vec2(size_);
            const glm::vec2 corners[4] = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
            const bool mirrored = x > 300;
            const float u0 = mirrored ? 1.0f : 0.0f, u1 = 1 - u0;
            const glm::vec2 uvs[4] = {{u0, 1}, {u1, 1}, {u1, 0}, {u0, 0}};
            list.AddQuad(rg::DrawList::ScreenKey(0), "sprites/demo/crate.png", corners, uvs,
                         rg::Color::White());
        }
    }

private:
    glm::ivec2 size_;
};

TEST_F(RenderTest, UprightAndMirroredQuadsCoverTheSamePixelsTexelForTexel) {
    auto* backend = new rg::OffscreenBackend(*runtime);
    renderer->SetBackend(std::unique_ptr<rg::RenderBackend>(backend));
    camera->SetBackgroundColor({0, 0, 0, 1});
    const glm::ivec2 size = renderer->ImageSize("sprites/demo/crate.png");
    ASSERT_GT(size.x, 2);
    CratePainter painter(size);
    runtime->Service<rg::DrawSources>().Add(&painter);
    Frames(2);
    runtime->Service<rg::DrawSources>().Remove(&painter);
    const SDL_Surface* s = backend->Surface();
    ASSERT_NE(s, nullptr);
    // The pixels SDL's triangles would fill: whole-pixel corners cut down from 100.6 and 200.3.
    int drawn = 0;
    for (int y = 0; y < size.y; ++y)
        for (int x = 0; x < size.x; ++x) {
            const uint32_t upright = Pixel(s, 100 + x, 200 + y),
                           mirrored = Pixel(s, 400 + size.x - 1 - x, 200 + y);
            ASSERT_EQ(upright, mirrored) << "texel " << x << ", " << y;
            drawn += upright != 0xFF000000u;
        }
    EXPECT_GT(drawn, size.x * size.y / 2);
    for (int y = 190; y < 200 + size.y + 10; ++y) {
        EXPECT_EQ(Pixel(s, 99, y), 0xFF000000u) << "nothing left of the upright crate";
        EXPECT_EQ(Pixel(s, 400 + size.x, y), 0xFF000000u) << "nothing right of the mirrored crate";
    }
}

// The demo crate upright, at x = 300 exactly and at x = 100 with a size a rounding short of
// its texels (as projected sprites come out: 99.9999 pixels for 100 texels).
class RoundedCratePainter : public rg::DrawSource {
public:
    explicit RoundedCratePainter(glm::ivec2 size) : size_(size) {}
    void CollectDraws(rg::DrawList& list, const rg::ViewInfo&) override {
        for (float x : {300.0f, 100.00002f}) {
            const glm::vec2 lo{x, 200}, hi = lo + glm::vec2(size_) - glm::vec2(x < 200 ? 1e-4f : 0);
            const glm::vec2 corners[4] = {lo, {lo.x, hi.y}, hi, {hi.x, lo.y}};
            const glm::vec2 uvs[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
            list.AddQuad(rg::DrawList::ScreenKey(0), "sprites/demo/crate.png", corners, uvs,
                         rg::Color::White());
        }
    }

private:
    glm::ivec2 size_;
};

TEST_F(RenderTest, AQuadARoundingShortOfItsTexelsIsDrawnTexelForTexel) {
    auto* backend = new rg::OffscreenBackend(*runtime);
    renderer->SetBackend(std::unique_ptr<rg::RenderBackend>(backend));
    camera->SetBackgroundColor({0, 0, 0, 1});
    const glm::ivec2 size = renderer->ImageSize("sprites/demo/crate.png");
    RoundedCratePainter painter(size);
    runtime->Service<rg::DrawSources>().Add(&painter);
    Frames(1);
    runtime->Service<rg::DrawSources>().Remove(&painter);
    const SDL_Surface* s = backend->Surface();
    ASSERT_NE(s, nullptr);
    for (int y = 0; y < size.y; ++y)
        for (int x = 0; x < size.x; ++x)
            ASSERT_EQ(Pixel(s, 100 + x, 200 + y), Pixel(s, 300 + x, 200 + y)) << "texel " << x << ", " << y;
}

// A guard of the demo sheet (100 x 150 texels at 102, 1 of 506 x 152) drawn one texel per
// pixel upright with its lower left at (100, 300), and turned a quarter to the left on the
// rectangle from (400, 300) to (550, 400) (from the lower left of the screen).
class TurnedGuardPainter : public rg::DrawSource {
public:
    void CollectDraws(rg::DrawList& list, const rg::ViewInfo&) override {
        const float u0 = 102.0f / 506, u1 = 202.0f / 506, vTop = 1.0f / 152, vBottom = 151.0f / 152;
        const glm::vec2 uvs[4] = {{u0, vBottom}, {u0, vTop}, {u1, vTop}, {u1, vBottom}};
        const glm::vec2 upright[4] = {{100, 300}, {100, 450}, {200, 450}, {200, 300}};
        const glm::vec2 turned[4] = {{550, 300}, {400, 300}, {400, 400}, {550, 400}};
        list.AddQuad(rg::DrawList::ScreenKey(0), "sprites/demo/guard.png", upright, uvs, rg::Color::White());
        list.AddQuad(rg::DrawList::ScreenKey(0), "sprites/demo/guard.png", turned, uvs, rg::Color::White());
    }
};

TEST_F(RenderTest, AQuarterTurnedPictureIsDrawnTurned) {
    auto* backend = new rg::OffscreenBackend(*runtime);
    renderer->SetBackend(std::unique_ptr<rg::RenderBackend>(backend));
    camera->SetBackgroundColor({0, 0, 0, 1});
    TurnedGuardPainter painter;
    runtime->Service<rg::DrawSources>().Add(&painter);
    Frames(1);
    runtime->Service<rg::DrawSources>().Remove(&painter);
    const SDL_Surface* s = backend->Surface();
    ASSERT_NE(s, nullptr);
    // Texel (x, y up) of the guard is at (100 + x, 300 + y) upright and at (549 - y, 300 + x)
    // turned. Rasterising samples the texture a little differently from a copy, so what is
    // compared is the outline: where the picture is and is not transparent.
    int drawn = 0, outline = 0;
    for (int y = 0; y < 150; ++y)
        for (int x = 0; x < 100; ++x) {
            const bool upright = Pixel(s, 100 + x, 300 + y) != 0xFF000000u;
            drawn += upright;
            outline += upright == (Pixel(s, 549 - y, 300 + x) != 0xFF000000u);
        }
    EXPECT_GT(drawn, 2000) << "the guard is drawn";
    EXPECT_GT(outline, 100 * 150 * 95 / 100) << "the turned guard is the upright one turned";
}

TEST_F(RenderTest, NullBackendCollectsNothing) {
    Make("S")->AddComponent<rg::SpriteRenderer>()->SetSprite(Square());
    Frames(3);
    EXPECT_EQ(renderer->FramesDrawn(), 0u);
    EXPECT_TRUE(renderer->LastFrame().Commands().empty());
}

} // namespace
