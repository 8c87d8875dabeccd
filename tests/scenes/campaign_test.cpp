// The campaign bot on the real menu and levels, with touches only: the shop policy on a
// slot with points to spend, and the campaign from a new slot over the levels of the build.
#include <algorithm>

#include "autoplay/campaign.hpp"
#include "autoplay/errand.hpp"
#include "autoplay/shop_policy.hpp"
#include "game/persistence/database.hpp"
#include "game/persistence/game_settings.hpp"
#include "game/persistence/start_with_slot.hpp"
#include "runtime/scene_index.hpp"
#include "runtime_fixture.hpp"

namespace {

class CampaignBot : public RuntimeTest {
protected:
    // Slot 1, past its tutorial and holding a balance, chosen on the slot screen by a tap:
    // the menu's play buttons.
    game::Slot& MenuWithBalance(int points, int abilityPoints) {
        std::string error;
        EXPECT_TRUE(game::StartWithSlot(*runtime, "Slot1", error)) << error;
        game::Database& database = *game::Database::Instance();
        database.CurrentSlot()->Points = points;
        database.CurrentSlot()->AbilityPoints = abilityPoints;
        database.SaveAllCurrent();
        game::GameSettings settings(runtime->GetSettings());
        settings.SetTutorialTime("Slot1", 0);
        settings.SetSlotCaption("Slot1", "Guard");
        autoplay::Errand choose("choose the slot");
        choose.Then("slot 1", autoplay::Errand::TapLabel("New Game"));
        choose.Then("play buttons", autoplay::Errand::WaitForText("Shop"));
        EXPECT_EQ(autoplay::RunErrand(*runtime, choose, 600), autoplay::Errand::State::Finished)
            << choose.Failure();
        return *database.CurrentSlot();
    }
};

TEST_F(CampaignBot, ShopVisitBuysCheapestFirstEquipsRifleAndDearestAndSpendsAbilityPoints) {
    game::Slot& slot = MenuWithBalance(8, 4);
    autoplay::Loadout loadout;
    autoplay::Errand visit = autoplay::ShopVisit(loadout);
    ASSERT_EQ(autoplay::RunErrand(*runtime, visit, 60 * 120), autoplay::Errand::State::Finished)
        << visit.Failure();

    // 8 points: the Scatter Gun (2) and the Marksman Rifle (6), cheapest first; the Healer
    // (3), the Grenade Launcher (4) and the Longbow (5) are passed over.
    std::vector<int> owned;
    for (const auto& w : slot.WeaponsOwned)
        owned.push_back(w.idWeapon);
    EXPECT_EQ(owned, (std::vector<int>{0, 1, 6}));
    EXPECT_EQ(slot.Points, 0);
    EXPECT_EQ(slot.weaponSlots[0].weaponID, 0) << "the rifle stays in the upper slot";
    EXPECT_EQ(slot.weaponSlots[1].weaponID, 6) << "the dearest other weapon below it";
    EXPECT_LT(slot.AbilityPoints, 4) << "ability points were spent on the weapons taken";
    const auto bought = [&](const std::string& item) {
        return std::find(loadout.purchases.begin(), loadout.purchases.end(), item) != loadout.purchases.end();
    };
    EXPECT_TRUE(bought("Scatter Gun"));
    EXPECT_TRUE(bought("Marksman Rifle"));
    EXPECT_FALSE(bought("Healer"));
    EXPECT_FALSE(bought("Grenade Launcher"));
    EXPECT_TRUE(runtime->FindScene("Menu")) << "the visit ends on the menu";
}

TEST_F(CampaignBot, ShopVisitWithNothingToSpendLeavesTheSlotAsItWas) {
    game::Slot& slot = MenuWithBalance(0, 0);
    autoplay::Loadout loadout;
    autoplay::Errand visit = autoplay::ShopVisit(loadout);
    ASSERT_EQ(autoplay::RunErrand(*runtime, visit, 60 * 60), autoplay::Errand::State::Finished)
        << visit.Failure();
    EXPECT_TRUE(loadout.purchases.empty());
    ASSERT_EQ(slot.WeaponsOwned.size(), 1u);
    EXPECT_EQ(slot.weaponSlots[0].weaponID, 0) << "the rifle stays in its slot";
}

} // namespace

// From a new slot to the last level the build has (the ending once all ten are there), each
// level won within two attempts, buying between levels; the report is written.
TEST_F(CampaignBot, CampaignFromANewSlotWinsEveryLevelOfTheBuildInOrder) {
    int levels = 0;
    while (levels < 10 && !runtime->GetSceneIndex().Resolve("Level - " + std::to_string(levels + 1)).empty())
        ++levels;
    ASSERT_GE(levels, 1);
    autoplay::Campaign campaign(*runtime, {});
    const autoplay::CampaignResult result = campaign.Run();
    SCOPED_TRACE(autoplay::CampaignTable(result));
    EXPECT_EQ(result.lastLevelWon, levels);
    if (levels == 10)
        EXPECT_TRUE(result.reachedEnding) << result.stoppedBecause;
    else
        EXPECT_EQ(result.stoppedBecause, "Level - " + std::to_string(levels + 1) + " is not in this build");
    int previous = 0;
    for (const autoplay::Attempt& a : result.attempts) {
        if (a.replay) continue;
        EXPECT_LE(a.attempt, 2) << "level " << a.level << " took more than two attempts";
        EXPECT_GE(a.level, previous) << "levels are played in order";
        previous = a.level;
    }
    EXPECT_EQ(runtime->Log().CountAtLeast(rg::LogLevel::Error), result.tutorialPlayed ? 0u : 2u)
        << "no error but the missing tutorial's";

    std::string error;
    ASSERT_TRUE(autoplay::WriteCampaignReport(result, (dataDir / "report").string(), error)) << error;
    for (const char* file : {"campaign.json", "campaign.csv", "campaign.md"})
        EXPECT_TRUE(std::filesystem::exists(dataDir / "report" / file)) << file;
}

// The level list's Back button leads back to the play buttons (they were hidden when the
// list opened), so a player who looks at a level and changes their mind can go on.
TEST_F(CampaignBot, LevelListBackReturnsToThePlayButtons) {
    MenuWithBalance(0, 0);
    autoplay::Errand look("look at the levels");
    look.Then("open the list", [](const autoplay::Screen& s, autoplay::Hands& h, autoplay::Errand&) {
        if (s.TextNamed("LevelText")) return autoplay::Errand::Result::Done;
        if (const autoplay::Control* play = s.Find("Play")) h.Tap(play->at), h.Wait(20);
        return autoplay::Errand::Result::Wait;
    });
    look.Then("back", autoplay::Errand::TapLabel("Back"));
    look.Then("the play buttons", autoplay::Errand::WaitForText("Shop"));
    EXPECT_EQ(autoplay::RunErrand(*runtime, look, 600), autoplay::Errand::State::Finished) << look.Failure();
}
