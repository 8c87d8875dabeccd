// Draws the UI gallery off-screen at a 16:9 and a 4:3 screen size and compares the
// pictures with the stored ones. RIFTGUARD_UPDATE_REFERENCE=1 writes the pictures
// instead (then look at them before committing).
#include <cmath>
#include <cstdlib>

#include <SDL.h>
#include <SDL_image.h>

#include "gallery_fixture.hpp"
#include "picture_compare.hpp"

namespace {

class GalleryScreenshot : public ::testing::TestWithParam<glm::ivec2> {};

TEST_P(GalleryScreenshot, LooksAsStored) {
    const glm::ivec2 screen = GetParam();
    GalleryRun run(screen);
    ASSERT_TRUE(run.loaded) << "the gallery scene loads";
    EXPECT_TRUE(run.runtime->LastLoadErrors().empty());
    run.Frames(2);
    const std::string name = "gallery_" + std::to_string(screen.x) + "x" + std::to_string(screen.y) + ".png";
    const std::string shot = run.Shot(name);
    ASSERT_TRUE(run.renderer->LastCaptureError().empty()) << run.renderer->LastCaptureError();
    EXPECT_EQ(run.runtime->Log().CountAtLeast(rg::LogLevel::Warning), 0u)
        << "no icon, font or image is missing";

    const std::string reference = pictures::ReferenceBeside(__FILE__, name);
    if (pictures::UpdateReferenceIfAsked(shot, reference)) GTEST_SKIP() << "reference written: " << reference;
    const pictures::FileComparison c = pictures::CompareFiles(shot, reference);
    ASSERT_TRUE(c.error.empty()) << c.error;
    const pictures::Difference& d = c.difference;
    // Room for rounding in another build of the software renderer or the font rasteriser,
    // not for a missing label or a moved widget.
    const bool same = d.mean < 0.5 && d.changed < 0.00001;
    EXPECT_TRUE(same) << "the picture differs from " << reference << " (mean " << d.mean << ", changed "
                      << d.changed * 100 << "% of the pixels); this run's is " << shot;
    run.keepFolder = !same;
}

INSTANTIATE_TEST_SUITE_P(Screens, GalleryScreenshot,
                         ::testing::Values(glm::ivec2(1920, 1080), glm::ivec2(1024, 768)),
                         [](const auto& info) {
                             return std::to_string(info.param.x) + "x" + std::to_string(info.param.y);
                         });

} // namespace
