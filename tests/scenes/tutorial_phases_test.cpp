// The tutorial's phases one by one through the real scene: each phase's preparation, its
// instruction, its condition and its move on; the greeting only from the start; losses that
// reload the scene at the lost phase; skipping; the win panel.
#include <vector>

#include "game/battlefield/wall.hpp"
#include "game/enemies/enemy_controller.hpp"
#include "game/player/player_controller.hpp"
#include "game/player/player_tp.hpp"
#include "game/powerups/popup_controller.hpp"
#include "game/powerups/popup_manager.hpp"
#include "game/tutorial/tutorial_target.hpp"
#include "game/weapons/modification.hpp"
#include "game/weapons/weapon.hpp"
#include "game/weapons/weapon_manager.hpp"
#include "runtime/state_dump.hpp"
#include "tutorial_fixture.hpp"

using game::TutorialPhase;

namespace {
// Compared with the whole text on the screen, so a change of one character in the scene's script
// needs the same change here.
constexpr const char* kGreeting = "Hello there sir, I'm gonna teach you how to play this awesome game.";
}

// The checks follow one timeline from the opening: nothing shown at first, then the greeting, then
// the aim instruction, then the aim phase's hints. Waits are counted in frames at 60 a second, so
// each number must fall between the two events around it.
TEST_F(TutorialSceneTest, FromTheStartTheGreetingThenTheAimPhaseWithItsHintsAndBlockedButtons) {
    game::Tutorial* t = Open();
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(game::Tutorial::IsTutorialRunning()) << "opened directly, the scene is the tutorial";
    EXPECT_EQ(t->CurrentPhase(), TutorialPhase::None);
    EXPECT_EQ(Instruction(), "") << "shown after half a real second";
    // 40 frames are about 0.67 s, just past the half second an instruction takes to appear. The
    // same wait is used for this reason in the other tests.
    Frames(40);
    EXPECT_EQ(Instruction(), kGreeting);
    for (rg::SceneObject* blocker : {t->blockerSwitch, t->blockerPopup, t->blockerSpecial})
        EXPECT_TRUE(Shown(blocker));
    EXPECT_FALSE(game::WeaponManager::Instance()->CanShootAtAll);
    for (game::PlayerTP* spot : t->playerTeleports)
        EXPECT_EQ(spot->Object().ActiveSelf(), spot->HasPlayer()) << "only the character's spot shows";
    EXPECT_FALSE(runtime->FindWithTag("MenuSelectionButton")->GetComponent<rg::Button>()->Interactable())
        << "no pause in the tutorial";

    // RunToPhase stops on the frame the phase changes, which makes that frame the zero point for
    // the waits below. After 35 frames (0.58 s) the instruction is up but the circle is not; after
    // 35 + 40 = 75 frames (1.25 s) both have had their time.
    ASSERT_TRUE(RunToPhase(TutorialPhase::Aim, 4.1f));
    Frames(35);
    EXPECT_EQ(Instruction(), "Let's start with the basics, aim and shoot around");
    EXPECT_FALSE(Shown(t->shootCircle)) << "the aim phase begins a second after its instruction";
    Frames(40);
    EXPECT_TRUE(Shown(t->shootCircle));
    EXPECT_TRUE(Shown(t->finger));
    // Either child will do, so the check does not depend on which of the two shows on this frame.
    EXPECT_TRUE(Shown(t->finger->FindChild("AtCircle")) || Shown(t->finger->FindChild("AtCirclePress")));
    EXPECT_TRUE(game::WeaponManager::Instance()->CanShootAtAll);
    ExpectNoErrors();
}

