/*
 * Each test fills in the level's fields, starts it with StartLevel() and reports kills, wins or
 * losses by hand or through keys, then reads the time scale, the events and the save slot. Waves
 * are set 100 seconds away so that none arrives during a test, yet their enemies already count in
 * the total. Tests about rewards put a slot in place before the level is won. Times are checked by
 * counting frames at 60 per second.
 */
#include "level_fixture.hpp"
#include "runtime/input.hpp"

// Kill counting, Win, Lose, pause, the enemy time ramp and delayed calls.
class LevelOutcomeTest : public LevelTest {};

TEST_F(LevelOutcomeTest, KillsReachingTheTotalWinOnce) {
    level->waves = {MakeWave(100, 0, {Group(2)})};
    StartLevel();
    // The total of 2 comes from the planned group, not from enemies on the field. The first kill
    // makes 1 of 2 and play goes on; the second ends the level.
    level->AddKill();
    EXPECT_FALSE(level->IsPaused());
    level->AddKill();
    EXPECT_TRUE(level->IsPaused());
    EXPECT_EQ(TimeScale(), 0);
    EXPECT_EQ(Events(), std::vector<std::string>{"level1_finished"});
}

TEST_F(LevelOutcomeTest, AnEmptyTimelineIsWonByTheFirstKill) {
    StartLevel();
    EXPECT_EQ(level->TotalEnemiesAmount(), 0);
    EXPECT_FLOAT_EQ(level->TotalLevelTime(), 0);
    // The win is checked when a kill is added, not at the start. One kill against a total of 0 has
    // to win, so the count may be above the total and need not equal it.
    level->AddKill();
    EXPECT_TRUE(level->IsPaused());
}

TEST_F(LevelOutcomeTest, CountersCanBeOverwrittenAndWinningSwitchedOff) {
    level->waves = {MakeWave(100, 0, {Group(1)})};
    StartLevel();
    level->SetWinAfterKillAll(false);
    level->AddKill();
    level->AddKill();
    EXPECT_EQ(level->KilledEnemies(), 2);
    EXPECT_FALSE(level->IsPaused());
    // A negative count is ignored and the old 2 stays, while 0 is accepted.
    level->SetKilledEnemies(-1);
    EXPECT_EQ(level->KilledEnemies(), 2);
    level->SetKilledEnemies(0);
    level->SetTotalEnemiesAmount(7);
    EXPECT_EQ(level->KilledEnemies(), 0);
    EXPECT_EQ(level->TotalEnemiesAmount(), 7);
}

TEST_F(LevelOutcomeTest, LosePausesAndReports) {
    level->level = 3;
    StartLevel();
    level->Lose();
    EXPECT_TRUE(level->IsPaused());
    EXPECT_EQ(TimeScale(), 0);
    EXPECT_EQ(Events(), std::vector<std::string>{"level3_lost"});
}

TEST_F(LevelOutcomeTest, StartIsReportedHalfASecondIn) {
    level->level = 2;
    StartLevel();
    // 29 frames are 0.483 s, just short of the half second; two more make 0.517 s.
    Frames(29);
    EXPECT_TRUE(Events().empty());
    Frames(2);
    EXPECT_EQ(Events(), std::vector<std::string>{"level2_started"});
}

TEST_F(LevelOutcomeTest, AFirstClearGrantsEverythingAndAdvancesTheSlot) {
    game::Slot& slot = UseSlot();
    slot.LastLevel = 2;
    slot.Gold = 10;
    slot.WeaponsOwned.resize(2);
    level->level = 2;
    level->uniqeGold = 300;
    level->gold = 50;
    level->weaponPoints = 2;
    level->projectileLevel = game::ProjectileLevel::Three;
    StartLevel();
    level->Win();
    EXPECT_EQ(slot.LastLevel, 3);
    // The 10 already owned plus the 300 for a first clear; the replay gold of 50 is not added.
    // GoldEarned counts only what was won.
    EXPECT_EQ(slot.Gold, 310);
    EXPECT_EQ(slot.GoldEarned, 300);
    EXPECT_EQ(slot.Points, 2);
    EXPECT_EQ(slot.LastProjectileLevel, game::ProjectileLevel::Three);
    for (const game::WeaponData& w : slot.WeaponsOwned)
        EXPECT_EQ(w.currentProjectile.Level, game::ProjectileLevel::Three);
}

TEST_F(LevelOutcomeTest, AReplayGrantsOnlyTheReplayGold) {
    game::Slot& slot = UseSlot();
    // LastLevel 5 is past level 2, which makes this win a replay: 50 gold and nothing else.
    slot.LastLevel = 5;
    level->level = 2;
    level->uniqeGold = 300;
    level->gold = 50;
    level->weaponPoints = 2;
    level->abilityPoints = 1;
    level->projectileLevel = game::ProjectileLevel::Three;
    StartLevel();
    level->Win();
    EXPECT_EQ(slot.LastLevel, 5);
    EXPECT_EQ(slot.Gold, 50);
    EXPECT_EQ(slot.Points, 0);
    EXPECT_EQ(slot.AbilityPoints, 0);
    EXPECT_EQ(slot.LastProjectileLevel, game::ProjectileLevel::One);
    EXPECT_FALSE(level->showStore);
}

