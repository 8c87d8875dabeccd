#pragma once
#include <memory>
#include <string>

#include "runtime/component.hpp"
#include "runtime/runtime.hpp"

namespace rg {
class Image;
struct AsyncLoad;
} // namespace rg

namespace game {

// Lives in the loading screen: loads LoadingScene in the background while the bar fills.
class SceneTransitionManager final : public rg::Component {
public:
    // The progress bar; its fill goes from 0 to the load's progress.
    rg::Image* fillImage = nullptr;

    // Per run: the scene the next loading screen loads.
    struct Flags {
        std::string loadingScene;
    };
    // The scene the next loading screen loads; set by ChangeScene and never cleared.
    static const std::string& LoadingScene() { return rg::CurrentSession<Flags>().loadingScene; }
    // The manager of the loading screen now open.
    static SceneTransitionManager* Instance() { return rg::CurrentInstance<SceneTransitionManager>(); }
    // Goes to `changeTo` through the loading screen, laid over the current scene.
    static void ChangeScene(rg::Runtime& runtime, const std::string& changeTo);

    void Start() override;

private:
    rg::Routine Loading();
    void SetFill(float amount);

    std::shared_ptr<rg::AsyncLoad> load_;
};

} // namespace game
