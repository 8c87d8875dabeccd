// The game in a window: riftguard [--scene NAME] [--data-dir DIR] [--fullscreen] [--report-menu-ready]
//   [--screenshot-after SECONDS] [--quit-after SECONDS] [--screenshot-dir DIR]
//   [--slot Slot1|Slot2|Slot3] [--autoplay]
// F9 switches the autoplay bot on and off.
// Exit codes: 0 after a normal quit, 2 when the scene does not load, 3 when no window
// can be opened (no display; ./play then falls back to the headless runner), 64 usage.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "app/common/option_parser.hpp"
#include "autoplay/bot.hpp"
#include "game/frontend/menu_manager.hpp"
#include "game/persistence/start_with_slot.hpp"
#include "runtime/audio/audio.hpp"
#include "runtime/platform/browser.hpp"
#include "runtime/platform/game_window.hpp"
#include "runtime/runtime.hpp"

namespace {

// The scene the game opens with unless --scene names another: the start scene, which makes
// the save database and goes on to the menu.
constexpr const char* kStartScene = "Start";

struct Options {
    std::string scene = kStartScene;
    std::string dataDir;
    std::string screenshotDir;
    double screenshotAfter = -1; // real seconds; negative: none
    double quitAfter = -1;
    bool fullscreen = false;
    // Prints when the main menu first takes input, in ms since the program started and as
    // wall-clock milliseconds (start-up measurements).
    bool reportMenuReady = false;
    std::string slot; // loaded (as the menu does) before the scene
    bool autoplay = false;
};

// False with the reason in `error` (naming the option) when the command line is not usable.
bool parse(int argc, char** argv, Options& o, std::string& error) {
    app::OptionParser p;
    p.Text("--scene", o.scene);
    p.Text("--data-dir", o.dataDir);
    p.Text("--screenshot-dir", o.screenshotDir);
    p.Seconds("--screenshot-after", o.screenshotAfter);
    p.Seconds("--quit-after", o.quitAfter);
    p.Flag("--fullscreen", o.fullscreen);
    p.Flag("--report-menu-ready", o.reportMenuReady);
    p.OneOf("--slot", o.slot, {"Slot1", "Slot2", "Slot3"});
    p.Flag("--autoplay", o.autoplay);
    if (!p.Parse(argc, argv)) return error = p.Error(), false;
    return true;
}

} // namespace

int main(int argc, char** argv) {
    const auto started = std::chrono::steady_clock::now();
    Options opt;
    std::string usageError;
    if (!parse(argc, argv, opt, usageError)) {
        std::cerr << "riftguard: " << usageError << "\n";
        std::cerr
            << "usage: riftguard [--scene NAME] [--data-dir DIR] [--fullscreen] [--screenshot-after "
               "SECONDS]\n"
               "                 [--quit-after SECONDS] [--screenshot-dir DIR] [--slot Slot1|Slot2|Slot3]\n"
               "                 [--autoplay] [--report-menu-ready]\n";
        return 64;
    }
    rg::RuntimeOptions ro;
    if (!opt.dataDir.empty()) ro.dataFolder = opt.dataDir;
    rg::Runtime runtime(ro);

    rg::GameWindow window(runtime);
    rg::WindowOptions wo;
    wo.fullscreen = opt.fullscreen;
    wo.screenshotFolder = opt.screenshotDir;
    std::string error;
    if (!window.Open(wo, error)) {
        std::cerr << "riftguard: no window can be opened (" << error << ")\n";
        return 3;
    }
    runtime.Service<rg::Audio>().OpenDevice();
    // Links of the menu open in the system's browser.
    runtime.Service<rg::Browser>().SetSystemBrowser(true);
    if (!opt.slot.empty()) {
        std::string slotError;
        if (!game::StartWithSlot(runtime, opt.slot, slotError)) {
            std::cerr << "riftguard: " << slotError << "; stopping before play.\n";
            return 2;
        }
    }
    if (!runtime.LoadSceneNow(opt.scene)) {
        std::cerr << "riftguard: the scene '" << opt.scene << "' did not load; stopping before play.\n";
        for (const std::string& e : runtime.LastLoadErrors())
            std::cerr << "  " << e << "\n";
        return 2;
    }

    autoplay::Bot bot;
    bool autoplayOn = opt.autoplay;
    rg::FramePacer pacer;
    double realTime = 0;
    bool shot = false;
    while (window.PumpEvents()) {
        const int fps = runtime.TargetFrameRate() > 0 ? runtime.TargetFrameRate() : 60;
        const double dt = pacer.Next(fps);
        realTime += dt;
        if (!shot && opt.screenshotAfter >= 0 && realTime >= opt.screenshotAfter) {
            shot = true;
            std::printf("riftguard: screenshot %s\n", window.TakeScreenshot().c_str());
        }
        if (autoplayOn) bot.Step(runtime);
        runtime.Frame(dt);
        // The menu's buttons are bound in the frame its manager starts; the next frame's
        // input reaches them.
        if (opt.reportMenuReady && game::MenuManager::Instance()) {
            opt.reportMenuReady = false;
            const auto now = std::chrono::steady_clock::now();
            const long long wall = std::chrono::duration_cast<std::chrono::milliseconds>(
                                       std::chrono::system_clock::now().time_since_epoch())
                                       .count();
            std::printf("riftguard: the menu takes input %lld ms after start (wall clock %lld ms)\n",
                        static_cast<long long>(
                            std::chrono::duration_cast<std::chrono::milliseconds>(now - started).count()),
                        wall);
            std::fflush(stdout);
        }
        if (runtime.GetInput().GetKeyDown(rg::Key::F9)) {
            autoplayOn = !autoplayOn;
            if (!autoplayOn) bot.Release(runtime);
            std::printf("riftguard: autoplay %s\n", autoplayOn ? "on" : "off");
        }
        if (runtime.QuitRequested() || (opt.quitAfter >= 0 && realTime >= opt.quitAfter)) {
            runtime.RunQuitHooks();
            break;
        }
    }
    std::fflush(stdout);
    return 0;
}
