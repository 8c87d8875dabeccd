#include "game/level/scene_transition_manager.hpp"

#include "runtime/field_traits.hpp"
#include "runtime/runtime.hpp"
#include "runtime/ui/image.hpp"

namespace game {

RG_REGISTER_TYPE(SceneTransitionManager, "SceneTransitionManager") {
    type.Field("fillImage", &SceneTransitionManager::fillImage);
}

void SceneTransitionManager::ChangeScene(rg::Runtime& runtime, const std::string& changeTo) {
    runtime.Session<Flags>().loadingScene = changeTo;
    runtime.LoadScene("LoadingScreen", rg::LoadMode::Additive);
}

void SceneTransitionManager::Start() {
    GetRuntime().GetInstances().Set(this);
    // The bar is drawn filled whatever image type the content gave it.
    if (fillImage) fillImage->type = rg::ImageType::Filled;
    SetFill(0);
    StartRoutine(Loading());
}

void SceneTransitionManager::SetFill(float amount) {
    if (fillImage) fillImage->SetFillAmount(amount);
}

rg::Routine SceneTransitionManager::Loading() {
    if (LoadingScene().empty()) {
        GetRuntime().Log().Warning("No scene to load");
        co_return;
    }
    load_ = GetRuntime().LoadSceneAsync(LoadingScene(), rg::LoadMode::Single);
    // End-of-frame waits: the bar fills while the level beneath is paused (time scale 0).
    while (load_->progress < 1) {
        SetFill(load_->progress);
        co_await rg::EndOfFrame();
    }
}

} // namespace game
