#pragma once
#include <cstdint>
#include <string>

#include "runtime/ads/ads.hpp"
#include "runtime/component.hpp"
#include "runtime/enum_names.hpp"
#include "runtime/runtime.hpp"

namespace game {

// Which placement an advert is shown from.
enum class AdType : int32_t { Normal = 0, Reward = 1 };

// The menu's thin component over the platform's advertising service. With the local house
// adverts it also hands them their authored clip and timings.
class AdsManager final : public rg::Component {
public:
    static AdsManager* Instance() { return rg::CurrentInstance<AdsManager>(); }

    // --- authored: the house advert ---
    std::string advertClip; // content path of a picture-sequence video
    std::string caption = "Riftguard";
    float loadSeconds = 1.5f;
    float advertSeconds = 6;

    void Start() override;
    // Shows an advert of the placement of `type` with `callback` for its result; false
    // (and nothing shown) while one is showing or the placement is not ready.
    bool ShowAd(AdType type, rg::AdResultCallback callback = {});
    static std::string Placement(AdType type);
};

} // namespace game

RG_ENUM_NAMES(game::AdType, {"Normal", game::AdType::Normal}, {"Reward", game::AdType::Reward})
