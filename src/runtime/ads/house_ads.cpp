/*
 * Shows a picture sequence from the game's assets as an advert. Configure loads the clip and sets
 * the time from which IsReady accepts a placement; Show builds the overlay and hands its view the
 * clip and length. The view keeps its own time and reports its end, whether by time, close button
 * or teardown, to HouseAds::Finished, which starts the next wait and calls the callback. `view_`
 * is set only while an advert is up and keeps a second one from starting.
 */
#include "runtime/ads/house_ads.hpp"

#include <algorithm>
#include <cmath>

#include "runtime/field_traits.hpp"
#include "runtime/runtime.hpp"
#include "runtime/ui/button.hpp"
#include "runtime/ui/image.hpp"
#include "runtime/ui/text.hpp"
#include "runtime/video/video_clip.hpp"

namespace rg {

RG_REGISTER_TYPE(HouseAdView, "HouseAdView") {}

namespace {

// The advert's screen: a black backdrop that takes every touch, the clip's picture, the
// caption, the countdown and the close button, over everything else.
const char* kOverlay = R"([{
  "name": "HouseAdvert",
  "components": [
    {"type": "RectTransform"},
    {"type": "Canvas", "referenceResolution": [1920, 1080], "matchWidthOrHeight": 0.5, "sortingOrder": 5000},
    {"type": "HouseAdView"}
  ],
  "children": [
    {"name": "Backdrop", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
      {"type": "Image", "color": [0, 0, 0, 1]}]},
    {"name": "Picture", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, -160]},
      {"type": "Image", "preserveAspect": true, "raycastTarget": false}]},
    {"name": "Caption", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0],
       "anchoredPosition": [0, 20], "sizeDelta": [-400, 60]},
      {"type": "Text", "fontSize": 40, "alignment": "MiddleCenter", "color": [1, 0.9, 0.55, 1],
       "raycastTarget": false}]},
    {"name": "Countdown", "components": [
      {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
       "anchoredPosition": [30, -24], "sizeDelta": [700, 60]},
      {"type": "Text", "fontSize": 38, "alignment": "MiddleLeft", "color": [1, 1, 1, 1],
       "raycastTarget": false}]},
    {"name": "Close", "components": [
      {"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
       "anchoredPosition": [-24, -24], "sizeDelta": [96, 96]},
      {"type": "Image", "color": [0.2, 0.2, 0.24, 0.9]},
      {"type": "Button"}],
     "children": [{"name": "Label", "components": [
       {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
       {"type": "Text", "text": "X", "fontSize": 54, "alignment": "MiddleCenter", "color": [1, 1, 1, 1],
        "raycastTarget": false}]}]}
  ]
}])";

template <class T>
T* Child(SceneObject& root, const char* name) {
    SceneObject* child = root.FindChild(name);
    return child ? child->GetComponent<T>() : nullptr;
}

} // namespace

HouseAds::HouseAds(Runtime& runtime) : runtime_(runtime) {}

void HouseAds::Configure(const HouseAdSettings& settings) {
    settings_ = settings;
    std::string error;
    clip_ = settings_.clip.empty() ? nullptr : runtime_.GetAssets().Get<VideoClip>(settings_.clip, &error);
    if (clip_ && clip_->frames.empty()) {
        error = settings_.clip + ": a house advert is a picture sequence";
        clip_ = nullptr;
    }
    if (!clip_) {
        runtime_.Log().Error("House adverts: no advert can be loaded (" +
                             (error.empty() ? std::string("no clip set") : error) + ")");
        // A negative time marks the provider as not loaded, and IsReady refuses every placement
        // until a later Configure succeeds.
        readyAt_ = -1;
        return;
    }
    // With loadSeconds 3, configuring at real time 10 makes adverts ready from 13.
    readyAt_ = runtime_.GetClock().RealTime() + settings_.loadSeconds;
}

bool HouseAds::IsReady(const std::string& placement) const {
    if (!clip_ || view_ || readyAt_ < 0 || runtime_.GetClock().RealTime() + Clock::kEpsilon < readyAt_)
        return false;
    return std::find(settings_.placements.begin(), settings_.placements.end(), placement) !=
           settings_.placements.end();
}

SceneObject* HouseAds::Overlay() const {
    return view_ ? &view_->Object() : nullptr;
}

