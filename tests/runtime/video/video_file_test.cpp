// Video files decoded with libavformat / libavcodec: the build's ending video plays its
// pictures into a dynamic image that the off-screen backend draws, with its sound track;
// bytes that are no video are refused with the reason.
#include <SDL.h>
#include <gtest/gtest.h>

#include "picture_compare.hpp"
#include "render_fixture.hpp"
#include "runtime/audio/audio_clip.hpp"
#include "runtime/render/dynamic_images.hpp"
#include "runtime/render/offscreen.hpp"
#include "runtime/video/video_clip.hpp"
#include "runtime/video/video_player.hpp"
#include "runtime/video/video_stream.hpp"

namespace {

TEST_F(RenderTest, AVideoFileIsDecodedAsItPlaysAndDrawnFullScreen) {
    ASSERT_TRUE(rg::VideoDecodingAvailable());
    auto* player = Make("Video")->AddComponent<rg::VideoPlayer>();
    player->url = "videos/ending.ogv";
    player->Prepare();
    ASSERT_FALSE(player->HasError()) << player->Error();
    const rg::VideoClip* clip = player->clip;
    ASSERT_TRUE(clip && clip->Decoded());
    EXPECT_EQ(clip->stream->Size(), glm::ivec2(640, 360));
    EXPECT_NEAR(clip->fps, 12, 1e-3);
    EXPECT_NEAR(clip->Length(), 8, 0.2);
    ASSERT_NE(clip->sound, nullptr);
    EXPECT_NEAR(clip->sound->Length(), 8, 0.3);

    renderer->SetBackend(rg::MakeOffscreenBackend(*runtime));
    player->Play();
    Frames(2);
    const auto& picture = runtime->Service<rg::DynamicImages>().Get(clip->picture.image);
    const uint64_t first = picture.version;
    EXPECT_GT(first, 0u);
    Frames(30); // half a second: six more pictures
    EXPECT_GT(picture.version, first);
    EXPECT_EQ(player->Frame(), 6);

    const std::string shot = (dataDir / "video.png").string();
    renderer->RequestCapture(shot);
    Frames(1);
    ASSERT_TRUE(renderer->LastCaptureError().empty()) << renderer->LastCaptureError();
    SDL_Surface* s = pictures::LoadArgb(shot);
    ASSERT_NE(s, nullptr);
    // The 16:9 picture on the 4:3 screen: black bars above and below, the film between.
    auto at = [s](int x, int y) { return static_cast<const uint32_t*>(s->pixels)[y * (s->pitch / 4) + x]; };
    EXPECT_EQ(at(400, 20) & 0xFFFFFF, 0u);
    const uint32_t sky = at(400, 200);
    EXPECT_NE(sky & 0xFFFFFF, 0u) << "the decoded picture is drawn";
    SDL_FreeSurface(s);
}

TEST(VideoStreamTest, BytesThatAreNoVideoAreRefusedWithTheReason) {
    std::string error;
    EXPECT_EQ(rg::OpenVideoStream("", error), nullptr);
    EXPECT_NE(error.find("not a video file"), std::string::npos) << error;
    error.clear();
    EXPECT_EQ(rg::OpenVideoStream(std::string(4096, 'x'), error), nullptr);
    EXPECT_FALSE(error.empty());
    std::string wav;
    EXPECT_FALSE(rg::DecodeSoundTrack("junk", wav, error));
}

} // namespace
