/*
 * These tests check what a level shows and what its buttons do. The fixture makes the tagged
 * objects before StartLevel(), which finds them, hides the screens and connects the buttons. Tests
 * call the buttons' onClick directly, without a pointer, and then read texts, active flags, the
 * slot's gold and the scene asked for. The pay-to-play tests add the fee dialog, which takes the
 * place of the pause menu and gives way to it again when closed.
 */
#include "game/frontend/menu_statics.hpp"
#include "game/weapons/weapon_kinds.hpp"
#include "level_fixture.hpp"
#include "runtime/ui/button.hpp"
#include "runtime/ui/text.hpp"

// The heads-up display and screens of a level, built from plain objects with the tags and
// child names a level scene has.
class LevelScreensTest : public LevelTest {
protected:
    void SetUp() override {
        // The base must run first: it creates the runtime that Make needs and the level object,
        // which stays inactive until StartLevel().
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
    // Name and tag are the same text here; the tag is what a level scene's objects are known by.
    rg::SceneObject* Tagged(const std::string& tag) {
        rg::SceneObject* o = Make(tag);
        o->SetTag(tag);
        return o;
    }
    // The fixture holds two objects named "GoToMenuButton", one under the win screen and one under
    // the pause panel, so a child's name means something only below its parent.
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
    // 1,239 less the 5 paid is 1,234. The text is written again as part of the payment.
    level->DecreaseGold(5);
    EXPECT_EQ(gold->GetText(), "1,234<sprite=0>");
}

TEST_F(LevelScreensTest, ShotsNeverTakeGoldBelowZero) {
    game::Slot& slot = UseSlot();
    slot.Gold = 4;
    StartLevel();
    EXPECT_FALSE(level->EnoughGoldToShoot(5));
    // A price of 5 against 4 gold changes nothing at all: the gold is neither cut to 0 nor taken
    // to -1. Having exactly the price is enough, as the next step shows with 5 against 5.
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
    // LastLevel equals the level being played, so this is a first clear and the full rewards are
    // listed.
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
    // Each reward has its own line, ended by a line break: gold, weapon points, then bullet level.
    // Ability points were not set, so they get no line.
    EXPECT_EQ(reward->GetText(), "300 <sprite=0>\n2 <sprite=2>\nBullet Level 3\n");
    EXPECT_TRUE(game::WindowsManager::OPEN_SHOP());
}

TEST_F(LevelScreensTest, BulletLevelNumbers) {
    using game::ProjectileLevel;
    // None and a number outside the enumeration both give "0", so an odd value still yields a
    // text.
    const std::pair<ProjectileLevel, const char*> cases[] = {{ProjectileLevel::One, "1"},
                                                             {ProjectileLevel::Three, "3"},
                                                             {ProjectileLevel::Ten, "10"},
                                                             {ProjectileLevel::None, "0"},
                                                             {ProjectileLevel(42), "0"}};
    // Inside the loop, level is the enumeration value and hides the fixture's pointer of that
    // name. The function is static and needs no started level.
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
    // After a win the button must do nothing; otherwise the pause menu would cover the win screen,
    // and its resume would set a finished level running again.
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
    // Lose() had stopped time, so leaving must set the scale back to 1 and end the pause, or the
    // next scene would begin frozen.
    EXPECT_EQ(TimeScale(), 1);
    EXPECT_FALSE(level->IsPaused());
    // No frame has run since the retry, so the scene change is still only a request and the same
    // level object can be won next.
    level->Win();
    winToMenu->onClick.Invoke();
    EXPECT_EQ(game::SceneTransitionManager::LoadingScene(), "Menu");
    EXPECT_EQ(TimeScale(), 1);
}

TEST_F(LevelScreensTest, TheTutorialSlotCannotPauseOrLeaveALostLevel) {
    UseSlot();
    // This must be set before StartLevel(), because the pause button is already disabled right
    // after it.
    runtime->GetSettings().SetInt("TutorialTime:", 1); // the slot name is empty here
    StartLevel();
    EXPECT_FALSE(pauseButton->Interactable());
    level->Lose();
    // The fixture's lose screen has no such button, so the first Lose() shows that it may be
    // absent. The second call finds the new button, which means the lookup is made on each loss
    // and not once at the start.
    auto* loseToMenu = Child(loseScreen, "GoToMenuButton")->AddComponent<rg::Button>();
    level->Lose();
    EXPECT_FALSE(loseToMenu->Interactable());
}

// The pay-to-play dialog opened from the pause menu's restart, for an entry fee of 5.
class PayToPlayTest : public LevelScreensTest {
protected:
    // The dialog is added after the base objects but still before a test calls StartLevel(), so
    // the level finds it like the other screens.
    void SetUp() override {
        LevelScreensTest::SetUp();
        dialog = Tagged("PlayLevelPayment");
        payText = Child(dialog, "PayText")->AddComponent<rg::Text>();
        ownGold = Child(dialog, "OwnGold")->AddComponent<rg::Text>();
        close = Child(dialog, "CloseButton")->AddComponent<rg::Button>();
        pay = Child(dialog, "PayButton")->AddComponent<rg::Button>();
        // The list's first entry is the fee for level 1, the number these tests leave unchanged.
        game::MenuStatics::Get().EntryFees = {5};
    }
    // The pause menu comes first because restart is one of its buttons and closing the dialog
    // leads back to it.
    void OpenFromPauseMenu() {
        pauseButton->onClick.Invoke();
        restart->onClick.Invoke();
    }
    // Counts the log lines that are exactly this alert; each comparison adds 0 or 1. A count,
    // unlike a search, also shows an alert raised twice.
    size_t Alerts(const std::string& text) {
        size_t n = 0;
        for (const rg::Logger::Line& line : runtime->Log().Lines())
            n += line.text == "Alert: " + text;
        return n;
    }

