// The whole tutorial played by the autoplay bot from a new slot, with the touches a player
// makes after what the hints show: it reaches the win once, the instructions come in the
// script's order, and no error is logged. A player who stops at the enemies loses that phase
// and, after the loss panel, plays it again from its start without the greeting.
#include <vector>

#include "autoplay/bot.hpp"
#include "tutorial_fixture.hpp"

using game::TutorialPhase;

class TutorialAutoplayTest : public TutorialSceneTest {
protected:
    // Frames with the bot's touches until `done`, at most `seconds`; `eachFrame` looks after each.
    bool Play(autoplay::Bot& bot, const std::function<bool()>& done, float seconds,
              const std::function<void()>& eachFrame = {}) {
        for (int i = 0; i < int(seconds * 60); ++i) {
            if (done()) return true;
            bot.Step(*runtime);
            Frames(1);
            if (eachFrame) eachFrame();
        }
        return done();
    }
};

TEST_F(TutorialAutoplayTest, TheBotPlaysTheWholeTutorialToTheWinAndBackToTheMenu) {
    ASSERT_NE(Open(), nullptr);
    autoplay::Bot bot;
    std::vector<std::string> shown;
    std::vector<TutorialPhase> phases{TutorialPhase::None};
    const bool won = Play(
        bot, [&] { return T() && Shown(T()->win); }, 8 * 60,
        [&] {
            const std::string now = Instruction();
            if (!now.empty() && (shown.empty() || shown.back() != now)) shown.push_back(now);
            if (T() && T()->CurrentPhase() != phases.back()) phases.push_back(T()->CurrentPhase());
        });
    ASSERT_TRUE(won) << "last phase " << rg::EnumName(phases.back()) << ", last words "
                     << (shown.empty() ? "" : shown.back());
    EXPECT_EQ(phases, (std::vector<TutorialPhase>{
                          TutorialPhase::None, TutorialPhase::Aim, TutorialPhase::TargetEliminations,
                          TutorialPhase::Teleports, TutorialPhase::Enemies, TutorialPhase::Popup,
                          TutorialPhase::Bomber, TutorialPhase::EnemyTeleport, TutorialPhase::EnemiesSecond,
                          TutorialPhase::WallSpawner, TutorialPhase::Boss, TutorialPhase::Win}))
        << "no phase lost";
    const std::vector<std::string> script{
        "Hello there sir, I'm gonna teach you how to play this awesome game.",
        "Let's start with the basics, aim and shoot around",
        "Now that you know how to aim & shoot, eliminate those targets around you, good luck.",
        "Good job so far, this time you are going to learn how to move around.",
        "Beware! The enemies are trying to reach the portal, STOP them!",
        "Awesome! Shoot the box to get a special power.",
        "Oh No! Many enemies are trying to reach the portal.",
        "Fast! Press the POWER button.",
        "Great, now you can kill the enemies and not worry about time.",
        "Some enemies have special abilities, such as this one.",
        "Watch the snake go.",
        "Enemies can teleport from one place to another via the windows.",
        "Kill the enemy.",
        "Oh boy, more enemies are coming, disable them before they reach the portal!",
        "Let them do their thing...",
        "Watch out for them red border walls, they become enemy spawners when destroyed.",
        "Kill the enemies.",
        "Oh MAN, It's a BOSS!",
        "Without a SPECIAL ABILITY POWER, it will be hard to kill the BOSS.",
        "Press the SPECIAL ABILITY POWER for your weapon!",
        "Well done, now it's alot easier to eliminate the BOSS.",
        "Great, you have finished the tutorial, you can go ahead and play the real game now.",
    };
    EXPECT_EQ(shown, script);
    EXPECT_EQ(Count("tutorial_finished"), 1);
    EXPECT_EQ(TutorialTime(), 1);

    // The bot taps the win panel as a player would: the slot is marked and the menu comes.
    ASSERT_TRUE(Play(
        bot, [&] { return runtime->FindScene("Menu") != nullptr; }, 10));
    EXPECT_EQ(TutorialTime(), 0);
    EXPECT_FALSE(game::Tutorial::IsTutorialRunning());
    EXPECT_EQ(Count("tutorial_finished"), 1);
    EXPECT_EQ(Count("tutorial_skipped"), 0);
    ExpectNoErrors();
}

TEST_F(TutorialAutoplayTest, AnIdlePlayerLosesTheEnemiesPhaseAndTheReloadResumesIt) {
    ASSERT_NE(Open(), nullptr);
    autoplay::Bot bot;
    ASSERT_TRUE(Play(
        bot, [&] { return T()->CurrentPhase() == TutorialPhase::Enemies; }, 90));
    game::Tutorial* first = T();
    ASSERT_TRUE(RunUntil([&] { return Shown(first->lost); }, 90)) << "idle: the enemies get through";
    // Back at the screen: the bot taps the loss panel, and the scene comes again at that phase.
    ASSERT_TRUE(Play(
        bot, [&] { return T() && T() != first; }, 10));
    EXPECT_EQ(T()->CurrentPhase(), TutorialPhase::Enemies);
    Frames(40);
    EXPECT_EQ(Instruction(), "Beware! The enemies are trying to reach the portal, STOP them!")
        << "no greeting";
    ASSERT_TRUE(Play(
        bot, [&] { return T()->CurrentPhase() == TutorialPhase::Popup; }, 60))
        << "played again, the phase is won";
    EXPECT_EQ(Count("tutorial_finished"), 0);
    ExpectNoErrors();
}