void HouseAds::Show(const std::string& placement, AdResultCallback callback) {
    if (!IsReady(placement)) {
        // The failure is reported from inside Show, so the caller's callback can run before Show
        // returns.
        if (callback) callback(ShowResult::Failed);
        return;
    }
    std::vector<SceneObject*> roots;
    std::vector<std::string> errors;
    if (!runtime_.LoadObjects(nlohmann::json::parse(kOverlay), "house advert", nullptr, roots, errors) ||
        roots.empty()) {
        for (const std::string& e : errors)
            runtime_.Log().Error(e);
        if (callback) callback(ShowResult::Failed);
        return;
    }
    SceneObject& root = *roots.front();
    HouseAdView* view = root.GetComponent<HouseAdView>();
    view->ads_ = this;
    view->clip_ = clip_;
    view->length_ = settings_.advertSeconds;
    view->picture_ = Child<Image>(root, "Picture");
    view->countdown_ = Child<Text>(root, "Countdown");
    if (Text* caption = Child<Text>(root, "Caption")) caption->SetText(settings_.caption);
    if (Button* close = Child<Button>(root, "Close")) close->onClick.AddListener([view] { view->Close(); });
    view_ = view;
    callback_ = std::move(callback);
    // Draws the first picture and countdown without waiting for the next frame. `view_` and
    // `callback_` must be set before this call: with an advert length of zero it ends the advert
    // at once, and Finished reads and clears both.
    view->Update();
}

void HouseAds::Finished(ShowResult result) {
    // Cleared before the callback runs, since IsReady refuses while a view is set. The new wait
    // also starts first, so a callback can show another advert immediately only if loadSeconds is
    // practically zero.
    view_ = nullptr;
    readyAt_ = runtime_.GetClock().RealTime() + settings_.loadSeconds;
    // The callback may show the next advert: it is taken out first.
    AdResultCallback callback = std::move(callback_);
    // A moved-from std::function has an unspecified content, so it is emptied explicitly.
    callback_ = nullptr;
    if (callback) callback(result);
}

// ---------------------------------------------------------------- the advert on screen

void HouseAdView::Update() {
    if (ended_ || !ads_) return;
    // The first call comes from Show and adds nothing, because that frame's time passed before the
    // advert appeared. Unscaled time keeps the advert running when the game's time scale is zero.
    if (counting_) elapsed_ += GetRuntime().GetClock().UnscaledDeltaTime();
    counting_ = true;
    if (elapsed_ + Clock::kEpsilon >= length_) {
        End(ShowResult::Finished);
        return;
    }
    if (picture_ && clip_ && !clip_->frames.empty()) {
        // The sequence repeats until the length is reached. At 12 pictures per second with 30
        // frames, 3.25 seconds gives 39, and 39 % 30 shows frame 9.
        const size_t frame = size_t(std::floor(elapsed_ * double(clip_->fps))) % clip_->frames.size();
        picture_->SetSprite(clip_->frames[frame]);
    }
    if (countdown_) {
        // Rounds up: a length of 15 with 4.2 seconds gone shows 11. The epsilon stops a tiny
        // rounding error at a whole second from showing one too many.
        const int left = int(std::ceil(length_ - elapsed_ - Clock::kEpsilon));
        countdown_->SetText("Reward in " + std::to_string(std::max(left, 1)) + " s");
    }
}

void HouseAdView::Close() {
    // A press that arrives once the full length has passed still counts as Finished.
    End(elapsed_ + Clock::kEpsilon >= length_ ? ShowResult::Finished : ShowResult::Skipped);
}

void HouseAdView::End(ShowResult result) {
    if (ended_) return;
    // Set before Destroy, because OnDestroy would otherwise report Failed for an advert that
    // already has its result. The provider is copied to a local for the same step: the view may be
    // gone when Finished is called. Together with the test above, this gives each advert one
    // result.
    ended_ = true;
    HouseAds* ads = ads_;
    ads_ = nullptr;
    // Outside a frame the object goes at once: nothing of this view is touched after it.
    GetRuntime().Destroy(&Object());
    if (ads) ads->Finished(result);
}

// Torn down with its scene before it ended: the advert was not shown to its end.
void HouseAdView::OnDestroy() {
    if (ended_) return;
    ended_ = true;
    if (HouseAds* ads = ads_) {
        ads_ = nullptr;
        ads->Finished(ShowResult::Failed);
    }
}

} // namespace rg
