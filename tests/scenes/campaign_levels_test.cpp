// The ten levels of the campaign from the shipped content: each loads headless, plays a minute
// with nobody at the controls without an error in the log, shows what it brings (bridges come
// down, windows are taken, rifts and summons add enemies) and is lost at the portal in a sane
// time; the menu's level list charges rising fees for rising rewards; the last level's first
// win ends the story.
#include <algorithm>
#include <fstream>
#include <iostream>
#include <set>

#include <nlohmann/json.hpp>

#include "game/battlefield/bridge.hpp"
#include "game/battlefield/objects_portal.hpp"
#include "game/level/level_manager.hpp"
#include "game/level/scene_transition_manager.hpp"
#include "game/persistence/database.hpp"
#include "game/persistence/start_with_slot.hpp"
#include "runtime/analytics/analytics.hpp"
#include "runtime_fixture.hpp"

namespace {

std::string SceneOf(int level) {
    return "Level - " + std::to_string(level);
}

// The level data file of a level (content/maps/level_N.json): its LevelManager's fields.
nlohmann::json LevelManagerData(int level) {
    std::ifstream in(std::string(RIFTGUARD_SOURCE_DIR) + "/content/maps/level_" + std::to_string(level) +
                     ".json");
    const nlohmann::json data = nlohmann::json::parse(in, nullptr, false);
    if (data.is_discarded()) return {};
    for (const nlohmann::json& o : data["objects"])
        for (const nlohmann::json& c : o.value("components", nlohmann::json::array()))
            if (c.value("type", "") == "LevelManager") return c;
    return {};
}

} // namespace

class CampaignLevelTest : public RuntimeTest, public ::testing::WithParamInterface<int> {};

TEST_P(CampaignLevelTest, PlaysAMinuteIdleWithoutErrorsAndIsLostAtThePortal) {
    const int number = GetParam();
    ASSERT_NE(runtime->LoadSceneNow(SceneOf(number)), nullptr) << SceneOf(number);
    game::LevelManager* level = game::LevelManager::Instance();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->level, number);
    const int planned = level->TotalEnemiesAmount();
    EXPECT_GT(planned, 0);

    std::vector<game::Bridge*> bridges;
    runtime->FindObjectsOfType(bridges);
    std::vector<game::ObjectsPortal*> windows;
    runtime->FindObjectsOfType(windows);
    std::set<const game::Bridge*> lowered;
    bool windowTaken = false;
    auto watch = [&] {
        Frames(1);
        for (const game::Bridge* b : bridges)
            if (b->IsBridgeDown()) lowered.insert(b);
        for (const game::ObjectsPortal* w : windows)
            windowTaken = windowTaken || w->EnemyTeleporting();
    };
    int frames = 0;
    for (; frames < 60 * 60; ++frames)
        watch();
    for (const rg::Logger::Line& line : runtime->Log().Lines())
        EXPECT_LT(line.level, rg::LogLevel::Error) << SceneOf(number) << ": " << line.text;

    // Until the end: nobody shooting, the first enemy at the portal loses the level.
    for (; frames < 60 * 240 && !level->IsPaused(); ++frames)
        watch();
    ASSERT_TRUE(level->IsPaused()) << SceneOf(number) << " did not end in four minutes";
    EXPECT_NE(runtime->FindWithTag("LoseGameobject"), nullptr) << SceneOf(number) << " was not lost";
    const std::vector<std::string>& events = runtime->Service<rg::Analytics>().Events();
    const std::string prefix = "level" + std::to_string(number);
    EXPECT_EQ(std::count(events.begin(), events.end(), prefix + "_lost"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), prefix + "_finished"), 0);
    EXPECT_EQ(level->KilledEnemies(), 0);
    std::cout << SceneOf(number) << ": lost idle after " << runtime->GetClock().Time() << " s of game time, "
              << level->TotalEnemiesAmount() << " enemies (" << planned << " in the waves)\n";
    // No idle loss comes in the first seconds: every level gives the player time to start.
    EXPECT_GT(runtime->GetClock().Time(), 20.0);
    // What the level brings happens on the way: every bridge is lowered by its lever, a window
    // is taken, and rifts, summoners and duplicaters add enemies beyond the waves.
    EXPECT_EQ(lowered.size(), bridges.size()) << SceneOf(number) << ": a bridge never came down";
    if (!windows.empty()) {
        EXPECT_TRUE(windowTaken) << SceneOf(number) << ": no enemy took a window";
    }
    static const std::set<int> growing = {4, 6, 7, 9, 10};
    if (growing.count(number)) {
        EXPECT_GT(level->TotalEnemiesAmount(), planned) << SceneOf(number) << ": no enemy beyond the waves";
    }
    for (const rg::Logger::Line& line : runtime->Log().Lines())
        EXPECT_LT(line.level, rg::LogLevel::Error) << SceneOf(number) << ": " << line.text;
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, CampaignLevelTest, ::testing::Range(1, 11),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Level" + std::to_string(info.param);
                         });

