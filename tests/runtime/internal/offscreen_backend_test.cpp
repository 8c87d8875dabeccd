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

TEST_F(RenderTest, NullBackendCollectsNothing) {
    Make("S")->AddComponent<rg::SpriteRenderer>()->SetSprite(Square());
    Frames(3);
    EXPECT_EQ(renderer->FramesDrawn(), 0u);
    EXPECT_TRUE(renderer->LastFrame().Commands().empty());
}

} // namespace