TEST_F(LevelOutcomeTest, TheFirstWinOfTheLastLevelGoesToTheEndingOnce) {
    game::Slot& slot = UseSlot();
    slot.LastLevel = 10;
    level->level = 10;
    StartLevel();
    level->Win();
    EXPECT_EQ(slot.LastLevel, 10); // never above 10
    EXPECT_EQ(game::SceneTransitionManager::LoadingScene(), "EndingScene");
    // LastLevel stays at 10, so it cannot tell the first win of the last level from a later one.
    // This stored mark does.
    EXPECT_EQ(runtime->GetSettings().GetInt("GameEnded"), 1);
    // Emptied by hand, so that a second request for the ending would show up.
    runtime->Session<game::SceneTransitionManager::Flags>().loadingScene.clear();
    level->Win();
    EXPECT_EQ(game::SceneTransitionManager::LoadingScene(), "");
}

TEST_F(LevelOutcomeTest, PauseStopsDelayedCallsAndResumeLetsThemRun) {
    StartLevel();
    int calls = 0;
    level->CallLater([&calls] { ++calls; }, 0.5f);
    // 15 of the call's 30 frames pass before the pause, and the 120 paused ones must not count.
    // After it, 14 more make 29, still too few, and 2 more make 31. The last 60 frames show that
    // the call does not repeat.
    Frames(15);
    level->Pause(true);
    Frames(120);
    EXPECT_EQ(calls, 0);
    level->Pause(false);
    EXPECT_EQ(TimeScale(), 1);
    Frames(14);
    EXPECT_EQ(calls, 0);
    Frames(2);
    EXPECT_EQ(calls, 1);
    Frames(60);
    EXPECT_EQ(calls, 1);
}

TEST_F(LevelOutcomeTest, EnemyTimeRampsLinearlyWithoutOvershoot) {
    StartLevel();
    Frames(1);
    level->StartRoutine(level->SetEnemyTime(0.5f, 4)); // 0.125 s: 7.5 frames
    int frames = 0;
    // The loop waits for exactly 0.5, so the ramp must end on its target and not step past it.
    // Each frame takes off 4/60, about 0.067, so 0.5 needs 8 steps: one at the start and 7 here.
    while (level->EnemyTime() != 0.5f && frames < 100) {
        EXPECT_GT(level->EnemyTime(), 0.5f);
        Frames(1);
        ++frames;
    }
    EXPECT_EQ(frames, 7); // the first step ran when the ramp was started
    Frames(1);            // the ramp ends at its next step; two ramps must not overlap
    level->StartRoutine(level->SetEnemyTime(1, 4));
    Frames(10);
    EXPECT_FLOAT_EQ(level->EnemyTime(), 1);
}

TEST_F(LevelOutcomeTest, EnemyTimeRampStandsStillWhilePaused) {
    StartLevel();
    Frames(1);
    level->Pause(true);
    Frames(1); // a paused frame: no game time
    level->StartRoutine(level->SetEnemyTime(0.5f, 4));
    // Each step is scaled by game time, which is zero during a pause, so 30 frames leave the value
    // at 1.
    Frames(30);
    EXPECT_FLOAT_EQ(level->EnemyTime(), 1);
}

TEST_F(LevelOutcomeTest, KeyboardShortcutsChangeSpeedSpawnAndWin) {
    level->waves = {MakeWave(100, 0, {Group(1)})};
    StartLevel();
    // All keys go down in one frame and up in the next, so combinations are held together and a
    // repeated key counts as a new press.
    auto press = [this](std::initializer_list<rg::Key> keys) {
        for (rg::Key k : keys)
            runtime->GetInput().KeyEvent(k, true);
        Frames(1);
        for (rg::Key k : keys)
            runtime->GetInput().KeyEvent(k, false);
        Frames(1);
    };
    // The speed is already at its lowest, 1, so Left changes nothing.
    press({rg::Key::Left});
    EXPECT_EQ(TimeScale(), 1);
    // Each press adds 0.5: 1.5, 2, then 2.5.
    press({rg::Key::Right});
    press({rg::Key::Right});
    press({rg::Key::Right});
    EXPECT_EQ(TimeScale(), 2.5f);
    press({rg::Key::Left});
    EXPECT_EQ(TimeScale(), 2);
    // With Space held, Left goes straight back to 1 instead of down one step to 1.5.
    press({rg::Key::Space, rg::Key::Left});
    EXPECT_EQ(TimeScale(), 1);
    press({rg::Key::A});
    EXPECT_EQ(Spawned(), 1);
    EXPECT_EQ(level->TotalEnemiesAmount(), 1); // not counted
    press({rg::Key::W});
    EXPECT_EQ(Events().back(), "level1_finished");
}

TEST_F(LevelOutcomeTest, InstanceIsClearedWithItsLevel) {
    StartLevel();
    EXPECT_EQ(game::LevelManager::Instance(), level);
    runtime->Destroy(levelObject);
    // The object is gone once this frame has run, and Instance() must then give null and not a
    // pointer to the destroyed level.
    Frames(1);
    EXPECT_EQ(game::LevelManager::Instance(), nullptr);
}