// Holds the finger down in two stretches with a gap between them, so the count must survive the
// release without growing during it.
TEST_F(TutorialSceneTest, OnlyTimeSpentAimingCountsTowardsTheAimPhasesSevenSeconds) {
    game::Tutorial* t = Open(TutorialPhase::Aim);
    ASSERT_TRUE(RunUntil([&] { return Shown(t->shootCircle); }, 2));
    const glm::vec2 circle = ScreenOf(t->shootCircle);
    runtime->GetInput().FingerDown(kFinger, circle);
    Frames(3 * 60);
    EXPECT_TRUE(game::PlayerController::Instance()->CurrentlyAiming());
    runtime->GetInput().FingerUp(kFinger, circle);
    // If idle time counted, 180 + 300 = 480 frames would already be past the 420 that make seven
    // seconds, and the next check would fail.
    Frames(5 * 60); // idle: counts nothing
    EXPECT_EQ(t->CurrentPhase(), TutorialPhase::Aim);
    runtime->GetInput().FingerDown(kFinger, circle);
    // The two holds make 180 + 228 = 408 frames, 6.8 s, just short of the limit. The 20 frames
    // after them bring it to 428, just over 420.
    Frames(int(3.8f * 60));
    EXPECT_EQ(t->CurrentPhase(), TutorialPhase::Aim) << "6.8 s of aiming";
    Frames(20);
    EXPECT_EQ(t->CurrentPhase(), TutorialPhase::TargetEliminations);
    runtime->GetInput().FingerUp(kFinger, circle);
    ExpectNoErrors();
}

// Damages the targets directly instead of aiming at them, so the test depends on the order of the
// script and not on bullets hitting.
TEST_F(TutorialSceneTest, TheTargetsStandOneAtATimeAndTheLastOneLeadsToTheTeleports) {
    game::Tutorial* t = Open(TutorialPhase::TargetEliminations);
    Frames(40);
    EXPECT_EQ(Instruction(),
              "Now that you know how to aim & shoot, eliminate those targets around you, good luck.");
    ASSERT_EQ(t->tutorialTargets.size(), 4u);
    for (game::TutorialTarget* target : t->tutorialTargets)
        EXPECT_FALSE(target->Object().ActiveSelf()) << "hidden until their turn";
    ASSERT_TRUE(RunUntil([&] { return t->tutorialTargets[0]->Object().ActiveSelf(); }, 3));
    // The loop walks its own copy because the script's list changes while targets fall. In each
    // round it looks only at target i and the later ones, so an earlier, destroyed target is not
    // touched again.
    std::vector<game::TutorialTarget*> targets = t->tutorialTargets; // destroyed as they go
    for (size_t i = 0; i < targets.size(); ++i) {
        for (size_t j = i + 1; j < targets.size(); ++j)
            EXPECT_FALSE(targets[j]->Object().ActiveSelf()) << "target " << j << " while " << i << " stands";
        rg::SceneObject* o = &targets[i]->Object();
        // Two hits of 60 make 120 in all, and the wait after them allows two seconds for the
        // target to disappear.
        targets[i]->Damage(60, game::BulletEffect::None, 0);
        targets[i]->Damage(60, game::BulletEffect::None, 0);
        ASSERT_TRUE(RunUntil([&] { return !o->ActiveSelf(); }, 2));
        Frames(2);
    }
    EXPECT_TRUE(RunToPhase(TutorialPhase::Teleports, 1));
    Frames(60);
    // A dump names the object behind a reference by its path, so it has to follow the pointers
    // that components hold. A target left in the list after its destruction would be read here.
    EXPECT_FALSE(rg::DumpState(*runtime).empty()) << "no dangling target left in the script's list";
    ExpectNoErrors();
}

// Each round finds the arrow, works out which spot it stands over, taps there and expects the
// character on that spot. After seven rounds the phase must change within a second.
TEST_F(TutorialSceneTest, TheArrowMarksAnotherSpotSevenTimesAndTappingItMovesOn) {
    game::Tutorial* t = Open(TutorialPhase::Teleports);
    Frames(40);
    EXPECT_EQ(Instruction(), "Good job so far, this time you are going to learn how to move around.");
    for (game::PlayerTP* spot : t->playerTeleports)
        EXPECT_TRUE(spot->Object().ActiveSelf()) << "every spot shows";
    game::PlayerController* player = game::PlayerController::Instance();
    for (int round = 0; round < 7; ++round) {
        rg::SceneObject* arrow = nullptr;
        // The condition also stores what it finds, so the arrow is ready for the lines below once
        // the wait succeeds.
        ASSERT_TRUE(
            RunUntil([&] { return (arrow = runtime->FindWithTag("TeleportIndicator")) != nullptr; }, 4))
            << "round " << round;
        // The spot is found by position: an arrow at (2, 1.7) marks the spot at (2, 1). Depth is
        // left out by comparing only x and y, and the small tolerance absorbs float rounding.
        game::PlayerTP* marked = nullptr;
        for (game::PlayerTP* spot : t->playerTeleports)
            if (glm::distance(glm::vec2(spot->GetTransform().Position()) + glm::vec2(0, 0.7f),
                              glm::vec2(arrow->GetTransform().Position())) < 1e-3f)
                marked = spot;
        ASSERT_NE(marked, nullptr) << "0.7 above a spot";
        // Must come before the tap, which makes the marked spot the character's own.
        EXPECT_NE(marked, player->GetCurrentTP()) << "never the character's own spot";
        Tap(ScreenOf(arrow->GetTransform().Position()));
        EXPECT_EQ(player->GetCurrentTP(), marked);
        Frames(2);
        EXPECT_FALSE(arrow->ActiveSelf()) << "back in the pool";
    }
    EXPECT_TRUE(RunToPhase(TutorialPhase::Enemies, 1));
    ExpectNoErrors();
}

