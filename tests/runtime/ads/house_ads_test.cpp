// The local house adverts, driven frame by frame: a placement is ready only after its load,
// an advert shows over the scene with a countdown, ends Finished when watched, Skipped when
// closed early and Failed when torn down; unknown placements never become ready.
#include <optional>

#include <gtest/gtest.h>

#include "runtime/ads/house_ads.hpp"
#include "runtime/ui/button.hpp"
#include "runtime/ui/text.hpp"
#include "runtime_fixture.hpp"

namespace {

// Short times keep the frame counts small: at 60 frames a second the load takes 60 frames and the
// advert 180. Configure comes after the base SetUp because it needs the runtime made there.
class HouseAdsTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        rg::HouseAdSettings settings;
        settings.clip = "videos/house_advert.video.json";
        settings.loadSeconds = 1;
        settings.advertSeconds = 3;
        ads().Configure(settings);
    }
    // The cast is unchecked and holds only while the provider of the Ads service is a HouseAds.
    rg::HouseAds& ads() { return static_cast<rg::HouseAds&>(runtime->Service<rg::Ads>().Provider()); }
    // Clears the earlier outcome first, so that a check after Show can't pass on the result of a
    // previous advert.
    void Show() {
        result.reset();
        ads().Show("rewardedVideo", [this](rg::ShowResult r) { result = r; });
    }
    std::optional<rg::ShowResult> result;
};

TEST_F(HouseAdsTest, ReadyAfterItsLoadAndFinishedWhenWatched) {
    EXPECT_FALSE(ads().IsReady("rewardedVideo"));
    Frames(59);
    EXPECT_FALSE(ads().IsReady("video"));
    Frames(1);
    EXPECT_TRUE(ads().IsReady("video"));
    EXPECT_TRUE(ads().IsReady("rewardedVideo"));
    EXPECT_FALSE(ads().IsReady("banner"));
    Show();
    ASSERT_TRUE(ads().IsShowing());
    EXPECT_FALSE(ads().IsReady("video")) << "one advert at a time";
    Frames(1);
    EXPECT_EQ(ads().Overlay()->FindChild("Countdown")->GetComponent<rg::Text>()->GetText(), "Reward in 3 s");
    // With the frame before, 151 of the advert's 180 frames have run, so no result may have come
    // yet. The next 30 make 181 and take it past its end.
    Frames(150);
    EXPECT_FALSE(result.has_value());
    Frames(30);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(*result, rg::ShowResult::Finished);
    EXPECT_FALSE(ads().IsShowing());
    // The result comes first; the overlay object is looked for only after one more frame.
    Frames(1);
    EXPECT_EQ(runtime->FindByName("HouseAdvert"), nullptr) << "the advert's screen is gone";
}

TEST_F(HouseAdsTest, ClosedEarlyIsSkippedTornDownFailedAndNotReadyFails) {
    Show();
    // No frame runs between Show and this check, so the refusal has to reach the callback within
    // the call itself.
    EXPECT_EQ(result, rg::ShowResult::Failed) << "nothing is ready before the load";
    Frames(60);
    Show();
    Frames(10);
    ads().Overlay()->FindChild("Close")->GetComponent<rg::Button>()->onClick.Invoke();
    EXPECT_EQ(result, rg::ShowResult::Skipped);
    // Each advert needs a load of its own, so another 60 frames pass before the next Show.
    Frames(60);
    Show();
    runtime->Destroy(ads().Overlay());
    Frames(1);
    EXPECT_EQ(result, rg::ShowResult::Failed);
    EXPECT_FALSE(ads().IsShowing());
}

TEST_F(RuntimeTest, HouseAdvertsWithoutAClipNeverBecomeReady) {
    auto& ads = static_cast<rg::HouseAds&>(runtime->Service<rg::Ads>().Provider());
    rg::HouseAdSettings settings;
    settings.clip = "videos/none.video.json";
    ads.Configure(settings);
    // Five seconds without a usable clip: the placement must stay unready, and the log must say
    // why.
    Frames(300);
    EXPECT_FALSE(ads.IsReady("video"));
    EXPECT_TRUE(runtime->Log().Contains("House adverts: no advert can be loaded"));
}

} // namespace