// Each level asks more to enter and gives more for a first clear and for a replay, and a first
// clear pays the next level's fee; the menu lists the ten levels with their own pictures.
TEST(Campaign, FeesAndRewardsRiseAlongTheLevelList) {
    std::ifstream in(std::string(RIFTGUARD_SOURCE_DIR) + "/content/scenes/menu.json");
    const nlohmann::json menu = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(menu.is_discarded());
    nlohmann::json list;
    for (const nlohmann::json& o : menu["objects"])
        for (const nlohmann::json& c : o.value("components", nlohmann::json::array()))
            if (c.value("type", "") == "MenuManager") list = c["levels"];
    ASSERT_EQ(list.size(), 10u);
    for (int n = 1; n <= 10; ++n) {
        const nlohmann::json& entry = list[size_t(n - 1)];
        const nlohmann::json manager = LevelManagerData(n);
        ASSERT_FALSE(manager.is_null()) << "level " << n;
        EXPECT_EQ(entry["image"], "sprites/levels/level_" + std::to_string(n) + ".png");
        EXPECT_EQ(manager["level"], n);
        EXPECT_GT(manager["uniqeGold"].get<int>(), manager["gold"].get<int>()) << "level " << n;
        EXPECT_GT(manager["gold"].get<int>(), entry["entryFee"].get<int>())
            << "level " << n << ": a replay must pay more than its fee";
        if (n == 1) continue;
        const nlohmann::json& before = list[size_t(n - 2)];
        const nlohmann::json last = LevelManagerData(n - 1);
        EXPECT_GT(entry["entryFee"].get<int>(), before["entryFee"].get<int>()) << "level " << n;
        EXPECT_GT(entry["minimumPlayGold"].get<int>(), before["minimumPlayGold"].get<int>()) << "level " << n;
        EXPECT_GT(manager["uniqeGold"].get<int>(), last["uniqeGold"].get<int>()) << "level " << n;
        EXPECT_GT(manager["gold"].get<int>(), last["gold"].get<int>()) << "level " << n;
        EXPECT_GE(last["uniqeGold"].get<int>(), entry["entryFee"].get<int>())
            << "the first clear of level " << n - 1 << " pays the fee of level " << n;
    }
}

// The shipped "Level - 10" played from a save slot: its first win goes to the ending.
TEST_F(RuntimeTest, TheFirstWinOfLevelTenEndsTheStory) {
    std::string error;
    ASSERT_TRUE(game::StartWithSlot(*runtime, "Slot1", error)) << error;
    game::Database::Instance()->CurrentSlot()->LastLevel = 10;
    ASSERT_NE(runtime->LoadSceneNow(SceneOf(10)), nullptr);
    Frames(60);
    game::LevelManager::Instance()->Win();
    EXPECT_EQ(game::SceneTransitionManager::LoadingScene(), "EndingScene");
}
