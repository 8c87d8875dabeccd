/*
 * Starts with the house adverts and replaces them only when given a provider that exists.
 */
#include "runtime/ads/ads.hpp"

#include "runtime/ads/house_ads.hpp"

namespace rg {

Ads::Ads(Runtime& runtime) : provider_(std::make_unique<HouseAds>(runtime)) {}
Ads::~Ads() = default;

void Ads::SetProvider(std::unique_ptr<AdProvider> provider) {
    if (provider) provider_ = std::move(provider);
}

} // namespace rg
