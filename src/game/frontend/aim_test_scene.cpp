#include "game/frontend/aim_test_scene.hpp"

#include "game/level/scene_transition_manager.hpp"
#include "game/level/spawner.hpp"
#include "game/persistence/game_settings.hpp"
#include "game/player/aim_mode.hpp"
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
        .Field("exitButton", &AimTestScene::exitButton);
}

void AimTestScene::Start() {
    TESTING_AIM() = true;
    const bool aimShoot = PlayerSettings::Get().AIM_MODE == AimMode::AimShoot;
    if (changeAimText) changeAimText->SetText(aimShoot ? "Circle" : "Touch-Shoot");
    if (changeAimImage) changeAimImage->SetSprite(aimShoot ? circle : touchShoot);
    if (changeAimButton) changeAimButton->onClick.AddListener([this] { ChangeAim(); });
    if (exitButton) exitButton->onClick.AddListener([this] { ExitTraining(); });
    for (Spawner* spawner : spawners)
        if (spawner) spawner->StartSpawn();
}

void AimTestScene::ChangeAim() {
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
