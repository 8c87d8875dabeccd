#include "web/browser_game.hpp"

#include <emscripten.h>

#include "game/persistence/database.hpp"
#include "runtime/audio/audio.hpp"

namespace rg::web {
namespace {

EM_JS(void, TellPageFirstFrame, (), {
    if (Module.onFirstFrame) Module.onFirstFrame();
});

RuntimeOptions BrowserRuntimeOptions() {
    RuntimeOptions o;
    o.dataFolder = BrowserGame::kDataFolder;
    o.contentRoots = {BrowserGame::kContentFolder, BrowserGame::kGeneratedFolder};
    return o;
}

} // namespace

BrowserGame::BrowserGame(WebOptions options)
    : options_(std::move(options)), runtime_(BrowserRuntimeOptions()), window_(runtime_) {}

bool BrowserGame::Start(std::string& error) {
    if (!window_.Open(WindowOptions{}, error)) return false;
    // The browser keeps the sound suspended until the first touch; the page resumes it.
    runtime_.Service<Audio>().OpenDevice();
    if (!options_.slot.empty()) {
        if (!runtime_.LoadSceneNow("Start") || !game::Database::Instance()) {
            error = "the save database did not start";
            return false;
        }
        game::Database::Instance()->LoadSlot(options_.slot);
    }
    if (!runtime_.LoadSceneNow(options_.scene)) {
        error = "the scene '" + options_.scene + "' did not load";
        for (const std::string& e : runtime_.LastLoadErrors())
            error += "\n  " + e;
        return false;
    }
    return true;
}

bool BrowserGame::FrameDue(double nowMs) {
    if (options_.stopAt > 0 && framesPlayed_ >= options_.stopAt) return false;
    if (lastFrameMs_ < 0 || options_.fixedStep) return true;
    // Screens of 90 or 120 Hz call more often than the game's frame rate asks for; a frame
    // comes when its time has nearly come (a millisecond early, so 60 Hz never skips).
    const int fps = runtime_.TargetFrameRate() > 0 ? runtime_.TargetFrameRate() : 60;
    return nowMs - lastFrameMs_ >= 1000.0 / fps - 1.0;
}

void BrowserGame::AnimationFrame(double nowMs) {
    if (!window_.PumpEvents()) return;
    if (!FrameDue(nowMs)) return;
    double dt = 1.0 / 60.0;
    if (!options_.fixedStep && lastFrameMs_ >= 0) dt = (nowMs - lastFrameMs_) / 1000.0;
    lastFrameMs_ = nowMs;
    runtime_.Frame(dt);
    LogFingers();
    if (++framesPlayed_ == 1) TellPageFirstFrame();
    if (runtime_.QuitRequested()) {
        // A page cannot close itself; the game's own quit saves and stops the frames.
        runtime_.RunQuitHooks();
        emscripten_cancel_main_loop();
    }
}

void BrowserGame::LogFingers() {
    for (const Touch& t : runtime_.GetInput().Touches()) {
        if (t.phase != TouchPhase::Began && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled)
            continue;
        if (fingerLog_.size() == kFingerLogSize) fingerLog_.erase(fingerLog_.begin());
        fingerLog_.push_back({runtime_.GetClock().FrameCount(), t});
    }
}

std::vector<BrowserGame::FingerEvent> BrowserGame::TakeFingerLog() {
    std::vector<FingerEvent> log;
    log.swap(fingerLog_);
    return log;
}

void BrowserGame::EnterBackground() {
    // The hooks save the slot, and the runtime writes changed settings with them.
    runtime_.RunQuitHooks();
}

} // namespace rg::web
