#pragma once
#include <string>
#include <vector>

#include "runtime/ads/ads.hpp"
#include "runtime/component.hpp"

namespace rg {

class Image;
class Runtime;
class SceneObject;
class Text;
class VideoClip;

// What the house adverts show and how long they take.
struct HouseAdSettings {
    std::vector<std::string> placements{"video", "rewardedVideo"};
    // A short clip of the game's own art (a picture sequence); required.
    std::string clip;
    std::string caption = "Riftguard";
    float loadSeconds = 1.5f;   // real seconds before a placement is ready, again after each advert
    float advertSeconds = 6.0f; // real seconds until the advert has been watched
};

// The desktop's advert provider: the game's own adverts, from its content, with no network.
// Once configured, a placement becomes ready after a short load; showing it lays a
// full-screen advert over the scene (the clip, a countdown and a close button). Watching to
// the end reports Finished, the close button before the end Skipped, and an advert that
// cannot be shown or is torn down with its scene Failed. Time is the runtime's real time,
// so tests drive it frame by frame.
class HouseAds final : public AdProvider {
public:
    explicit HouseAds(Runtime& runtime);

    // Loads the clip and starts the first load; an unusable clip is logged and nothing
    // becomes ready.
    void Configure(const HouseAdSettings& settings);
    const HouseAdSettings& Settings() const { return settings_; }

    bool IsShowing() const override { return view_ != nullptr; }
    bool IsReady(const std::string& placement) const override;
    void Show(const std::string& placement, AdResultCallback callback) override;

    // The advert on screen; null when none is.
    SceneObject* Overlay() const;

private:
    friend class HouseAdView;
    void Finished(ShowResult result);

    Runtime& runtime_;
    HouseAdSettings settings_;
    const VideoClip* clip_ = nullptr;
    double readyAt_ = -1; // real time at which the placements are ready; negative: never
    class HouseAdView* view_ = nullptr;
    AdResultCallback callback_;
};

// The advert on screen: plays the clip in real seconds, counts down, and closes.
class HouseAdView final : public Component {
public:
    void Update() override;
    void OnDestroy() override;
    // The close button: before the end the advert is skipped.
    void Close();

private:
    friend class HouseAds;
    void End(ShowResult result);

    HouseAds* ads_ = nullptr;
    const VideoClip* clip_ = nullptr;
    float length_ = 0;
    double elapsed_ = 0;
    bool ended_ = false;
    bool counting_ = false; // the first Update is the frame it was shown in
    Image* picture_ = nullptr;
    Text* countdown_ = nullptr;
};

} // namespace rg
