// Each power-up's effect, applied when the button is tapped and taken back exactly when its
// seconds run out, when the level is left, or at once for the tutorial.
#include "game/persistence/database.hpp"
#include "powerup_fixture.hpp"

using game::PopupType;

namespace {
std::vector<float> Rates(const std::vector<game::Gun*>& guns) {
    std::vector<float> r;
    for (game::Gun* g : guns)
        r.push_back(g->CurrentBulletsPerSecond());
    return r;
}
} // namespace

TEST_F(PowerUpTest, AttackRateMultipliesEverySlotWeaponForItsTimeAndTheButtonCountsDown) {
    game::Gun* a = Rifle(10);
    game::Gun* b = Rifle(4);
    game::Popup* faster = Kind(PopupType::AttackRate, 3);
    faster->attackRate = 2;
    MakeManager({}, {a, nullptr, b}); // an empty slot between them
    Collect(faster);
    Tap();
    EXPECT_EQ(Rates({a, b}), (std::vector<float>{20, 8}));
    std::vector<std::string> shown{timerText->GetText()};
    for (int second = 0; second < 3; ++second) {
        Frames(60);
        shown.push_back(timerText->GetText());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1", ""}));
    EXPECT_EQ(Rates({a, b}), (std::vector<float>{10, 4}));
    EXPECT_TRUE(popups->activePops.empty());
    EXPECT_FALSE(popups->weaponsUsedOn.has_value());
    EXPECT_EQ(ButtonLook(), emptyLook);
}

TEST_F(PowerUpTest, InfinityAmmoMakesShotsFreeUntilItEnds) {
    MakeManager();
    Collect(Kind(PopupType::InfinityAmmo, 2));
    Tap();
    EXPECT_TRUE(manager->InfinityAmmo());
    HoldFireAt({4, 1}, 60);
    EXPECT_EQ(game::Database::Instance()->CurrentSlot()->Gold, 100);
    EXPECT_GT(BulletsInFlight() + int(runtime->GetPool().FreeCount(
                                      *manager->CurrentHoldingWeapon()->CurrentProjectile()->projectile)),
              0);
    Frames(61);
    EXPECT_FALSE(manager->InfinityAmmo());
    Frames(30);
    EXPECT_LT(game::Database::Instance()->CurrentSlot()->Gold, 100) << "paid again";
}

TEST_F(PowerUpTest, HealWallsHealsEveryWallOverTheUseTime) {
    game::Popup* heal = Kind(PopupType::HealWalls, 3);
    heal->healWalls = 10;
    MakeManager();
    game::Wall* low = MakeWall(50);
    game::Wall* worn = MakeWall(95);
    Collect(heal);
    Tap();
    Frames(1);
    EXPECT_FLOAT_EQ(low->CurrentHealth(), 60);
    Frames(60);
    EXPECT_FLOAT_EQ(low->CurrentHealth(), 70);
    Frames(60);
    EXPECT_FLOAT_EQ(low->CurrentHealth(), 80);
    Frames(180); // the effect is over; nothing is taken back
    EXPECT_FLOAT_EQ(low->CurrentHealth(), 80);
    EXPECT_FLOAT_EQ(worn->CurrentHealth(), 100);
}

// Enemy time 1 -> 0.3 at 4 a second (0.175 s: the ramp's first step comes with the tap),
// held for the use time, back to 1 at 4 a second. The music falls to 0.2 at one unit a
// second (0.6 s), then the looping effect sound plays for use time - 1 real seconds, then the
// music comes back; the rings are hurried when the effect ends.
TEST_F(PowerUpTest, SlowTimeLowersTheEnemyTimeTurnsTheMusicDownAndRaisesBothAgain) {
    game::Popup* slow = Kind(PopupType::TimeSlowsDown, 4);
    slow->enemyTimeSlow = 0.3f;
    slow->effectSound = loop;
    MakeManager();
    Collect(slow);
    SoundSpy::spawned.clear();
    Tap();
    ASSERT_NE(Overlay(), nullptr);
    EXPECT_EQ(Pos(Overlay()), glm::vec3(0));
    Frames(9);
    EXPECT_GT(level->EnemyTime(), 0.3f);
    Frames(1);
    EXPECT_FLOAT_EQ(level->EnemyTime(), 0.3f);
    Frames(30); // 40 frames
    EXPECT_FLOAT_EQ(music->Volume(), 0.2f);
    rg::SceneObject* effect = popups->popupSoundEffect;
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->Name(), "sounds/loop.wav");
    EXPECT_TRUE(effect->GetComponent<rg::AudioSource>()->Loop());
    Frames(160); // 200 frames: 0.6 s of fading + 3 s of sound not yet over
    EXPECT_TRUE(effect->ActiveSelf());
    EXPECT_FLOAT_EQ(level->EnemyTime(), 0.3f);
    Frames(20); // 220
    EXPECT_FALSE(effect->ActiveSelf());
    EXPECT_GT(music->Volume(), 0.2f) << "coming back";
    Frames(20); // 240 frames: 4 s, the effect ends
    EXPECT_TRUE(popups->activePops.empty());
    EXPECT_EQ(timerText->GetText(), "");
    ASSERT_NE(Overlay(), nullptr);
    EXPECT_FLOAT_EQ(Overlay()->GlobalSpeed, 30);
    Frames(12);
    EXPECT_FLOAT_EQ(level->EnemyTime(), 1);
    EXPECT_FLOAT_EQ(music->Volume(), 0.8f);
    EXPECT_EQ(Overlay(), nullptr) << "the hurried rings finished";
}