// A later start skips the greeting and every earlier phase: the phase's own entry shows at once.
TEST_F(TutorialSceneTest, ALaterStartShowsThatPhasesEntryWithoutTheGreeting) {
    // canShoot is the state about 0.67 s after opening. It is false for the snake's phase because
    // the player only watches at that point.
    struct Case {
        TutorialPhase phase;
        const char* instruction; // within the first second
        bool canShoot;
    } cases[] = {
        {TutorialPhase::Enemies, "Beware! The enemies are trying to reach the portal, STOP them!", true},
        {TutorialPhase::Popup, "Awesome! Shoot the box to get a special power.", true},
        {TutorialPhase::EnemyTeleport, "Watch the snake go.", false},
        {TutorialPhase::Win,
         "Great, you have finished the tutorial, you can go ahead and play the real game now.", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(rg::EnumName(c.phase));
        // The framework has already called SetUp once and will call TearDown once at the end, so
        // this pair, in this order, keeps the calls balanced while giving each case a fresh
        // runtime. Pointers from the previous case must not be used after it.
        TearDown();
        SetUp();
        game::Tutorial* t = Open(c.phase);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->CurrentPhase(), c.phase);
        Frames(40);
        EXPECT_EQ(Instruction(), c.instruction);
        EXPECT_EQ(game::WeaponManager::Instance()->CanShootAtAll, c.canShoot);
        // The log is searched as well as the screen, since the instruction shown now does not tell
        // whether an earlier phase ran and ended.
        for (const rg::Logger::Line& line : runtime->Log().Lines())
            EXPECT_EQ(line.text.find("None phase has ended"), std::string::npos) << "no greeting was run";
    }
}

// Covers the whole loss: the frozen level, the press on the panel, the loading scene and the
// second start at the same phase.
TEST_F(TutorialSceneTest, AnEnemyAtTheWindowLosesTheEnemiesPhaseAndThePanelReloadsItWithoutTheGreeting) {
    game::Tutorial* t = Open(TutorialPhase::Enemies);
    ASSERT_TRUE(RunUntil([&] { return Shown(t->lost); }, 60)) << "nobody shoots: an enemy takes the window";
    EXPECT_TRUE(Level()->IsPaused());
    EXPECT_EQ(runtime->GetClock().TimeScale(), 0);
    EXPECT_EQ(t->CurrentPhase(), TutorialPhase::Enemies) << "frozen where it was lost";
    Frames(40);
    EXPECT_EQ(Instruction(), "");
    // Open left Enemies in this value. Clearing it proves that the press on the panel writes the
    // lost phase, which the next check could not tell otherwise.
    game::Tutorial::StartPhase() = TutorialPhase::None;
    Press(t->lost);
    EXPECT_EQ(game::Tutorial::StartPhase(), TutorialPhase::Enemies);
    EXPECT_EQ(runtime->GetClock().TimeScale(), 1);
    // Press invokes the button's handler directly and no frame has run since, so the change of
    // scene is still under way here.
    EXPECT_EQ(game::SceneTransitionManager::LoadingScene(), "Level - Tutorial")
        << "through the loading screen";
    // Only the address of the old tutorial is compared. T() is tested first because there may be
    // no tutorial between the two scenes, and t must not be dereferenced once this holds.
    ASSERT_TRUE(RunUntil([&] { return T() && T() != t; }, 5)) << "the scene was loaded again";
    EXPECT_EQ(T()->CurrentPhase(), TutorialPhase::Enemies);
    Frames(40);
    EXPECT_EQ(Instruction(), "Beware! The enemies are trying to reach the portal, STOP them!");
    EXPECT_EQ(TutorialTime(), 1) << "not done";
    ExpectNoErrors();
}

