#include <algorithm>

#include "game/battlefield/bridge.hpp"
#include "game/battlefield/objects_portal.hpp"
#include "game/battlefield/wall.hpp"
#include "game/level/level_manager.hpp"
#include "runtime/analytics/analytics.hpp"
#include "runtime_fixture.hpp"

// "Level - 1" from the shipped content, played headless with nobody shooting: the enemies
// break the wall, wait for the lever puller to lower the bridge, take the window and the
// first one at the portal loses the level.
TEST_F(RuntimeTest, LevelOnePlaysOutToALossWithoutAPlayer) {
    ASSERT_NE(runtime->LoadSceneNow("Level - 1"), nullptr);
    game::LevelManager* level = game::LevelManager::Instance();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->TotalEnemiesAmount(), 11);

    auto* wall = runtime->FindObjectOfType<game::Wall>();
    auto* bridge = runtime->FindObjectOfType<game::Bridge>();
    rg::SceneObject* exitWindow = runtime->FindByName("WindowOut");
    ASSERT_TRUE(wall && bridge && exitWindow);
    auto* exit = exitWindow->GetComponent<game::ObjectsPortal>();
    bool wallBroken = false, bridgeWasDown = false, windowTaken = false;
    int frames = 0;
    for (; frames < 60 * 120 && !level->IsPaused(); ++frames) {
        Frames(1);
        wallBroken = wallBroken || !wall->Object().ActiveSelf();
        bridgeWasDown = bridgeWasDown || bridge->IsBridgeDown();
        windowTaken = windowTaken || exit->EnemyTeleporting();
    }
    ASSERT_TRUE(level->IsPaused()) << "the level did not end in two minutes";
    EXPECT_GT(frames, 60 * 20); // three waves, a wall, a bridge and a window take their time
    EXPECT_TRUE(wallBroken);
    EXPECT_TRUE(bridgeWasDown);
    EXPECT_TRUE(windowTaken);
    Frames(120); // later arrivals change nothing
    const std::vector<std::string>& events = runtime->Service<rg::Analytics>().Events();
    EXPECT_EQ(std::count(events.begin(), events.end(), "level1_started"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "level1_lost"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "level1_finished"), 0);
    EXPECT_TRUE(runtime->FindWithTag("LoseGameobject") != nullptr);
    for (const rg::Logger::Line& line : runtime->Log().Lines())
        EXPECT_LT(line.level, rg::LogLevel::Error) << line.text;
}
