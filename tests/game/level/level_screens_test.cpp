#include "level_fixture.hpp"
#include "runtime/ui/button.hpp"
#include "runtime/ui/text.hpp"

// The heads-up display and screens of a level, built from plain objects with the tags and
// child names a level scene has.
class LevelScreensTest : public LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        gold = Tagged("Ammo_Text")->AddComponent<rg::Text>();
        winScreen = Tagged("WinGameobject");
        reward = Child(winScreen, "Reward")->AddComponent<rg::Text>();
        winToMenu = Child(winScreen, "GoToMenuButton")->AddComponent<rg::Button>();
        loseScreen = Tagged("LoseGameobject");
        retry = Child(loseScreen, "RetryButton")->AddComponent<rg::Button>();
        menu = Tagged("MenuSelection");
        rg::SceneObject* panel = Child(menu, "Panel");
        resume = Child(panel, "ResumeButton")->AddComponent<rg::Button>();
        menuToMenu = Child(panel, "GoToMenuButton")->AddComponent<rg::Button>();
        restart = Child(panel, "RestartButton")->AddComponent<rg::Button>();
        pauseButton = Tagged("MenuSelectionButton")->AddComponent<rg::Button>();
    }
    rg::SceneObject* Tagged(const std::string& tag) {
        rg::SceneObject* o = Make(tag);
        o->SetTag(tag);
        return o;
    }
    rg::SceneObject* Child(rg::SceneObject* parent, const std::string& name) {
        rg::SceneObject* o = Make(name);
        o->GetTransform().SetParent(&parent->GetTransform(), false);
        return o;
    }

    rg::Text* gold = nullptr;
    rg::Text* reward = nullptr;
    rg::SceneObject *winScreen = nullptr, *loseScreen = nullptr, *menu = nullptr;
    rg::Button *winToMenu = nullptr, *retry = nullptr, *resume = nullptr, *menuToMenu = nullptr,
               *restart = nullptr, *pauseButton = nullptr;
};

TEST_F(LevelScreensTest, GoldDisplayShowsZeroAndGroupsThousands) {
    game::Slot& slot = UseSlot();
    slot.Gold = 0;
    StartLevel();
    EXPECT_EQ(gold->GetText(), "0<sprite=0>");
    slot.Gold = 1239;
    level->DecreaseGold(5);
    EXPECT_EQ(gold->GetText(), "1,234<sprite=0>");
}

TEST_F(LevelScreensTest, ShotsNeverTakeGoldBelowZero) {
    game::Slot& slot = UseSlot();
    slot.Gold = 4;
    StartLevel();
    EXPECT_FALSE(level->EnoughGoldToShoot(5));
    level->DecreaseGold(5);
    EXPECT_EQ(slot.Gold, 4);
    slot.Gold = 5;
    EXPECT_TRUE(level->EnoughGoldToShoot(5));
    level->DecreaseGold(5);
    EXPECT_EQ(slot.Gold, 0);
    EXPECT_EQ(gold->GetText(), "0<sprite=0>");
}

TEST_F(LevelScreensTest, ScreensStartHiddenAndTheWinListsItsRewards) {
    game::Slot& slot = UseSlot();
    slot.LastLevel = 1;
    level->uniqeGold = 300;
    level->weaponPoints = 2;
    level->projectileLevel = game::ProjectileLevel::Three;
    StartLevel();
    EXPECT_FALSE(winScreen->ActiveSelf());
    EXPECT_FALSE(loseScreen->ActiveSelf());
    EXPECT_FALSE(menu->ActiveSelf());
    level->Win();
    EXPECT_TRUE(winScreen->ActiveSelf());
    EXPECT_EQ(reward->GetText(), "300 <sprite=0>\n2 <sprite=2>\nBullet Level 3\n");
    EXPECT_TRUE(game::WindowsManager::OPEN_SHOP());
}

TEST_F(LevelScreensTest, BulletLevelNumbers) {
    using game::ProjectileLevel;
    const std::pair<ProjectileLevel, const char*> cases[] = {{ProjectileLevel::One, "1"},
                                                             {ProjectileLevel::Three, "3"},
                                                             {ProjectileLevel::Ten, "10"},
                                                             {ProjectileLevel::None, "0"},
                                                             {ProjectileLevel(42), "0"}};
    for (auto [level, text] : cases)
        EXPECT_EQ(game::LevelManager::BulletLevelNumber(level), text);
}

TEST_F(LevelScreensTest, PauseMenuPausesResumesAndCannotReopenOverAWin) {
    StartLevel();
    pauseButton->onClick.Invoke();
    EXPECT_TRUE(menu->ActiveSelf());
    EXPECT_TRUE(level->IsPaused());
    EXPECT_EQ(TimeScale(), 0);
    resume->onClick.Invoke();
    EXPECT_FALSE(menu->ActiveSelf());
    EXPECT_FALSE(level->IsPaused());
    EXPECT_EQ(TimeScale(), 1);
    level->Win();
    pauseButton->onClick.Invoke();
    EXPECT_FALSE(menu->ActiveSelf());
}

TEST_F(LevelScreensTest, LeavingSavesTheSlotAndGoesThroughTheLoadingScreen) {
    game::Slot& slot = UseSlot();
    slot.Gold = 77;
    StartLevel();
    level->Lose();
    retry->onClick.Invoke(); // a free retry reloads the same level at once
    EXPECT_EQ(game::SceneTransitionManager::LoadingScene(), "Test");
    EXPECT_EQ(TimeScale(), 1);
    EXPECT_FALSE(level->IsPaused());
    level->Win();
    winToMenu->onClick.Invoke();
    EXPECT_EQ(game::SceneTransitionManager::LoadingScene(), "Menu");
    EXPECT_EQ(TimeScale(), 1);
}

TEST_F(LevelScreensTest, TheTutorialSlotCannotPauseOrLeaveALostLevel) {
    UseSlot();
    runtime->GetSettings().SetInt("TutorialTime:", 1); // the slot name is empty here
    StartLevel();
    EXPECT_FALSE(pauseButton->Interactable());
    level->Lose();
    auto* loseToMenu = Child(loseScreen, "GoToMenuButton")->AddComponent<rg::Button>();
    level->Lose();
    EXPECT_FALSE(loseToMenu->Interactable());
}