TEST_F(TutorialSceneTest,
       TheFallOfTheSpawnerWallLosesTheSecondEnemiesPhaseAndTheReloadBreaksTheLowerWallAgain) {
    game::Tutorial* t = Open(TutorialPhase::EnemiesSecond);
    // The lower wall falls in the earlier bomber phase. A start at this later phase gets a scene
    // with the wall whole, so the entry has to break it, and after the reload it has to do so
    // again.
    EXPECT_TRUE(RunUntil([&] { return !t->lowerWall->Object().ActiveSelf(); }, 2)) << "broken on entry";
    Frames(3 * 60 + 10);
    EXPECT_EQ(Instruction(), "Oh boy, more enemies are coming, disable them before they reach the portal!");
    game::WeaponManager::Instance()->CanShootAtAll = false; // nobody defends the wall
    ASSERT_TRUE(RunUntil([&] { return Shown(t->lost); }, 90));
    EXPECT_TRUE(t->wallSpawner->Dead());
    Press(t->lost);
    ASSERT_TRUE(RunUntil([&] { return T() && T() != t; }, 5));
    EXPECT_EQ(T()->CurrentPhase(), TutorialPhase::EnemiesSecond);
    EXPECT_TRUE(RunUntil([&] { return !T()->lowerWall->Object().ActiveSelf(); }, 2));
    // The wall that fell in the lost round stands again, as the reloaded scene brings its own.
    EXPECT_TRUE(T()->wallSpawner->Object().ActiveSelf());
    ExpectNoErrors();
}

// Uses both ways of pressing. Tap goes through the screen, so a blocker over the button can take
// it; Press calls the handler directly and cannot be blocked.
TEST_F(TutorialSceneTest, ThePowerUpPhasePausesUntilTheButtonIsPressedThenUsesThePowerUpItself) {
    game::Tutorial* t = Open(TutorialPhase::Popup);
    game::PopupController* box = nullptr;
    ASSERT_TRUE(
        RunUntil([&] { return (box = runtime->FindObjectOfType<game::PopupController>()) != nullptr; }, 3));
    EXPECT_EQ(glm::vec2(box->GetTransform().Position()), t->popupSpawnPosition);
    box->Damage(1000, game::BulletEffect::None, 0);
    Frames(1);
    ASSERT_TRUE(game::PopupManager::Instance()->hasPop) << "the power-up is on the button";
    Tap(ScreenOf(runtime->FindWithTag("PopButton")));
    EXPECT_EQ(game::PopupManager::Instance()->ActivePopupCount(), 0) << "the blocker took the press";
    EXPECT_FALSE(t->PressedThePopUIButton());
    ASSERT_TRUE(
        RunUntil([&] { return Instruction() == "Oh No! Many enemies are trying to reach the portal."; }, 10));
    ASSERT_TRUE(RunUntil([&] { return Level()->IsPaused(); }, 11));
    // One frame is enough here, without the usual half second of delay, because this instruction
    // belongs to the pause itself.
    Frames(1);
    EXPECT_EQ(Instruction(), "Fast! Press the POWER button.") << "shown at once";
    EXPECT_TRUE(Shown(t->finger));
    EXPECT_FALSE(Shown(t->blockerPopup));
    EXPECT_TRUE(Shown(t->blockerSpecial));
    // Two seconds of frames with nothing pressed: the pause must not end by itself.
    Frames(120);
    EXPECT_TRUE(Level()->IsPaused()) << "waits for the press";
    Press(runtime->FindWithTag("PopButton"));
    Frames(1);
    EXPECT_FALSE(Level()->IsPaused());
    EXPECT_EQ(game::PopupManager::Instance()->ActivePopupCount(), 1) << "the tutorial used it";
    EXPECT_FALSE(Shown(t->finger));
    Frames(40);
    EXPECT_EQ(Instruction(), "Great, now you can kill the enemies and not worry about time.");
    std::vector<game::EnemyController*> enemies;
    ASSERT_TRUE(RunUntil(
        [&] {
            // The condition also plays the part of the player. Before each frame it kills the
            // enemies alive at that moment, so those that arrive later fall too and the phase can
            // end. Enemies already dead but still in the scene are passed over.
            runtime->FindObjectsOfType(enemies);
            for (game::EnemyController* e : enemies)
                if (!e->Dead()) e->Damage(1000, game::BulletEffect::None, 0);
            return T()->CurrentPhase() == TutorialPhase::Bomber;
        },
        30));
    EXPECT_EQ(game::PopupManager::Instance()->ActivePopupCount(), 0) << "ended with the phase";
    ExpectNoErrors();
}