// With the sound or the music switched off, time still runs slow, but no effect sound plays
// and the music keeps its volume.
class PowerUpMutedTest : public PowerUpTest, public ::testing::WithParamInterface<bool> {};

TEST_P(PowerUpMutedTest, SlowTimePlaysNoSoundAndLeavesTheMusic) {
    const bool muteSound = GetParam();
    game::Popup* slow = Kind(PopupType::TimeSlowsDown, 3);
    slow->enemyTimeSlow = 0.5f;
    slow->effectSound = loop;
    MakeManager();
    (muteSound ? game::Database::MuteSound() : game::Database::MuteMusic()) = true;
    Collect(slow);
    SoundSpy::spawned.clear();
    Tap();
    Frames(60);
    EXPECT_FLOAT_EQ(level->EnemyTime(), 0.5f) << "time still runs slow";
    EXPECT_EQ(popups->popupSoundEffect, nullptr);
    for (const std::string& name : OneShots())
        EXPECT_NE(name, "sounds/loop.wav");
    EXPECT_FLOAT_EQ(music->Volume(), 0.8f);
}

INSTANTIATE_TEST_SUITE_P(SoundOrMusic, PowerUpMutedTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "SoundMuted" : "MusicMuted"; });

// Leaving the level takes every effect back at once; its countdown, still running under
// the loading screen, must not take it back a second time.
TEST_F(PowerUpTest, LeavingTheLevelTakesTheEffectBackOnce) {
    game::Gun* gun = Rifle(10);
    game::Popup* faster = Kind(PopupType::AttackRate, 2);
    faster->attackRate = 2;
    MakeManager({}, {gun});
    Collect(faster);
    Tap();
    popups->RemoveAllPopups();
    EXPECT_FLOAT_EQ(gun->CurrentBulletsPerSecond(), 10);
    Frames(150);
    EXPECT_FLOAT_EQ(gun->CurrentBulletsPerSecond(), 10);

    Collect(faster);
    Tap();
    level->ChangeLevel("Menu");
    EXPECT_FLOAT_EQ(gun->CurrentBulletsPerSecond(), 10) << "ChangeLevel ends the power-ups";
    EXPECT_TRUE(popups->activePops.empty());
}

// The tutorial's way out: every routine of the manager ends (the schedule too) and the
// effect is taken back, the music coming back at once.
TEST_F(PowerUpTest, RemovePopupNowEndsThePowerUpAndEveryRoutineAtOnce) {
    game::Popup* slow = Kind(PopupType::TimeSlowsDown, 8);
    slow->enemyTimeSlow = 0.3f;
    slow->effectSound = loop;
    MakeManager({{Kind(PopupType::InfinityAmmo), 3, {1, 0, 0}}});
    Collect(slow);
    Tap();
    Frames(60);
    ASSERT_FLOAT_EQ(music->Volume(), 0.2f);
    rg::SceneObject* effect = popups->popupSoundEffect;
    popups->RemovePopupNow(slow);
    EXPECT_FLOAT_EQ(music->Volume(), 0.8f);
    EXPECT_FALSE(effect->ActiveSelf());
    EXPECT_EQ(timerText->GetText(), "");
    EXPECT_EQ(ButtonLook(), emptyLook);
    Frames(11);
    EXPECT_FLOAT_EQ(level->EnemyTime(), 1);
    Frames(180);
    EXPECT_TRUE(Boxes().empty()) << "the pending box was called off";
}
