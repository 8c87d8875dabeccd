/*
 * Plays clips made of still pictures and checks which picture shows, when playing starts and ends,
 * the sound track, the full-screen drawing and the errors for bad files. Clip puts a video into
 * the asset store and Player makes an object that plays it; the tests then call the player and run
 * Frames, which moves the playback on. The pictures are named by their index, so the sprite's
 * asset path tells which one is showing. Sixty frames make a second.
 */
#include <fstream>

#include <gtest/gtest.h>

#include "render_fixture.hpp"
#include "runtime/audio/audio.hpp"
#include "runtime/audio/audio_clip.hpp"
#include "runtime/render/sprite_renderer.hpp"
#include "runtime/video/video_clip.hpp"
#include "runtime/video/video_player.hpp"

namespace {

class VideoTest : public RenderTest {
protected:
    // Makes a clip of the given number of pictures that lasts frames / fps seconds. The asset
    // store takes ownership, and the caller gets a plain pointer to the clip.
    const rg::VideoClip* Clip(int frames, float fps) {
        auto clip = std::make_unique<rg::VideoClip>();
        for (int i = 0; i < frames; ++i)
            clip->frames.push_back(Square("test/v" + std::to_string(i) + ".png"));
        clip->fps = fps;
        return runtime->GetAssets().Add("videos/test.video.json", std::move(clip));
    }
    // Puts the sprite renderer and the player on one object and keeps the renderer in target,
    // where the tests read the current picture.
    rg::VideoPlayer* Player(const rg::VideoClip* clip) {
        auto* o = Make("Video");
        target = o->AddComponent<rg::SpriteRenderer>();
        auto* p = o->AddComponent<rg::VideoPlayer>();
        p->clip = clip;
        p->targetRenderer = target;
        return p;
    }
    rg::SpriteRenderer* target = nullptr;
};

// At 12 pictures a second each one lasts 5 frames, so the six take 30. The frame counts below add
// up to exactly that: 10, 19 and 1.
TEST_F(VideoTest, PreparedAtTheNextFrameThenPlaysItsLength) {
    auto* p = Player(Clip(6, 12)); // half a second
    p->Prepare();
    EXPECT_FALSE(p->IsPrepared());
    Frames(1);
    EXPECT_TRUE(p->IsPrepared());
    p->Play();
    EXPECT_TRUE(p->IsPlaying());
    // The clip is prepared, so Play shows the first picture at once, with no frame in between.
    EXPECT_EQ(target->GetSprite()->AssetPath(), "test/v0.png");
    runtime->GetClock().SetTimeScale(0); // real seconds, like the sound track
    Frames(10);
    // 10 frames are 1/6 s, and 1/6 * 12 = 2.
    EXPECT_EQ(p->Frame(), 2);
    EXPECT_EQ(target->GetSprite()->AssetPath(), "test/v2.png");
    Frames(19);
    EXPECT_TRUE(p->IsPlaying());
    Frames(1);
    EXPECT_FALSE(p->IsPlaying()) << "stops after its last picture";
    EXPECT_EQ(target->GetSprite()->AssetPath(), "test/v5.png");
}

TEST_F(VideoTest, PlayBeforePreparedStartsWhenReadyAndStopEndsAtOnce) {
    auto* p = Player(Clip(4, 10));
    p->isLooping = true;
    p->Play();
    EXPECT_FALSE(p->IsPlaying());
    Frames(1);
    EXPECT_TRUE(p->IsPlaying());
    // Two seconds, or five rounds of the 0.4 s clip.
    Frames(120);
    EXPECT_TRUE(p->IsPlaying()) << "a looping video goes on";
    p->Stop();
    EXPECT_FALSE(p->IsPlaying());
}

TEST_F(VideoTest, SoundTrackPlaysWithTheVideo) {
    auto clip = std::make_unique<rg::VideoClip>();
    clip->frames.push_back(Square());
    clip->fps = 1;
    std::string wav = "RIFF";
    // 1 s of 8-bit mono at 100 Hz, written by hand: header fields little-endian.
    const unsigned char header[] = {36 + 100, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 16, 0,
                                    0,        0, 1, 0, 1,   0,   100, 0,   0,   0,   100, 0,   0,  0,
                                    1,        0, 8, 0, 'd', 'a', 't', 'a', 100, 0,   0,   0};
    // The length is given because the header holds zero bytes, at which a plain C string would
    // end.
    wav.append(reinterpret_cast<const char*>(header), sizeof header);
    // 128 is the middle level of unsigned 8-bit sound, so this is silence. The 100 bytes match the
    // data size in the header.
    wav.append(100, char(128));
    rg::AudioClipInfo info;
    std::string error;
    ASSERT_TRUE(rg::ReadAudioClipInfo(wav, info, error)) << error;
    clip->sound = runtime->GetAssets().Add("sounds/track.wav", std::make_unique<rg::AudioClip>(info, wav));
    // The sound has to be set before this line, as the move leaves clip empty.
    auto* p = Player(runtime->GetAssets().Add("videos/sound.video.json", std::move(clip)));
    p->Play();
    Frames(1);
    rg::Audio& audio = runtime->Service<rg::Audio>();
    EXPECT_EQ(audio.PlayingCount(), 1);
    p->Stop();
    EXPECT_EQ(audio.PlayingCount(), 0);
}

TEST_F(VideoTest, FullScreenVideoDrawsBeneathTheCanvases) {
    auto* p = Player(Clip(2, 10));
    p->targetRenderer = nullptr;
    // The sprite renderer would add a draw command of its own and upset the count of two.
    target->SetEnabled(false);
    p->Play();
    Frames(1);
    const auto& cmds = renderer->BuildFrame().Commands();
    ASSERT_EQ(cmds.size(), 2u) << "black backdrop and the picture";
    EXPECT_EQ(cmds[1].image, "test/v0.png");
    // Above even a very high world key and below the first canvas: the video hides the scene but
    // not the UI.
    EXPECT_LT(cmds[1].sortKey, rg::DrawList::ScreenKey(0));
    EXPECT_GT(cmds[1].sortKey, rg::DrawList::WorldKey(1000, 1000000));
    const auto& v = renderer->LastFrame().Vertices();
    // The backdrop takes the first six vertices, so 6 and 8 are opposite corners of the picture.
    // It is 600 high like the screen, which leaves (800 - 600) / 2 = 100 at each side.
    EXPECT_EQ(v[6].position, glm::vec2(100, 0)) << "a square picture centred on the 800x600 screen";
    EXPECT_EQ(v[8].position, glm::vec2(700, 600));
}

TEST_F(VideoTest, BadVideoFilesAreReported) {
    const auto root = dataDir / "content";
    std::filesystem::create_directories(root / "videos");
    runtime->GetAssets().AddRoot(root);
    struct Case {
        const char* file;
        const char* text;
        const char* error;
    } cases[] = {
        {"a", R"({"frames": ["x.png"]})", "\"fps\" must be a number above 0"},
        {"b", R"({"fps": 0, "frames": ["x.png"]})", "\"fps\" must be a number above 0"},
        {"c", R"({"fps": 10, "frames": []})", "\"frames\" must be a list"},
        {"d", R"({"fps": 10, "frames": ["videos/missing.png"]})", "frame 'videos/missing.png'"},
        {"e", R"([1, 2])", "a video is an object"},
    };
    for (const Case& c : cases) {
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before Get reads it.
        std::ofstream(root / "videos" / (std::string(c.file) + ".video.json")) << c.text;
        std::string error;
        EXPECT_EQ(
            runtime->GetAssets().Get<rg::VideoClip>("videos/" + std::string(c.file) + ".video.json", &error),
            nullptr);
        // Only a part of the message is compared, so the wording around it may change.
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

} // namespace