TEST_F(TutorialSceneTest, SkippingFromAnyPhaseLeavesForTheMenuAndMarksTheTutorialDone) {
    // The three starts cover the greeting, a running phase and a level standing still. With
    // untilPaused the wait before the skip is open-ended up to 40 seconds instead of a fixed time.
    struct Case {
        TutorialPhase start;
        float seconds;    // played before the skip
        bool untilPaused; // then on to the power-up phase's pause: the skip gives time back
    } cases[] = {{TutorialPhase::None, 1, false},
                 {TutorialPhase::Teleports, 4, false},
                 {TutorialPhase::Popup, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(rg::EnumName(c.start));
        TearDown();
        SetUp();
        game::Tutorial* t = Open(c.start);
        ASSERT_EQ(TutorialTime(), 1);
        Frames(int(c.seconds * 60));
        if (c.untilPaused) {
            // Nothing here shoots the box, yet the pause is still expected to come.
            ASSERT_TRUE(RunUntil([&] { return Level()->IsPaused(); }, 40));
        }
        // A real tap, so the button must be reachable on the screen and react even while the time
        // scale is 0.
        Tap(ScreenOf(&t->skipButton->Object()));
        EXPECT_EQ(Count("tutorial_skipped"), 1);
        EXPECT_EQ(Count("tutorial_finished"), 0);
        EXPECT_EQ(TutorialTime(), 0);
        EXPECT_FALSE(game::Tutorial::IsTutorialRunning());
        EXPECT_EQ(runtime->GetClock().TimeScale(), 1);
        EXPECT_EQ(game::SceneTransitionManager::LoadingScene(), "Menu");
        EXPECT_TRUE(RunUntil([&] { return runtime->FindScene("Menu") != nullptr; }, 5));
    }
}

TEST_F(TutorialSceneTest, TheWinPanelReportsTheFinishAndItsPressMarksTheSlotAndGoesToTheMenu) {
    game::Tutorial* t = Open(TutorialPhase::Win);
    // After three seconds the panel must still be hidden, and within two more it must show, which
    // brackets the four-second delay.
    Frames(3 * 60);
    EXPECT_FALSE(Shown(t->win));
    ASSERT_TRUE(RunUntil([&] { return Shown(t->win); }, 2)) << "four seconds after the last instruction";
    EXPECT_EQ(Count("tutorial_finished"), 1);
    EXPECT_EQ(TutorialTime(), 1) << "marked only by the press";
    // Another second with the panel open shows that the finish is reported once and not on every
    // frame.
    Frames(60);
    EXPECT_EQ(Count("tutorial_finished"), 1);
    Tap(ScreenOf(t->win));
    EXPECT_EQ(TutorialTime(), 0);
    EXPECT_FALSE(game::Tutorial::IsTutorialRunning());
    EXPECT_EQ(game::SceneTransitionManager::LoadingScene(), "Menu");
    ASSERT_TRUE(RunUntil([&] { return runtime->FindScene("Menu") != nullptr; }, 5));
    EXPECT_EQ(Count("tutorial_skipped"), 0);
    ExpectNoErrors();
}

// The window and spawner wall phases explain themselves while the level stands still: their
// instructions change on real seconds, then time runs again and the player may fire.
TEST_F(TutorialSceneTest, TheWindowAndSpawnerWallPausesRunOnRealSeconds) {
    // Both cases share one sequence of checks and differ in their texts and in how long the first
    // text stays.
    struct Case {
        TutorialPhase phase;
        const char* first;
        const char* second;
        float firstSeconds; // real seconds of the first instruction
    } cases[] = {
        {TutorialPhase::EnemyTeleport, "Enemies can teleport from one place to another via the windows.",
         "Kill the enemy.", 5},
        {TutorialPhase::WallSpawner,
         "Watch out for them red border walls, they become enemy spawners when destroyed.",
         "Kill the enemies.", 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(rg::EnumName(c.phase));
        TearDown();
        SetUp();
        game::Tutorial* t = Open(c.phase);
        ASSERT_TRUE(RunUntil([&] { return Level()->IsPaused(); }, 60));
        EXPECT_FALSE(game::WeaponManager::Instance()->CanShootAtAll) << "the player has only watched";
        // By the time of this pause the spawner wall has already fallen, since the instructions
        // explain what follows from that.
        if (c.phase == TutorialPhase::WallSpawner) {
            EXPECT_FALSE(t->wallSpawner->Object().ActiveSelf());
        }
        // Kept to compare exactly, without a tolerance: a stopped clock must return the very same
        // value after hundreds of frames.
        const double gameTime = runtime->GetClock().Time();
        Frames(40);
        EXPECT_EQ(Instruction(), c.first);
        // For the window this makes 40 + 300 = 340 frames, ten past the 330 (5 s and a half) at
        // which the second instruction appears. For the wall it is 400 against 390. The 60 frames
        // further down then carry the test past the end of the pause.
        Frames(int(c.firstSeconds * 60)); // the second shows half a real second after the first's time
        EXPECT_EQ(Instruction(), c.second);
        EXPECT_TRUE(Level()->IsPaused());
        EXPECT_EQ(runtime->GetClock().Time(), gameTime) << "no game time while paused";
        Frames(60);
        EXPECT_FALSE(Level()->IsPaused());
        EXPECT_TRUE(game::WeaponManager::Instance()->CanShootAtAll);
    }
    ExpectNoErrors();
}

TEST_F(TutorialSceneTest, TheBoss_APressOnTheUncoveredSpecialButtonLetsTimeRunAgain) {
    game::Tutorial* t = Open(TutorialPhase::Boss);
    // The spawner wall falls in the phase before this one, so a direct start has to break it on
    // entry.
    EXPECT_TRUE(RunUntil([&] { return !t->wallSpawner->Object().ActiveSelf(); }, 3)) << "broken on entry";
    ASSERT_TRUE(RunUntil([&] { return Shown(t->finger); }, 20));
    EXPECT_TRUE(Level()->IsPaused());
    EXPECT_EQ(Instruction(), "Press the SPECIAL ABILITY POWER for your weapon!");
    EXPECT_FALSE(Shown(t->blockerSpecial));
    EXPECT_TRUE(Shown(t->blockerPopup));
    Frames(120);
    EXPECT_TRUE(Level()->IsPaused()) << "waits for the press";
    // Tapped through the screen, so the press arrives only if the blocker over this button is
    // really gone.
    Tap(ScreenOf(runtime->FindWithTag("SpecialButton")));
    EXPECT_TRUE(t->PressedTheAbilityUIButton());
    EXPECT_FALSE(Level()->IsPaused());
    EXPECT_FALSE(Shown(t->finger));
    // Read after the press, from the weapon held at that moment. The checks below want both at
    // once: the ability is running, and its level is still None, so lending it has not been
    // recorded as owning it.
    const game::Modification* ability =
        game::WeaponManager::Instance()->currentHoldingWeapon->CurrentModification();
    ASSERT_NE(ability, nullptr);
    EXPECT_TRUE(ability->InUse()) << "the lent ability works although a new slot owns no level of it";
    EXPECT_EQ(ability->CurrentLevel(), game::ModificationLevel::None) << "the shared record's level stays";
    Frames(40);
    EXPECT_EQ(Instruction(), "Well done, now it's alot easier to eliminate the BOSS.");
    ExpectNoErrors();
}

// The test itself hurts nobody, so the phase can only move on if the bomber's end by its own blast
// is enough.
TEST_F(TutorialSceneTest, TheBomberBreaksTheWallWhileThePlayerCannotFireAndItsBlastCountsAsItsKill) {
    game::Tutorial* t = Open(TutorialPhase::Bomber);
    bool fired = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            // Remembers a true value from any frame. A look at the flag only at the end would miss
            // a short moment in which firing was allowed.
            fired = fired || game::WeaponManager::Instance()->CanShootAtAll;
            return T()->CurrentPhase() == TutorialPhase::EnemyTeleport;
        },
        40));
    EXPECT_FALSE(fired);
    EXPECT_TRUE(t->lowerWall->Dead());
    Frames(40);
    EXPECT_EQ(Instruction(), "Watch the snake go.");
    ExpectNoErrors();
}
