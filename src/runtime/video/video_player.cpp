/*
 * Runs a clip through preparing, prepared and playing, with time_ as the one clock from which the
 * picture is worked out. Play() either starts at once or leaves a flag that Update() acts on when
 * preparing ends; Update() then advances time_ and shows the picture of that moment. The picture
 * reaches the screen through the target renderer or, without one, through CollectDraws(). Stop()
 * and Fail() end a run, and Fail() also takes back the prepared state.
 */
#include "runtime/video/video_player.hpp"

#include <algorithm>
#include <cmath>

#include "runtime/audio/audio_clip.hpp"
#include "runtime/field_traits.hpp"
#include "runtime/render/draw_sources.hpp"
#include "runtime/render/dynamic_images.hpp"
#include "runtime/render/sprite.hpp"
#include "runtime/render/sprite_renderer.hpp"
#include "runtime/runtime.hpp"
#include "runtime/video/video_clip.hpp"

namespace rg {

// Clears every state flag, so Update() has nothing left to do, but does not touch the voice: a
// caller that may have sound running calls Stop() first.
void VideoPlayer::Fail(const std::string& why) {
    error_ = why;
    preparing_ = prepared_ = playing_ = playWhenReady_ = false;
    GetRuntime().Log().Error("VideoPlayer on '" + Object().Path() + "': " + why);
}

// A clip that is already set wins over `url`. With neither set this returns true, so callers still
// have to check `clip` for null.
bool VideoPlayer::LoadUrl() {
    if (clip || url.empty()) return true;
    std::string why;
    clip = GetRuntime().GetAssets().Get<VideoClip>(url, &why);
    if (!clip) Fail(why.empty() ? "cannot load '" + url + "'" : why);
    return clip != nullptr;
}

void VideoPlayer::Prepare() {
    if (prepared_ || preparing_) return;
    if (!LoadUrl()) return;
    if (!clip) {
        GetRuntime().Log().Error("VideoPlayer on '" + Object().Path() + "' has no clip to prepare");
        return;
    }
    preparing_ = true;
}

void VideoPlayer::Play() {
    if (!LoadUrl()) return;
    if (!clip) {
        GetRuntime().Log().Error("VideoPlayer on '" + Object().Path() + "' has no clip to play");
        return;
    }
    if (!prepared_) {
        Prepare();
        // Set after Prepare(), also when preparing was already under way, so a Play() during that
        // wait is not lost.
        playWhenReady_ = true;
        return;
    }
    BeginPlaying();
}

// Starts from the beginning, also when already playing. The old voice is stopped before its id is
// overwritten, or it could no longer be stopped. ShowFrame() comes last because on a decoding
// error it calls Stop(), which needs the new voice in sound_.
void VideoPlayer::BeginPlaying() {
    playWhenReady_ = false;
    playing_ = true;
    time_ = 0;
    Audio& audio = GetRuntime().Service<Audio>();
    audio.Stop(sound_);
    sound_ = clip->sound ? audio.Play(*clip->sound, audioVolume, isLooping) : VoiceId{};
    ShowFrame();
}

// Leaves prepared_ as it is, so a later Play() starts without waiting for another frame.
void VideoPlayer::Stop() {
    playing_ = playWhenReady_ = false;
    time_ = 0;
    if (Audio* audio = GetRuntime().FindService<Audio>()) audio->Stop(sound_);
    sound_ = {};
}

// The 1e-6 keeps a time that rounding left just short of a picture's start from showing the one
// before. For 30 pictures at 12 fps, 2.75 s gives 33: picture 3 when looping, else the last, 29.
int VideoPlayer::Frame() const {
    if (clip && clip->Decoded()) return int(std::floor(time_ * double(clip->fps) + 1e-6));
    if (!clip || clip->frames.empty()) return 0;
    const int count = clip->FrameCount();
    const int f = int(std::floor(time_ * double(clip->fps) + 1e-6));
    return isLooping ? f % count : std::min(f, count - 1);
}

// A decoded clip gives the same sprite at every moment; only the pixels of its image change.
const Sprite* VideoPlayer::CurrentSprite() const {
    if (!clip) return nullptr;
    if (clip->Decoded()) return &clip->picture;
    return clip->frames.empty() ? nullptr : clip->frames[size_t(Frame())];
}

void VideoPlayer::ShowFrame() {
    if (clip && clip->Decoded()) {
        // The decoder writes the picture of this moment into the clip's dynamic image.
        DynamicImages::Picture& picture = GetRuntime().Service<DynamicImages>().Get(clip->picture.image);
        bool changed = false;
        std::string why;
        if (!clip->stream->PictureAt(time_, picture.argb, changed, why)) {
            // Stop() silences the voice, which Fail() would leave running; Fail() then records the
            // reason and drops the prepared state.
            Stop();
            Fail(clip->AssetPath() + ": " + why);
            return;
        }
        picture.size = clip->stream->Size();
        // Raised only for new pixels, so an unchanged version means an unchanged picture.
        if (changed) ++picture.version;
    }
    if (targetRenderer)
        if (const Sprite* s = CurrentSprite()) targetRenderer->SetSprite(s);
}

// The services it uses are made at creation, not in the middle of a frame's service calls.
void VideoPlayer::OnCreate() {
    GetRuntime().Service<DrawSources>();
    GetRuntime().Service<DynamicImages>();
    GetRuntime().Service<Audio>();
}

void VideoPlayer::OnEnable() {
    GetRuntime().Service<DrawSources>().Add(this);
    registered_ = true;
    // The check for a clip or url keeps Play() from logging an error for a player that has
    // neither.
    if (playOnAwake && (clip || !url.empty())) Play();
}

void VideoPlayer::OnDisable() {
    Stop();
    if (registered_)
        if (DrawSources* sources = GetRuntime().FindService<DrawSources>()) sources->Remove(this);
    registered_ = false;
}

void VideoPlayer::Update() {
    if (preparing_) {
        // The pictures were loaded with the clip; being ready waits one frame, as a
        // decoder would, so callers that wait for "prepared" see it change.
        preparing_ = false;
        prepared_ = true;
        // The first picture is shown at time 0; the clock starts to advance with the next
        // Update().
        if (playWhenReady_) BeginPlaying();
        return;
    }
    if (!playing_) return;
    time_ += GetRuntime().GetClock().UnscaledDeltaTime();
    // The epsilon ends the clip on time when the summed steps fall slightly short. time_ is then
    // set to exactly the length, for which Frame() gives the last picture of a sequence. The voice
    // is not stopped here.
    if (!isLooping && time_ + Clock::kEpsilon >= clip->Length()) {
        time_ = clip->Length();
        playing_ = false;
        return;
    }
    ShowFrame();
}

void VideoPlayer::CollectDraws(DrawList& list, const ViewInfo& view) {
    if (targetRenderer || !playing_) return;
    const Sprite* frame = CurrentSprite();
    if (!frame) return;
    // Largest size of the picture's shape that fits the screen, centred.
    const glm::vec2 screen(view.screenSize);
    // At least 1 each way, so an empty rect cannot divide by zero below.
    const glm::vec2 picture(std::max(1, frame->rect.z), std::max(1, frame->rect.w));
    // The smaller ratio makes the whole picture fit: 640x480 on 1920x1080 gives min(3, 2.25) =
    // 2.25, so 1440x1080 with bars of 240 at the left and right.
    const float scale = std::min(screen.x / picture.x, screen.y / picture.y);
    const glm::vec2 half = picture * scale * 0.5f, centre = screen * 0.5f;
    // The whole backdrop is black, as a player's letterbox is.
    const glm::vec2 back[4] = {{0, 0}, {screen.x, 0}, screen, {0, screen.y}};
    const glm::vec2 none[4] = {};
    const int64_t key = DrawList::ScreenKey(kScreenOrder);
    list.AddQuad(key, "", back, none, Color::Black());
    // uv needs the sheet's size; a whole-image frame spans 0..1. Sheet frames are located
    // through their rect over the image, which the sprite's loader reports.
    const glm::vec2 corners[4] = {centre - half,
                                  {centre.x + half.x, centre.y - half.y},
                                  centre + half,
                                  {centre.x - half.x, centre.y + half.y}};
    // A sprite without an image size is taken to fill its image, so its own rect size is the
    // divisor.
    const glm::vec2 image(frame->imageSize.x > 0 ? frame->imageSize
                                                 : glm::ivec2(frame->rect.z, frame->rect.w));
    const glm::vec4 r(frame->rect);
    // The lowest corners get the largest v, as rects count from the top of the image. A rect (64,
    // 0, 64, 64) in a 256x128 sheet spans u 0.25 to 0.5 and v 0.5 down to 0.
    const glm::vec2 uvs[4] = {{r.x / image.x, (r.y + r.w) / image.y},
                              {(r.x + r.z) / image.x, (r.y + r.w) / image.y},
                              {(r.x + r.z) / image.x, r.y / image.y},
                              {r.x / image.x, r.y / image.y}};
    list.AddQuad(key, frame->image, corners, uvs, Color::White());
}

RG_REGISTER_TYPE(VideoPlayer, "VideoPlayer") {
    type.Field("clip", &VideoPlayer::clip)
        .Field("url", &VideoPlayer::url)
        .Field("playOnAwake", &VideoPlayer::playOnAwake)
        .Field("isLooping", &VideoPlayer::isLooping)
        .Field("targetRenderer", &VideoPlayer::targetRenderer)
        .Field("audioVolume", &VideoPlayer::audioVolume);
}

} // namespace rg
