#pragma once
#include "runtime/component.hpp"

namespace rg {
class Button;
class SceneObject;
class Text;
class VideoPlayer;
} // namespace rg

namespace game {

// The ending: the video plays once and leads back to the menu, or into the tutorial. A
// video file that cannot be played shows why on `errorText`, and the skip button still
// leads on.
class EndingScene final : public rg::Component {
public:
    // --- authored ---
    rg::SceneObject* fakeLoading = nullptr; // shown until the video starts
    rg::VideoPlayer* videoPlayer = nullptr;
    bool isPlayTutorial = false;
    rg::Button* skipButton = nullptr;
    rg::Text* errorText = nullptr;

    void Start() override;
    void Update() override;
    // Stops the video and leaves the scene.
    void Skip();

private:
    rg::Routine PlayVideo();
    bool watching_ = false;
    bool left_ = false;
};

} // namespace game
