#include "game/level/spawner.hpp"
#include "level_fixture.hpp"
#include "runtime/field_traits.hpp"

RG_REGISTER_TYPE(RecordingEnemy, "TestRecordingEnemy") {
    type.Base<game::Enemy>();
}

using game::Wave;

// Frame counts below are in frames of 1/60 s. The wave clock and the break counter are
// floats summed frame by frame, so a value such as 1 s is reached one frame late (60 sums of
// 1/60 give 0.9999997); the checks allow that one frame. A released group waits its
// timeUntill (0 here) and so spawns its first enemy in the frame after the release.
class WaveTimelineTest : public LevelTest {
protected:
    // Runs until `n` enemies are out; the frames it took, or -1 after `limit` frames.
    int FramesUntilSpawned(int n, int limit = 1200) {
        for (int f = 1; f <= limit; ++f) {
            Frames(1);
            if (Spawned() >= n) return f;
        }
        return -1;
    }
    // Runs until a break is running; the frames it took.
    int FramesUntilBreak(int limit = 1200) {
        for (int f = 1; f <= limit; ++f) {
            Frames(1);
            if (level->startedBreakCount) return f;
        }
        return -1;
    }
};

TEST_F(WaveTimelineTest, WaveClockThenBreakThenRelease) {
    // Wave clock to 1 s (60 frames), then a break of 0.5 s (30 frames), then the group.
    level->waves = {MakeWave(1, 0.5f, {Group(2, 0.5f)})};
    StartLevel();
    EXPECT_NEAR(FramesUntilBreak(), 60, 1);
    EXPECT_NEAR(FramesUntilSpawned(1), 31, 1);
    RecordingEnemy* first = runtime->FindObjectOfType<RecordingEnemy>();
    EXPECT_EQ(first->givenNode, startNode);
    EXPECT_EQ(first->GetTransform().Position(), glm::vec3(3, 1, 0));
    EXPECT_NEAR(FramesUntilSpawned(2), 30, 1); // 0.5 s later
    EXPECT_TRUE(level->end);
    EXPECT_EQ(level->TotalEnemiesAmount(), 2);
}

TEST_F(WaveTimelineTest, WaveClockRunsInEnemyTimeButBreaksInGameTime) {
    level->waves = {MakeWave(1, 0.5f, {Group(1)})};
    level->enemyTime = 0.5f;
    StartLevel();
    EXPECT_NEAR(FramesUntilBreak(), 120, 1); // 2 game seconds for 1 s of wave clock
    EXPECT_NEAR(FramesUntilSpawned(1), 31, 1);
}

TEST_F(WaveTimelineTest, ZeroBreakReleasesInTheFrameAfterTheClockArrives) {
    level->waves = {MakeWave(0.5f, 0, {Group(1)}), MakeWave(100, 0, {Group(1)})};
    StartLevel();
    FramesUntilBreak();
    EXPECT_EQ(level->index, 0);
    Frames(1);
    EXPECT_EQ(level->index, 1); // released
    EXPECT_FALSE(level->startedBreakCount);
    EXPECT_EQ(level->spawnTime, 100);
}

TEST_F(WaveTimelineTest, LaterWavesWaitForTheirCumulativeClockValue) {
    level->waves = {MakeWave(1, 0, {Group(1)}), MakeWave(3, 0, {Group(1)})};
    StartLevel();
    EXPECT_NEAR(FramesUntilSpawned(1), 62, 1);
    // The clock goes on from 1 to 3 s.
    EXPECT_NEAR(FramesUntilSpawned(2), 120, 1);
}

TEST_F(WaveTimelineTest, LoopsPlayTheListAgainButTheTotalCountsOnePass) {
    struct Case {
        int loop;
        int expectedSpawned;
    };
    for (Case c : {Case{0, 2}, Case{2, 6}}) {
        SCOPED_TRACE(c.loop);
        TearDown();
        SetUp();
        level->waves = {MakeWave(0.5f, 1, {Group(1)}), MakeWave(1, 1, {Group(1)})};
        level->loop = c.loop;
        StartLevel();
        EXPECT_EQ(level->TotalEnemiesAmount(), 2);
        EXPECT_FLOAT_EQ(level->TotalLevelTime(), 3); // both breaks + the last timeUntillWave
        Frames(60 * 20);
        EXPECT_EQ(Spawned(), c.expectedSpawned);
        EXPECT_TRUE(level->end);
        EXPECT_EQ(level->loopCount, c.loop + 1);
    }
}

TEST_F(WaveTimelineTest, SpawnFalseOrNoWavesRunNoTimeline) {
    level->waves = {MakeWave(0, 0, {Group(3)})};
    level->spawn = false;
    StartLevel();
    Frames(120);
    EXPECT_EQ(Spawned(), 0);
    EXPECT_EQ(level->TotalEnemiesAmount(), 3);
}

TEST_F(WaveTimelineTest, GroupsWaitTheirTimeUntillAndMayOverlap) {
    // Group A spawns 3 enemies 1 s apart; group B starts 0.5 s after A.
    level->waves = {MakeWave(0, 0, {Group(3, 1, 0), Group(1, 0.3f, 0.5f)})};
    StartLevel();
    Frames(3); // the clock passes 0, the release frame, A's first enemy
    EXPECT_EQ(Spawned(), 1);
    Frames(31);
    EXPECT_EQ(Spawned(), 2); // B's enemy, before A's second
    Frames(30);
    EXPECT_EQ(Spawned(), 3);
}

TEST_F(WaveTimelineTest, SpawnSpacingFollowsEnemyTime) {
    StartLevel();
    level->enemyTime = 0.5f;
    level->StartRoutine(level->SpawnSingleWave(Group(2, 0.5f), false));
    EXPECT_EQ(Spawned(), 1);
    Frames(59);
    EXPECT_EQ(Spawned(), 1);
    Frames(1); // 0.5 / 0.5 = 1 game second
    EXPECT_EQ(Spawned(), 2);
}

TEST_F(WaveTimelineTest, EnemiesFromOutsideTheTimelineRaiseTheTotal) {
    level->waves = {MakeWave(100, 0, {Group(2)})};
    StartLevel();
    ASSERT_NE(level->SpawnEnemy(enemy, {0, 0}, startNode, true), nullptr);
    ASSERT_NE(level->SpawnEnemy(enemy, {0, 0}, startNode, false), nullptr);
    EXPECT_EQ(level->TotalEnemiesAmount(), 3);
    auto* spawner = Make("Spawner")->AddComponent<game::Spawner>();
    spawner->wave = MakeWave(0, 0, {Group(1), Group(1, 0.3f, 1)});
    spawner->StartSpawn();
    Frames(1);
    EXPECT_EQ(level->TotalEnemiesAmount(), 4);
    spawner->StopSpawning(); // the second group is never released
    Frames(120);
    EXPECT_EQ(level->TotalEnemiesAmount(), 4);
    spawner->StartSpawn(); // stopped spawners stay stopped
    Frames(1);
    EXPECT_EQ(level->TotalEnemiesAmount(), 4);
}

TEST_F(WaveTimelineTest, ATemplateWithoutEnemyIsReportedAndSkipped) {
    StartLevel();
    auto* root = runtime->CreatePrototype("Rock");
    auto* rock = runtime->GetAssets().Add("templates/rock.json", std::make_unique<rg::Template>(root));
    EXPECT_EQ(level->SpawnEnemy(rock, {0, 0}, startNode, true), nullptr);
    EXPECT_EQ(level->TotalEnemiesAmount(), 0);
    EXPECT_TRUE(runtime->Log().Contains("Rock has no Enemy component"));
}
