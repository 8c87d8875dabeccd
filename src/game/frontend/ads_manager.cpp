/*
 * Puts the menu's advert requests through the platform's advertising service. Start registers the
 * component as the current instance and, if the service's provider is the local house adverts,
 * hands it the authored clip and timings. ShowAd turns the type into a placement name and asks the
 * service for it.
 */
#include "game/frontend/ads_manager.hpp"

#include "runtime/ads/house_ads.hpp"
#include "runtime/field_traits.hpp"

namespace game {

RG_REGISTER_TYPE(AdsManager, "AdsManager") {
    type.Field("advertClip", &AdsManager::advertClip)
        .Field("caption", &AdsManager::caption)
        .Field("loadSeconds", &AdsManager::loadSeconds)
        .Field("advertSeconds", &AdsManager::advertSeconds);
}

void AdsManager::Start() {
    GetRuntime().GetInstances().Set(this);
    rg::Ads& ads = GetRuntime().Service<rg::Ads>();
    // The house adverts are set up once per run; a menu loaded again keeps their load.
    if (auto* house = dynamic_cast<rg::HouseAds*>(&ads.Provider()))
        if (house->Settings().clip != advertClip || house->Settings().clip.empty()) {
            // Reached for a different clip or while the configured one is empty; a new caption or
            // timing alone does not count as a change.
            rg::HouseAdSettings settings;
            settings.clip = advertClip;
            settings.caption = caption;
            settings.loadSeconds = loadSeconds;
            settings.advertSeconds = advertSeconds;
            house->Configure(settings);
        }
}

std::string AdsManager::Placement(AdType type) {
    switch (type) {
    case AdType::Normal:
        return "video";
    case AdType::Reward:
        return "rewardedVideo";
    }
    return "";
}

bool AdsManager::ShowAd(AdType type, rg::AdResultCallback callback) {
    rg::Ads& ads = GetRuntime().Service<rg::Ads>();
    if (ads.IsShowing()) return false;
    const std::string placement = Placement(type);
    if (!ads.IsReady(placement)) return false;
    // The callback is moved on only here, after both checks have passed.
    ads.Show(placement, std::move(callback));
    return true;
}

} // namespace game
