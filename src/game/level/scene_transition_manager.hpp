#pragma once
#include <memory>
#include <string>

#include "runtime/component.hpp"

namespace rg {
class Image;
struct AsyncLoad;
} // namespace rg

namespace game {

// Lives in the loading screen: loads LoadingScene in the background while the bar fills.
class SceneTransitionManager : public rg::Component {
public:
    // The progress bar; its fill goes from 0 to the load's progress.
    rg::Image* fillImage = nullptr;

    // The scene the next loading screen loads; set by ChangeScene and never cleared.
    static const std::string& LoadingScene() { return loadingScene_; }
    // The manager of the loading screen now open.
    static SceneTransitionManager* Instance() { return instance_; }
    // Goes to `changeTo` through the loading screen, laid over the current scene.
    static void ChangeScene(rg::Runtime& runtime, const std::string& changeTo);
    // Clears the static state (tests; a fresh runtime per test).
    static void ResetStatics();

    void Start() override;
    void OnDestroy() override;

private:
    rg::Routine Loading();
    void SetFill(float amount);

    static std::string loadingScene_;
    static SceneTransitionManager* instance_;
    std::shared_ptr<rg::AsyncLoad> load_;
};

} // namespace game
