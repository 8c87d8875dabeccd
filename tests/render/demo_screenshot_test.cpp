// Renders the demo scene headless at a fixed seed and frame and compares it with the
// stored picture. RIFTGUARD_UPDATE_REFERENCE=1 writes the picture instead (then look at it).
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "runtime/render/offscreen_backend.hpp"
#include "runtime/render/renderer.hpp"
#include "runtime/runtime.hpp"

namespace {

// At 1/60 s a frame this is 2 seconds of game time. The number is also part of the reference's
// file name (demo_frame120.png), so a new value needs a new picture.
constexpr int kFrame = 120;
// Mean difference per colour channel (0..255) that still counts as the same picture:
// room for rounding in another build of the software renderer, not for a missing object.
constexpr double kMeanTolerance = 2.0;

// Null when the file can't be read; the caller frees the result. The conversion makes a second
// surface, so the loaded one is freed here. It fixes four bytes a pixel, which MeanDifference
// counts on.
SDL_Surface* LoadArgb(const std::string& path) {
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s) return nullptr;
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    return c;
}

// Walks both pictures by the size of `a`, so the sizes must be equal; the test asserts that first.
// Rows are found by each surface's own pitch, which may be wider than w * 4. The fourth byte,
// alpha on a little-endian machine, is left out. If every pixel had one channel off by 6, the
// result would be 6 / 3 = 2.0, which already fails the test's strict "less than".
double MeanDifference(const SDL_Surface* a, const SDL_Surface* b) {
    double sum = 0;
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x)
            for (int ch = 0; ch < 3; ++ch) {
                const auto* pa = static_cast<const uint8_t*>(a->pixels) + y * a->pitch + x * 4 + ch;
                const auto* pb = static_cast<const uint8_t*>(b->pixels) + y * b->pitch + x * 4 + ch;
                sum += std::abs(int(*pa) - int(*pb));
            }
    return sum / (double(a->w) * a->h * 3);
}

TEST(DemoScreenshotTest, DemoSceneLooksAsStored) {
    // The process id keeps test runs at the same time out of each other's folder.
    const auto out =
        std::filesystem::temp_directory_path() / ("riftguard-demo-" + std::to_string(::getpid()));
    std::filesystem::create_directories(out);
    rg::RuntimeOptions o;
    o.dataFolder = out;
    o.memorySettings = true;
    rg::Runtime runtime(o);
    runtime.Log().SetEchoLevel(rg::LogLevel::Error);
    runtime.SetScreenSize({1280, 720});
    rg::Renderer& renderer = runtime.Service<rg::Renderer>();
    renderer.SetBackend(std::make_unique<rg::OffscreenBackend>(runtime));
    // The first 119 frames only advance the game; just the last one has to be drawn.
    renderer.SetDrawing(false);
    ASSERT_NE(runtime.LoadSceneNow("Demo"), nullptr) << "the demo scene loads";
    EXPECT_TRUE(runtime.LastLoadErrors().empty());

    const std::string shot = (out / "demo.png").string();
    for (int frame = 1; frame <= kFrame; ++frame) {
        // Both calls must come before Frame, since the capture is taken while that frame runs.
        if (frame == kFrame) {
            renderer.SetDrawing(true);
            renderer.RequestCapture(shot);
        }
        runtime.Frame(1.0 / 60.0);
    }
    ASSERT_TRUE(renderer.LastCaptureError().empty()) << renderer.LastCaptureError();
    EXPECT_EQ(runtime.Log().CountAtLeast(rg::LogLevel::Error), 0u) << "the demo runs without errors";
    EXPECT_GT(renderer.LastFrame().Commands().size(), 5u);

    const std::string reference = std::string(RIFTGUARD_SOURCE_DIR) + "/tests/render/reference/demo_frame" +
                                  std::to_string(kFrame) + ".png";
    if (std::getenv("RIFTGUARD_UPDATE_REFERENCE")) {
        std::filesystem::copy_file(shot, reference, std::filesystem::copy_options::overwrite_existing);
        GTEST_SKIP() << "reference written: " << reference;
    }
    SDL_Surface* want = LoadArgb(reference);
    SDL_Surface* got = LoadArgb(shot);
    ASSERT_NE(want, nullptr) << "no reference picture " << reference
                             << " (RIFTGUARD_UPDATE_REFERENCE=1 writes it)";
    ASSERT_NE(got, nullptr);
    ASSERT_EQ(got->w, want->w);
    ASSERT_EQ(got->h, want->h);
    const double mean = MeanDifference(got, want);
    EXPECT_LT(mean, kMeanTolerance) << "the picture differs from " << reference << "; this run's is " << shot;
    SDL_FreeSurface(want);
    SDL_FreeSurface(got);
    // After a mismatch the folder stays, so that the picture named in the message can be looked
    // at.
    if (mean < kMeanTolerance) std::filesystem::remove_all(out);
}

} // namespace
