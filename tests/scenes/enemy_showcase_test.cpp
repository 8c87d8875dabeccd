/*
 * Loads a scene, steps it one frame at a time and polls the live components after each step,
 * latching passing states into flags and a peak count. Most checks therefore ask whether something
 * ever happened, not whether it still holds at the end.
 */
#include <algorithm>

#include "game/battlefield/node.hpp"
#include "game/battlefield/wall.hpp"
#include "game/enemies/bomber_controller.hpp"
#include "game/enemies/buff.hpp"
#include "game/enemies/duplicater_controller.hpp"
#include "game/enemies/enemy_projectile.hpp"
#include "game/enemies/teleport.hpp"
#include "game/level/level_manager.hpp"
#include "runtime_fixture.hpp"

namespace {
// Called anew after each frame, since enemies and projectiles come and go; the pointers are not
// kept past the next Frames call.
template <class T>
std::vector<T*> All(rg::Runtime& runtime) {
    std::vector<T*> all;
    runtime.FindObjectsOfType(all);
    return all;
}
} // namespace

// "Enemy Showcase" from the shipped content, played headless for 15 s with nobody shooting:
// every special kind does its thing in front of the walls, the bridge and the window.
TEST_F(RuntimeTest, EnemyShowcaseShowsEveryKindAtWork) {
    ASSERT_NE(runtime->LoadSceneNow("Enemy Showcase"), nullptr);
    game::LevelManager* level = game::LevelManager::Instance();
    ASSERT_NE(level, nullptr);
    // Read before the first frame, so later additions can be measured against it: with a peak of 3
    // duplicaters the final total must reach 12 + 3 + 2 = 17.
    const int timeline = level->TotalEnemiesAmount();
    EXPECT_EQ(timeline, 12);
    rg::SceneObject* wallA = runtime->FindByName("WallA");
    ASSERT_NE(wallA, nullptr);
    auto* wall = wallA->GetComponent<game::Wall>();

    bool exploded = false, buffed = false, channelled = false, perchedOnC = false, perchedOnA = false;
    std::vector<std::string> shots;
    int mostDuplicaters = 0;
    for (int frame = 0; frame < 15 * 60; ++frame) {
        Frames(1);
        for (auto* b : All<game::BomberController>(*runtime))
            exploded = exploded || b->Dead();
        for (auto* e : All<game::EnemyController>(*runtime))
            buffed = buffed || e->Buffed();
        // Each name is kept once and only for a projectile in motion, so the sorted list can be
        // compared exactly and a third kind would fail too.
        for (auto* p : All<game::EnemyProjectile>(*runtime))
            if (p->IsMoving() && std::find(shots.begin(), shots.end(), p->Object().Name()) == shots.end())
                shots.push_back(p->Object().Name());
        for (auto* route : All<game::Buff>(*runtime))
            channelled = channelled || (route->enemy && !route->enemy->IsMoveable());
        for (auto* t : All<game::Teleport>(*runtime)) {
            game::Node* at = t->enemy ? t->enemy->CurrentNode() : nullptr;
            perchedOnC = perchedOnC || (at && at->Object().Name() == "Node C2");
            // Node A2 counts only once Node C2 has been seen, so an enemy that merely starts on A2
            // proves nothing.
            perchedOnA = perchedOnA || (at && at->Object().Name() == "Node A2" && perchedOnC);
        }
        int duplicaters = 0;
        for (auto* d : All<game::DuplicaterController>(*runtime))
            duplicaters += d->Dead() ? 0 : 1;
        // The peak of those alive at the same time, which later deaths don't lower.
        mostDuplicaters = std::max(mostDuplicaters, duplicaters);
    }
    EXPECT_TRUE(exploded);
    EXPECT_LT(wall->CurrentHealth(), wall->Health() - 60); // the blast and the bolts
    std::sort(shots.begin(), shots.end());
    EXPECT_EQ(shots, (std::vector<std::string>{"Bolt", "Shell"}));
    EXPECT_TRUE(buffed);
    EXPECT_TRUE(channelled);
    EXPECT_TRUE(perchedOnC);
    EXPECT_TRUE(perchedOnA);
    EXPECT_GT(mostDuplicaters, 1);
    EXPECT_LE(mostDuplicaters, game::DuplicaterController::Instance()->MAX_COPIES);
    // The summoned wave and the copies count for the level.
    EXPECT_GE(level->TotalEnemiesAmount(), timeline + 3 + (mostDuplicaters - 1));
    EXPECT_FALSE(level->IsPaused());
    for (const rg::Logger::Line& line : runtime->Log().Lines())
        EXPECT_LT(line.level, rg::LogLevel::Error) << line.text;
}
