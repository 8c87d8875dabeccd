#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/input.hpp"
#include "runtime/platform/game_window.hpp"
#include "runtime/runtime.hpp"
#include "web/web_options.hpp"

namespace rg::web {

// The game in a browser tab: the runtime with its saves in the IndexedDB-backed /data
// folder and its content in the packed /content and /generated folders, the SDL window on
// the page's canvas, and one game frame per animation frame of the browser.
class BrowserGame {
public:
    static constexpr const char* kDataFolder = "/data";
    static constexpr const char* kContentFolder = "/content";
    static constexpr const char* kGeneratedFolder = "/generated";

    explicit BrowserGame(WebOptions options);
    BrowserGame(const BrowserGame&) = delete;
    BrowserGame& operator=(const BrowserGame&) = delete;

    // Opens the window and the sound and loads the scene (after the slot, when one is
    // asked for); false with the reason when the game cannot start.
    bool Start(std::string& error);
    // One animation frame of the browser; `nowMs` is the page's clock.
    void AnimationFrame(double nowMs);
    // The tab is hidden or closed: the quit hooks save, and the storage is flushed.
    void EnterBackground();

    Runtime& GetRuntime() { return runtime_; }
    uint64_t FramesPlayed() const { return framesPlayed_; }
    // Lets frames go on past --stop-at, up to `frame` (0: without end).
    void StopAt(uint64_t frame) { options_.stopAt = frame; }

    // Fingers as the game saw them begin and end, frame by frame (the last kFingerLogSize),
    // so that the page can tell which finger a touch became, however briefly it lasted.
    struct FingerEvent {
        uint64_t frame;
        Touch touch;
    };
    static constexpr size_t kFingerLogSize = 256;
    std::vector<FingerEvent> TakeFingerLog();

private:
    bool FrameDue(double nowMs);
    void LogFingers();

    WebOptions options_;
    Runtime runtime_;
    GameWindow window_;
    double lastFrameMs_ = -1;
    uint64_t framesPlayed_ = 0;
    std::vector<FingerEvent> fingerLog_;
};

} // namespace rg::web
