#include "game/frontend/ending_scene.hpp"

#include "game/frontend/menu_manager.hpp"
#include "game/level/scene_transition_manager.hpp"
#include "runtime/field_traits.hpp"
#include "runtime/runtime.hpp"
#include "runtime/ui/button.hpp"
#include "runtime/ui/text.hpp"
#include "runtime/video/video_clip.hpp"
#include "runtime/video/video_player.hpp"

namespace game {

RG_REGISTER_TYPE(EndingScene, "EndingScene") {
    type.Field("fakeLoading", &EndingScene::fakeLoading)
        .Required("videoPlayer", &EndingScene::videoPlayer)
        .Field("isPlayTutorial", &EndingScene::isPlayTutorial)
        .Field("skipButton", &EndingScene::skipButton)
        .Field("errorText", &EndingScene::errorText);
}

void EndingScene::Start() {
    GetRuntime().GetClock().SetTimeScale(1);
    if (skipButton) skipButton->onClick.AddListener([this] { Skip(); });
    if (errorText) errorText->Object().SetActive(false);
    StartRoutine(PlayVideo());
}

rg::Routine EndingScene::PlayVideo() {
    rg::VideoPlayer* player = videoPlayer;
    if (!player) co_return;
    player->Prepare();
    co_await rg::EndOfFrame();
    co_await rg::WaitWhile([player] { return !player->IsPrepared() && !player->HasError(); });
    if (player->HasError()) {
        // The player can still leave through the skip button.
        if (errorText) {
            errorText->SetText("The ending video cannot be played:\n" + player->Error());
            errorText->Object().SetActive(true);
        }
        co_return;
    }
    if (fakeLoading) fakeLoading->SetActive(false);
    player->Play();
    watching_ = true;
}

// The end of the video is watched each frame rather than by a routine, because leaving
// ends this component's routines.
void EndingScene::Update() {
    if (watching_ && videoPlayer && !videoPlayer->IsPlaying()) Skip();
}

void EndingScene::Skip() {
    if (left_) return; // the skip button and the video's end both lead here
    left_ = true;
    watching_ = false;
    StopAllRoutines();
    if (videoPlayer) videoPlayer->Stop();
    if (isPlayTutorial)
        MenuManager::PlayTutorial();
    else
        SceneTransitionManager::ChangeScene(GetRuntime(), "Menu");
}

} // namespace game
