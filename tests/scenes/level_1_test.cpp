#include <algorithm>

#include "game/battlefield/bridge.hpp"
#include "game/battlefield/objects_portal.hpp"
#include "game/battlefield/wall.hpp"
#include "game/level/level_manager.hpp"
#include "runtime/analytics/analytics.hpp"
#include "runtime/state_dump.hpp"
#include "runtime_fixture.hpp"

// "Level - 1" from the shipped content, played headless with nobody shooting: the enemies
// wait for the lever puller to lower the bridge, break the wall on the descent past it, take
// the window and the first one at the portal loses the level.
TEST_F(RuntimeTest, LevelOnePlaysOutToALossWithoutAPlayer) {
    ASSERT_NE(runtime->LoadSceneNow("Level - 1"), nullptr);
    game::LevelManager* level = game::LevelManager::Instance();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->TotalEnemiesAmount(), 33);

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
    EXPECT_GT(frames, 60 * 20); // three waves, a bridge, a wall and a window take their time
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

namespace {
// The fields of the first component of `type` on the object at `path` in a state dump.
const nlohmann::json* Fields(const nlohmann::json& dump, const std::string& path, const std::string& type) {
    for (const nlohmann::json& o : dump["objects"])
        if (o["path"] == path)
            for (const nlohmann::json& c : o["components"])
                if (c["type"] == type) return &c["fields"];
    return nullptr;
}
} // namespace

// What a tester outside the code reads from the dump: the level's counters and state, where
// each enemy walks from and to, and whether the music plays.
TEST_F(RuntimeTest, TheStateDumpShowsTheLevelTheEnemiesNodesAndTheMusic) {
    ASSERT_NE(runtime->LoadSceneNow("Level - 1"), nullptr);
    Frames(7 * 60); // the first walkers are on their way from the start node
    nlohmann::json dump = rg::DumpState(*runtime);
    EXPECT_EQ(dump["timeScale"], 1.0);
    const nlohmann::json* level = Fields(dump, "LevelManager", "LevelManager");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ((*level)["totalEnemiesAmount"], 33);
    EXPECT_EQ((*level)["killedEnemies"], 0);
    EXPECT_EQ((*level)["isPaused"], false);
    EXPECT_GT((*level)["totalLevelTime"].get<float>(), 20.0f);
    const nlohmann::json* walker = Fields(dump, "Walker", "EnemyController");
    ASSERT_NE(walker, nullptr);
    EXPECT_EQ((*walker)["currentNode"], "Nodes/Node A:Node");
    EXPECT_EQ((*walker)["nextNode"], "Nodes/Node T1:Node");
    EXPECT_EQ((*Fields(dump, "Main Camera", "AudioSource"))["isPlaying"], true);

    game::LevelManager* manager = game::LevelManager::Instance();
    for (int frames = 0; frames < 60 * 120 && !manager->IsPaused(); ++frames)
        Frames(1);
    dump = rg::DumpState(*runtime);
    EXPECT_EQ(dump["timeScale"], 0.0);
    EXPECT_EQ((*Fields(dump, "LevelManager", "LevelManager"))["isPaused"], true);
    EXPECT_EQ((*Fields(dump, "Main Camera", "AudioSource"))["isPlaying"], false);
}
