// The aim training through the shipped scenes: the menu's button opens "Level - AimTest" in
// the stored aim mode with the training weapon in hand, the mode button reloads it in the
// other mode and stores that, the exit (or the pause menu) leads back to the menu and the
// next level hands out the slot's own weapon again; the targets come round after round, the
// training is never won and its shots cost no gold.
#include "game/enemies/enemy_controller.hpp"
#include "game/frontend/aim_test_scene.hpp"
#include "game/level/level_manager.hpp"
#include "game/player/aim_mode.hpp"
#include "game/weapons/weapon.hpp"
#include "game/weapons/weapon_manager.hpp"
#include "menu_fixture.hpp"
#include "runtime/render/sprite.hpp"
#include "runtime/ui/image.hpp"

namespace {

class AimTrainingTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        OpenMenu();
        slot = &LoadPlayedSlot();
    }
    // Plays frames until `name` is the active scene (through the loading screen) and its
    // components have started.
    bool PlayUntil(const std::string& name) {
        for (int i = 0; i < 600; ++i) {
            if (runtime->ActiveScene() && runtime->ActiveScene()->Name() == name &&
                !runtime->FindScene("LoadingScreen")) {
                Frames(1);
                return true;
            }
            Frames(1);
        }
        return false;
    }
    rg::Input& In() { return runtime->GetInput(); }
    game::AimTestScene* Training() { return runtime->FindObjectOfType<game::AimTestScene>(); }
    game::Weapon* Record(const std::string& file) {
        return runtime->GetAssets().GetRecord<game::Weapon>("Weapons/" + file + ".json");
    }
    game::Weapon* InHand() {
        game::WeaponManager* weapons = game::WeaponManager::Instance();
        return weapons ? weapons->CurrentHoldingWeapon() : nullptr;
    }
    std::vector<game::EnemyController*> Targets() {
        std::vector<game::EnemyController*> out;
        runtime->FindObjectsOfType(out);
        return out;
    }
    // The training from the menu's own button, with the bow in the slot's first weapon slot.
    game::AimTestScene* OpenFromTheMenu() {
        game::Weapon* bow = Record("bow");
        slot->WeaponsOwned.emplace_back(bow);
        slot->weaponSlots[0].SetToSlot(bow);
        Press("AimTrainingButton");
        EXPECT_EQ(NextScene(), "Level - AimTest");
        EXPECT_TRUE(PlayUntil("Level - AimTest"));
        return Training();
    }

    game::Slot* slot = nullptr;
};

TEST_F(AimTrainingTest, TheMenuOpensItInTheStoredModeAndItsButtonsSwitchTheModeAndLeave) {
    Settings().SetSelectedMode("updown");
    EXPECT_FALSE(game::AimTestScene::TESTING_AIM());
    game::AimTestScene* training = OpenFromTheMenu();
    ASSERT_NE(training, nullptr);
    EXPECT_TRUE(game::AimTestScene::TESTING_AIM());
    EXPECT_EQ(game::PlayerSettings::Get().AIM_MODE, game::AimMode::UpDown) << "the stored option";
    EXPECT_EQ(training->changeAimText->GetText(), "Touch-Shoot") << "it names the other mode";
    EXPECT_EQ(training->changeAimImage->GetSprite(), training->touchShoot);
    game::Weapon* rifle = Record("rifle");
    EXPECT_EQ(InHand(), rifle) << "the training weapon, not the slot's bow";
    EXPECT_EQ(rifle->CurrentProjectile(), &rifle->ProjectilesStore().front());

    Press(&training->changeAimButton->Object());
    EXPECT_EQ(Settings().SelectedMode(), "aimshoot");
    EXPECT_EQ(NextScene(), "Level - AimTest");
    for (int i = 0; i < 600 && Training() == training; ++i)
        Frames(1);
    ASSERT_TRUE(PlayUntil("Level - AimTest")) << "reloaded";
    training = Training();
    ASSERT_NE(training, nullptr);
    EXPECT_EQ(game::PlayerSettings::Get().AIM_MODE, game::AimMode::AimShoot);
    EXPECT_EQ(training->changeAimText->GetText(), "Circle");
    EXPECT_EQ(training->changeAimImage->GetSprite(), training->circle);
    EXPECT_TRUE(game::AimTestScene::TESTING_AIM());
    EXPECT_EQ(InHand(), rifle);

    Press(&training->exitButton->Object());
    EXPECT_FALSE(game::AimTestScene::TESTING_AIM());
    ASSERT_TRUE(PlayUntil("Menu"));
    menu = game::MenuManager::Instance();
    menu->ChangeScene("Level - 1");
    ASSERT_TRUE(PlayUntil("Level - 1"));
    EXPECT_EQ(InHand(), Record("bow")) << "a level after the training: the slot's weapon";
    for (const rg::Logger::Line& line : runtime->Log().Lines())
        EXPECT_LT(line.level, rg::LogLevel::Error) << line.text;
}

TEST_F(AimTrainingTest, TargetsComeRoundAfterRoundItIsNeverWonAndShotsCostNothing) {
    game::Projectile& bullet = Record("rifle")->ProjectilesStore().front();
    bullet.SetLevel(game::ProjectileLevel::Two); // a level whose shots cost gold
    ASSERT_GT(bullet.CurrentStats().cost, 0);
    slot->Gold = 5;
    game::AimTestScene* training = OpenFromTheMenu();
    ASSERT_NE(training, nullptr);
    game::LevelManager* level = game::LevelManager::Instance();
    EXPECT_EQ(training->Rounds(), 1);

    Frames(60 * 10); // nobody shoots: the first round walks round and round, no more come
    const int perRound = level->TotalEnemiesAmount();
    EXPECT_EQ(perRound, 5);
    EXPECT_EQ(int(Targets().size()), perRound);
    EXPECT_EQ(training->Rounds(), 1);

    for (int frame = 0; frame < 60 * 30 && training->Rounds() < 3; ++frame) {
        for (game::EnemyController* target : Targets())
            if (!target->dead) target->Damage(1e6f, game::BulletEffect::None, 0);
        Frames(1);
    }
    EXPECT_EQ(training->Rounds(), 3) << "every round down brings the next";
    EXPECT_GE(level->KilledEnemies(), 2 * perRound);
    EXPECT_FALSE(level->IsPaused()) << "all targets down wins nothing";
    EXPECT_FALSE(Shown("WinScreen"));

    In().FingerDown(1, {300, 360});
    Frames(60);
    game::WeaponManager* weapons = game::WeaponManager::Instance();
    EXPECT_TRUE(weapons->CurrentlyShoting);
    EXPECT_GT(weapons->ProjectileHolder->GetTransform().Children().size(), 2u) << "bullets fly";
    EXPECT_EQ(slot->Gold, 5) << "for nothing";
    In().FingerUp(1, {300, 360});
    Frames(1);

    // The pause menu's way to the menu leaves the training too.
    Press(runtime->FindWithTag("MenuSelectionButton"));
    Press(Find("PauseMenu")->FindChild("Panel")->FindChild("GoToMenuButton"));
    ASSERT_TRUE(PlayUntil("Menu"));
    EXPECT_FALSE(game::AimTestScene::TESTING_AIM());
}

} // namespace