    rg::SceneObject* dialog = nullptr;
    rg::Text *payText = nullptr, *ownGold = nullptr;
    rg::Button *close = nullptr, *pay = nullptr;
};

TEST_F(PayToPlayTest, WithoutEnoughGoldTheDialogStaysOpenAndSaysSo) {
    game::Slot& slot = UseSlot();
    slot.Gold = 3;
    StartLevel();
    OpenFromPauseMenu();
    EXPECT_TRUE(dialog->ActiveSelf());
    EXPECT_FALSE(menu->ActiveSelf());
    EXPECT_EQ(payText->GetText(), "5 <sprite=0>");
    EXPECT_EQ(ownGold->GetText(), "3 <sprite=0>");
    // 3 gold cannot cover the fee of 5, so the press gives one alert and leaves the gold, the
    // dialog and the pause as they are.
    pay->onClick.Invoke();
    EXPECT_EQ(Alerts("You don't have enough <sprite=0>"), 1u);
    EXPECT_EQ(slot.Gold, 3);
    EXPECT_TRUE(dialog->ActiveSelf());
    EXPECT_TRUE(level->IsPaused());
    close->onClick.Invoke();
    EXPECT_FALSE(dialog->ActiveSelf());
    EXPECT_TRUE(menu->ActiveSelf()) << "back to the screen it was opened from";
}

TEST_F(PayToPlayTest, OpeningTheDialogTwiceAndPayingOnceTakesTheFeeOnce) {
    game::Slot& slot = UseSlot();
    slot.Gold = 12;
    StartLevel();
    OpenFromPauseMenu();
    close->onClick.Invoke();
    // The second opening must not connect the pay button a second time: one press would then take
    // 5 twice and leave 2 instead of 7.
    restart->onClick.Invoke();
    pay->onClick.Invoke();
    EXPECT_EQ(slot.Gold, 7);
    EXPECT_EQ(game::SceneTransitionManager::LoadingScene(), "Test");
    EXPECT_EQ(TimeScale(), 1);
    // Paying also ends the pause that opening the menu began, so the reloaded level does not start
    // frozen.
    EXPECT_FALSE(level->IsPaused());
}

TEST_F(LevelScreensTest, AWinRaisesEveryOwnedWeaponsBulletTypesToTheLevelsBulletLevel) {
    game::Gun owned, other;
    owned.projectilesCanHave.resize(2);
    other.projectilesCanHave.resize(1);
    game::Slot& slot = UseSlot();
    slot.LastLevel = 1;
    // Only this gun goes into the slot; the other one exists to show that guns outside the slot
    // are left alone.
    slot.WeaponsOwned.emplace_back(&owned);
    level->projectileLevel = game::ProjectileLevel::Three;
    StartLevel();
    level->Win();
    // Both of the gun's bullet types must rise, not just the one in use, which the slot's entry
    // keeps separately and is checked next.
    for (const game::Projectile& p : owned.ProjectilesStore())
        EXPECT_EQ(p.Level(), game::ProjectileLevel::Three);
    EXPECT_EQ(slot.WeaponsOwned[0].currentProjectile.Level, game::ProjectileLevel::Three);
    EXPECT_EQ(other.ProjectilesStore()[0].Level(), game::ProjectileLevel::One) << "not owned";
    EXPECT_EQ(slot.LastProjectileLevel, game::ProjectileLevel::Three);
    EXPECT_NE(reward->GetText().find("Bullet Level 3\n"), std::string::npos);
}
