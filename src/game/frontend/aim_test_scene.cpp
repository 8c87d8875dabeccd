/*
 * Drives endless rounds of practice targets and the switch between the two aim modes. OnCreate
 * raises the training flag, Start labels the button, lifts the ammo limit and begins the first
 * round, and Update begins the next when the level's running totals show the current one released
 * and down. Switching the mode reloads the scene, so that Start sets the label and picture anew.
 */
#include "game/frontend/aim_test_scene.hpp"

#include "game/level/level_manager.hpp"
#include "game/level/scene_transition_manager.hpp"
#include "game/level/spawner.hpp"
#include "game/persistence/game_settings.hpp"
#include "game/player/aim_mode.hpp"
#include "game/weapons/weapon_manager.hpp"
#include "runtime/field_traits.hpp"
#include "runtime/render/sprite.hpp"
#include "runtime/runtime.hpp"
#include "runtime/ui/button.hpp"
#include "runtime/ui/image.hpp"
#include "runtime/ui/text.hpp"

namespace game {

RG_REGISTER_TYPE(AimTestScene, "AimTestScene") {
    type.Field("changeAimText", &AimTestScene::changeAimText)
        .Field("changeAimImage", &AimTestScene::changeAimImage)
        .Field("circle", &AimTestScene::circle)
        .Field("touchShoot", &AimTestScene::touchShoot)
        .Field("spawners", &AimTestScene::spawners)
        .Field("changeAimButton", &AimTestScene::changeAimButton)
        .Field("exitButton", &AimTestScene::exitButton)
        .Reported("rounds", &AimTestScene::Rounds);
}

void AimTestScene::OnCreate() {
    TESTING_AIM() = true;
}

void AimTestScene::Start() {
    const bool aimShoot = PlayerSettings::Get().AIM_MODE == AimMode::AimShoot;
    if (changeAimText) changeAimText->SetText(aimShoot ? "Circle" : "Touch-Shoot");
    if (changeAimImage) changeAimImage->SetSprite(aimShoot ? circle : touchShoot);
    if (changeAimButton) changeAimButton->onClick.AddListener([this] { ChangeAim(); });
    if (exitButton) exitButton->onClick.AddListener([this] { ExitTraining(); });
    if (WeaponManager* weapons = WeaponManager::Instance()) weapons->SetInfinityAmmo(true);
    LevelManager* level = LevelManager::Instance();
    if (!level) {
        // Spawners release through the level controller; without one they log why.
        for (Spawner* spawner : spawners)
            if (spawner) spawner->StartSpawn();
        return;
    }
    level->SetWinAfterKillAll(false);
    StartRound(*level);
}

void AimTestScene::StartRound(LevelManager& level) {
    ++rounds_;
    // Read before the spawners start: the level's total runs on across rounds, so this round is
    // measured from here.
    roundStart_ = level.TotalEnemiesAmount();
    roundSize_ = 0;
    for (Spawner* spawner : spawners) {
        // A spawner that may not start is left out of the size too, or Update would wait for
        // targets that never come.
        if (!spawner || !spawner->canStartSpawn) continue;
        for (const SingleWave& group : spawner->Wave().Waves())
            roundSize_ += group.EnemiesAmount();
        spawner->StartSpawn();
    }
}

void AimTestScene::Update() {
    LevelManager* level = LevelManager::Instance();
    // A size of 0 would pass both tests below once the field is clear and start a new round every
    // frame.
    if (!level || level->IsPaused() || roundSize_ == 0) return;
    // With 12 targets a round, round two starts at a total of 12 and needs 24 released and 24
    // killed. This test keeps a lull, when all targets so far are down but more are due, from
    // ending the round.
    const bool released = level->TotalEnemiesAmount() - roundStart_ >= roundSize_;
    if (released && level->KilledEnemies() >= level->TotalEnemiesAmount()) StartRound(*level);
}

void AimTestScene::OnDestroy() {
    TESTING_AIM() = false;
}

void AimTestScene::ChangeAim() {
    // A reference into the live settings: the assignments below change those, while
    // SetSelectedMode records the choice in the settings store.
    AimMode& mode = PlayerSettings::Get().AIM_MODE;
    GameSettings settings(GetRuntime().GetSettings());
    if (mode == AimMode::AimShoot) {
        mode = AimMode::UpDown;
        settings.SetSelectedMode(GameSettings::kUpDown);
    } else {
        mode = AimMode::AimShoot;
        settings.SetSelectedMode(GameSettings::kAimShoot);
    }
    SceneTransitionManager::ChangeScene(GetRuntime(), "Level - AimTest");
}

void AimTestScene::ExitTraining() {
    TESTING_AIM() = false;
    SceneTransitionManager::ChangeScene(GetRuntime(), "Menu");
}

} // namespace game
