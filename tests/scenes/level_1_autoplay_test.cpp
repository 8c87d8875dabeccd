// "Level - 1" from the shipped content, played from a new save slot: the autoplay bot wins it
// through the same touches a player makes, and the rewards reach the slot's file; nobody
// playing loses it. The level's alert cards come from its own template and holder.
#include <algorithm>

#include "autoplay/bot.hpp"
#include "game/frontend/alert.hpp"
#include "game/frontend/alert_manager.hpp"
#include "game/level/level_manager.hpp"
#include "game/persistence/database.hpp"
#include "game/persistence/start_with_slot.hpp"
#include "game/weapons/weapon.hpp"
#include "game/weapons/weapon_manager.hpp"
#include "runtime/analytics/analytics.hpp"
#include "runtime/ui/button.hpp"
#include "runtime/ui/text.hpp"
#include "runtime_fixture.hpp"

class LevelOneFromASlotTest : public RuntimeTest {
protected:
    // A new Slot1 loaded as the menu does, then the level in place of the menu.
    game::LevelManager* StartLevelOne() {
        std::string error;
        EXPECT_TRUE(game::StartWithSlot(*runtime, "Slot1", error)) << error;
        EXPECT_NE(runtime->LoadSceneNow("Level - 1"), nullptr);
        return game::LevelManager::Instance();
    }
    // Frames (with the bot's touches when given) until the level pauses, at most 3 minutes.
    void PlayOut(autoplay::Bot* bot) {
        game::LevelManager* level = game::LevelManager::Instance();
        for (int frame = 0; frame < 60 * 180 && !level->IsPaused(); ++frame) {
            if (bot) bot->Step(*runtime);
            Frames(1);
        }
    }
    long Count(const std::string& event) {
        const std::vector<std::string>& events = runtime->Service<rg::Analytics>().Events();
        return std::count(events.begin(), events.end(), event);
    }
    void ExpectNoErrors() {
        for (const rg::Logger::Line& line : runtime->Log().Lines())
            EXPECT_LT(line.level, rg::LogLevel::Error) << line.text;
    }
};

TEST_F(LevelOneFromASlotTest, TheBotWinsWithTheDefaultGunAndTheRewardsAreSavedWhenTheLevelIsLeft) {
    game::LevelManager* level = StartLevelOne();
    ASSERT_NE(level, nullptr);
    game::Slot* slot = game::Database::Instance()->CurrentSlot();
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->Gold, 0) << "a new slot";
    ASSERT_NE(game::WeaponManager::Instance()->CurrentHoldingWeapon(), nullptr);
    EXPECT_EQ(game::WeaponManager::Instance()->CurrentHoldingWeapon()->ID(), 0);
    autoplay::Bot bot;
    PlayOut(&bot);
    ASSERT_TRUE(level->IsPaused()) << "no end in three minutes";
    ASSERT_TRUE(runtime->FindWithTag("WinGameobject")) << "the level was lost";
    Frames(120);
    EXPECT_EQ(Count("level1_finished"), 1);
    EXPECT_EQ(Count("level1_lost"), 0);
    EXPECT_EQ(level->KilledEnemies(), 33);
    const std::string reward =
        runtime->FindWithTag("WinGameobject")->FindChild("Reward")->GetComponent<rg::Text>()->GetText();
    EXPECT_EQ(reward, "250 <sprite=0>\n1 <sprite=2>\n");
    EXPECT_EQ(slot->Gold, 250);
    EXPECT_EQ(slot->Points, 1);
    EXPECT_EQ(slot->LastLevel, 2);
    EXPECT_EQ(slot->EnemiesKilled, 33);

    // The win screen's menu button leaves the level: the slot is written to its file.
    runtime->FindWithTag("WinGameobject")
        ->FindChild("GoToMenuButton")
        ->GetComponent<rg::Button>()
        ->onClick.Invoke();
    game::Database* database = game::Database::Instance();
    std::optional<game::Slot> saved = database->LoadSlot(database->CurrentPath(), false);
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->Gold, 250);
    EXPECT_EQ(saved->Points, 1);
    EXPECT_EQ(saved->LastLevel, 2);
    ASSERT_EQ(saved->WeaponsOwned.size(), 1u);
    EXPECT_EQ(saved->WeaponsOwned[0].idWeapon, 0);
    ExpectNoErrors();
}

TEST_F(LevelOneFromASlotTest, NobodyPlayingLosesIt) {
    game::LevelManager* level = StartLevelOne();
    ASSERT_NE(level, nullptr);
    PlayOut(nullptr);
    ASSERT_TRUE(level->IsPaused());
    EXPECT_TRUE(runtime->FindWithTag("LoseGameobject"));
    EXPECT_EQ(Count("level1_lost"), 1);
    EXPECT_EQ(Count("level1_finished"), 0);
    ExpectNoErrors();
}

TEST_F(LevelOneFromASlotTest, AlertCardsSlideIntoTheLevelsColumnAndTheCancelButtonSendsOneOut) {
    ASSERT_NE(StartLevelOne(), nullptr);
    game::AlertManager* alerts = game::AlertManager::Instance();
    ASSERT_NE(alerts, nullptr);
    for (const char* text : {"One", "Two", "Three", "You don't have enough <sprite=0>"})
        game::ShowAlert(*runtime, text);
    ASSERT_EQ(alerts->activeAlerts.size(), 3u) << "three at most";
    game::Alert* newest = alerts->activeAlerts.front();
    EXPECT_EQ(newest->text->GetText(), "You don't have enough <sprite=0>");
    EXPECT_EQ(newest->GetTransform().SiblingIndex(), 0) << "on top of the column";
    EXPECT_LT(newest->contain->LocalPosition().x, 0);
    Frames(300);
    EXPECT_GE(newest->contain->LocalPosition().x, 0) << "slid in";
    newest->contain->Object().FindChild("Cancel")->GetComponent<rg::Button>()->onClick.Invoke();
    Frames(200); // the others stay their ten seconds
    EXPECT_EQ(alerts->activeAlerts.size(), 2u);
    EXPECT_FALSE(newest->Object().ActiveSelf());
    ExpectNoErrors();
}
