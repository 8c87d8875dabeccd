/*
 * Checks how the length of a sound is read from WAV and Ogg bytes, and how sources play such clips
 * when there is no audio device. The files are built in memory by small writers, so each case
 * states its rate, channels and sample count and the expected seconds follow by division. The
 * playback tests register the same kind of silent WAV as an asset, attach it to a source and step
 * the runtime frame by frame. Without a device, time moves only with those frames, which makes the
 * moment a sound ends exact.
 */
#include <cstring>

#include <gtest/gtest.h>

#include "runtime/audio/audio.hpp"
#include "runtime/audio/audio_clip.hpp"
#include "runtime/audio/audio_source.hpp"
#include "runtime_fixture.hpp"

namespace {

// Writes the lowest byte first, as WAV and Ogg want, whatever the byte order of the machine: 16
// becomes the bytes 16, 0, 0, 0.
void Put32(std::string& s, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        s.push_back(char((v >> (8 * i)) & 255));
}
void Put16(std::string& s, uint16_t v) {
    s.push_back(char(v & 255));
    s.push_back(char(v >> 8));
}

// A WAV file of `frames` silent sample frames; `claimed` overrides the data chunk's size.
std::string Wav(int rate, int channels, int bits, uint32_t frames, uint16_t tag = 1, int64_t claimed = -1) {
    // `block` is the size of one sample frame over all channels. For 16-bit stereo it is 2 * 16 /
    // 8 = 4, so 11025 frames take 44100 bytes, which at 22050 Hz is half a second.
    const uint32_t block = uint32_t(channels * bits / 8), bytes = frames * block;
    std::string s = "RIFF";
    Put32(s, 36 + bytes);
    s += "WAVE";
    s += "LIST"; // an unrelated chunk of odd size, padded to even
    Put32(s, 3);
    // The explicit length keeps the zero byte, which a plain literal would drop. The chunk says 3
    // bytes but takes 4, so a reader that doesn't round up would miss "fmt " by one byte.
    s += std::string("abc\0", 4);
    s += "fmt ";
    Put32(s, 16);
    Put16(s, tag);
    Put16(s, uint16_t(channels));
    Put32(s, uint32_t(rate));
    Put32(s, uint32_t(rate) * block);
    Put16(s, uint16_t(block));
    Put16(s, uint16_t(bits));
    s += "data";
    Put32(s, claimed >= 0 ? uint32_t(claimed) : bytes);
    s += std::string(bytes, '\0');
    return s;
}

// One Ogg page: header, segment table, body.
std::string OggPage(uint64_t granule, const std::string& body) {
    std::string s = "OggS";
    s.push_back(0);
    s.push_back(0);
    for (int i = 0; i < 8; ++i)
        s.push_back(char((granule >> (8 * i)) & 255));
    s += std::string(12, '\0'); // serial, sequence, checksum
    // One segment whose length is a single byte, so a body has to stay shorter than 255 bytes.
    s.push_back(char(1));
    s.push_back(char(body.size()));
    return s + body;
}

// An identification packet for two channels, then three more pages. The page with a granule of all
// ones stands for "no packet ends here" and must not be taken for a position. The length comes
// from the last page: (88200 + 22050) / 44100 = 2.5 s.
std::string VorbisOgg(int rate, uint64_t lastGranule) {
    std::string id = "\x01vorbis";
    Put32(id, 0);
    id.push_back(char(2));
    Put32(id, uint32_t(rate));
    id += std::string(14, '\0');
    return OggPage(0, id) + OggPage(lastGranule / 2, std::string(40, 'x')) + OggPage(~uint64_t(0), "y") +
           OggPage(lastGranule, std::string(30, 'z'));
}

TEST(AudioClipInfoTest, LengthComesFromTheHeader) {
    struct Case {
        const char* what;
        std::string bytes;
        double seconds;
        int channels;
    } cases[] = {
        {"16-bit mono", Wav(44100, 1, 16, 44100), 1.0, 1},
        {"16-bit stereo", Wav(22050, 2, 16, 11025), 0.5, 2},
        {"32-bit float", Wav(48000, 1, 32, 12000, 3), 0.25, 1},
        {"a data size larger than the file counts what is there", Wav(8000, 1, 16, 4000, 1, 1 << 30), 0.5, 1},
        {"Ogg Vorbis: last page's granule over the rate", VorbisOgg(44100, 88200 + 22050), 2.5, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rg::AudioClipInfo info;
        std::string error;
        ASSERT_TRUE(rg::ReadAudioClipInfo(c.bytes, info, error)) << error;
        EXPECT_NEAR(info.Length(), c.seconds, 1e-9);
        EXPECT_EQ(info.channels, c.channels);
    }
}

// The cuts are placed by the layout of Wav: 12 bytes of file header, 12 of the LIST chunk, then 8
// of the format chunk's header. Cutting at 40 leaves 8 of the 16 format bytes; cutting at 20 ends
// right after the LIST header, before any format chunk.
TEST(AudioClipInfoTest, BadFilesSayWhy) {
    std::string wav = Wav(44100, 1, 16, 100);
    struct Case {
        std::string bytes;
        const char* error;
    } cases[] = {
        {"hello", "not a WAV or Ogg file"},
        {wav.substr(0, 40), "WAV format chunk is cut short"},
        {Wav(44100, 1, 16, 100, 2), "compressed"},
        {Wav(44100, 1, 16, 0).substr(0, 20), "no format chunk"},
        {OggPage(0, std::string("\x01") + std::string("opus-ish") + std::string(20, '\0')),
         "neither Vorbis nor Opus"},
    };
    for (const Case& c : cases) {
        rg::AudioClipInfo info;
        std::string error;
        EXPECT_FALSE(rg::ReadAudioClipInfo(c.bytes, info, error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

class SilentAudioTest : public RuntimeTest {
protected:
    // At 1000 Hz a clip has one sample frame per millisecond, so 0.5 s gives 500 frames. The
    // assets take over the clip, and the pointer is only borrowed.
    const rg::AudioClip* Clip(const std::string& path, double seconds) {
        std::string bytes = Wav(1000, 1, 16, uint32_t(seconds * 1000));
        rg::AudioClipInfo info;
        std::string error;
        EXPECT_TRUE(rg::ReadAudioClipInfo(bytes, info, error));
        return runtime->GetAssets().Add(path, std::make_unique<rg::AudioClip>(info, bytes));
    }
    rg::AudioSource* Source(const rg::AudioClip* clip) {
        auto* s = Make("Speaker")->AddComponent<rg::AudioSource>();
        s->SetClip(clip);
        return s;
    }
};

TEST_F(SilentAudioTest, ASoundPlaysForItsClipsLengthInRealSeconds) {
    auto* s = Source(Clip("sounds/one.wav", 1.0));
    EXPECT_FALSE(runtime->Service<rg::Audio>().HasDevice());
    Frames(1);
    s->Play();
    EXPECT_TRUE(s->IsPlaying());
    runtime->GetClock().SetTimeScale(0); // paused game: sounds go on
    Frames(59);
    EXPECT_TRUE(s->IsPlaying());
    // Time follows the frames although the time scale is 0. The 60th frame then completes the one
    // second and ends the sound.
    EXPECT_NEAR(s->Time(), 59.0 / 60.0, 1e-4);
    Frames(1);
    EXPECT_FALSE(s->IsPlaying()) << "one second after Play";
}

TEST_F(SilentAudioTest, LoopsUntilStoppedAndEndsItsRepeatWhenLoopingIsSwitchedOff) {
    auto* s = Source(Clip("sounds/half.wav", 0.5));
    s->SetLoop(true);
    s->Play();
    Frames(200);
    EXPECT_TRUE(s->IsPlaying());
    // 200 frames are 3.333 s, that is six whole repeats of 0.5 s and 0.333 s into the seventh.
    EXPECT_NEAR(s->Time(), 200.0 / 60.0 - 3.0, 1e-3) << "time within the current repeat";
    s->SetLoop(false); // 1/3 s into a repeat of 0.5 s
    // The current repeat has 0.167 s left, which is 10 frames: after 9 it still plays, and the
    // tenth ends it.
    Frames(9);
    EXPECT_TRUE(s->IsPlaying());
    Frames(1);
    EXPECT_FALSE(s->IsPlaying());

    s->SetLoop(true);
    s->Play();
    s->Stop();
    EXPECT_FALSE(s->IsPlaying());
}

TEST_F(SilentAudioTest, SourcesFollowTheirObject) {
    auto* s = Source(Clip("sounds/long.wav", 10));
    // Set when the source is already enabled, so it starts nothing now and takes effect only at
    // the next activation below.
    s->playOnAwake = true;
    s->PlayOneShot(s->Clip());
    EXPECT_EQ(runtime->Service<rg::Audio>().PlayingCount(), 1) << "a one-shot is its own voice";
    EXPECT_FALSE(s->IsPlaying()) << "and not the source's clip";
    s->Object().SetActive(false);
    EXPECT_EQ(runtime->Service<rg::Audio>().PlayingCount(), 0) << "deactivating stops everything it plays";
    s->Object().SetActive(true);
    EXPECT_TRUE(s->IsPlaying()) << "play on awake, each time it is enabled";
    s->volume = 0.25f; // written directly, as content does
    Frames(1);
    EXPECT_TRUE(s->IsPlaying());
}

TEST_F(SilentAudioTest, ClipsLoadByContentPath) {
    std::string error;
    EXPECT_EQ(runtime->GetAssets().Get<rg::AudioClip>("sounds/none.wav", &error), nullptr);
    EXPECT_NE(error.find("not found"), std::string::npos);
}

} // namespace
