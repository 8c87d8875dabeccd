#pragma once
#include <string>

#include "runtime/audio/audio.hpp"
#include "runtime/component.hpp"
#include "runtime/render/draw_list.hpp"

namespace rg {

class Sprite;
class SpriteRenderer;
class VideoClip;

// Plays a video clip in real seconds: onto `targetRenderer` when set, else over the whole
// screen (letterboxed, beneath the UI canvases). Prepare() makes it ready at the next
// frame; Play() before that prepares and starts once ready. A clip that does not loop
// stops playing after its last picture. With `url` (a content path) instead of `clip`, the
// file is loaded when it is prepared: a missing or undecodable file leaves the player
// unprepared with HasError() and the reason in Error(), and it never plays.
class VideoPlayer final : public Component, public DrawSource {
public:
    const VideoClip* clip = nullptr;
    std::string url;
    bool playOnAwake = false;
    bool isLooping = false;
    SpriteRenderer* targetRenderer = nullptr;
    float audioVolume = 1;

    void Prepare();
    bool IsPrepared() const { return prepared_; }
    void Play();
    bool IsPlaying() const { return playing_; }
    void Stop();
    bool HasError() const { return !error_.empty(); }
    const std::string& Error() const { return error_; }
    // The picture shown now; null before there is one.
    const Sprite* CurrentSprite() const;
    // Seconds since the start of the current play.
    double Time() const { return time_; }
    // Index of the picture shown now.
    int Frame() const;

    void OnCreate() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void CollectDraws(DrawList& list, const ViewInfo& view) override;

    // Video draws beneath every canvas of order above this.
    static constexpr int kScreenOrder = -1000;

private:
    void BeginPlaying();
    void ShowFrame();
    // Loads `url` into `clip`; false (with the error kept) when it cannot be played.
    bool LoadUrl();
    void Fail(const std::string& why);

    double time_ = 0;
    VoiceId sound_;
    std::string error_;
    bool preparing_ = false, prepared_ = false, playing_ = false, playWhenReady_ = false;
    bool registered_ = false;
};

} // namespace rg
