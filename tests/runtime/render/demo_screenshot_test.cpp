// Renders the demo scene headless at a fixed seed and frame and compares it with the
// stored picture. RIFTGUARD_UPDATE_REFERENCE=1 writes the picture instead (then look at it).
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "picture_compare.hpp"
#include "runtime/render/offscreen.hpp"
#include "runtime/render/renderer.hpp"
#include "runtime/runtime.hpp"

namespace {

constexpr int kFrame = 120;
// Mean difference per colour channel (0..255) that still counts as the same picture:
// room for rounding in another build of the software renderer, not for a missing object.
constexpr double kMeanTolerance = 2.0;

TEST(DemoScreenshotTest, DemoSceneLooksAsStored) {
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
    renderer.SetBackend(rg::MakeOffscreenBackend(runtime));
    renderer.SetDrawing(false);
    ASSERT_NE(runtime.LoadSceneNow("Demo"), nullptr) << "the demo scene loads";
    EXPECT_TRUE(runtime.LastLoadErrors().empty());

    const std::string shot = (out / "demo.png").string();
    for (int frame = 1; frame <= kFrame; ++frame) {
        if (frame == kFrame) {
            renderer.SetDrawing(true);
            renderer.RequestCapture(shot);
        }
        runtime.Frame(1.0 / 60.0);
    }
    ASSERT_TRUE(renderer.LastCaptureError().empty()) << renderer.LastCaptureError();
    EXPECT_EQ(runtime.Log().CountAtLeast(rg::LogLevel::Error), 0u) << "the demo runs without errors";
    EXPECT_GT(renderer.LastFrame().Commands().size(), 5u);

    const std::string reference =
        pictures::ReferenceBeside(__FILE__, "demo_frame" + std::to_string(kFrame) + ".png");
    if (pictures::UpdateReferenceIfAsked(shot, reference)) GTEST_SKIP() << "reference written: " << reference;
    const pictures::FileComparison c = pictures::CompareFiles(shot, reference);
    ASSERT_TRUE(c.error.empty()) << c.error;
    const double mean = c.difference.mean;
    EXPECT_LT(mean, kMeanTolerance) << "the picture differs from " << reference << "; this run's is " << shot;
    if (mean < kMeanTolerance) std::filesystem::remove_all(out);
}

} // namespace
