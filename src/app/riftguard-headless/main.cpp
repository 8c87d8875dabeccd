// The headless runner: plays a scene for a number of frames of exactly 1/60 s with
// scripted input, writing state dumps, screenshots and a log. Used by tests and checks.
// Screenshots are drawn off-screen with the window's drawing code; frames that are not
// captured are not drawn at all.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <set>
#include <string>

#include "app/common/option_parser.hpp"
#include "app/riftguard-headless/campaign_run.hpp"
#include "autoplay/bot.hpp"
#include "game/persistence/start_with_slot.hpp"
#include "runtime/files.hpp"
#include "runtime/input_script.hpp"
#include "runtime/render/offscreen.hpp"
#include "runtime/render/renderer.hpp"
#include "runtime/runtime.hpp"
#include "runtime/scene_index.hpp"
#include "runtime/state_dump.hpp"

namespace {

// The values here hold when an option is not given: 600 frames are 10 seconds of play. An empty
// string or set means the option was left out, which the code below tests for.
struct Options {
    std::string scene;
    uint64_t frames = 600;
    std::string inputFile;
    uint64_t seed = 12345;
    std::string dataDir;
    std::string slot;
    std::set<uint64_t> dumpAt;
    std::string dumpFile;
    std::string logFile;
    std::set<uint64_t> screenshotAt;
    std::string screenshotFile; // "{frame}" is replaced by the frame number
    int screenWidth = 1280, screenHeight = 720;
    bool autoplay = false;
    bool campaign = false;
    headless::CampaignOptions campaignOptions;
};

constexpr int kLargestScreen = 16384; // pixels, each side

void usage() {
    std::cerr
        << "usage: riftguard-headless --scene NAME|PATH [--frames N] [--input FILE] [--seed N]\n"
           "         [--data-dir DIR] [--slot Slot1|Slot2|Slot3] [--dump-at N[,N...] --dump FILE]\n"
           "         [--log FILE] [--screenshot-at N[,N...] --screenshot FILE] [--screen WxH] [--autoplay]\n"
           "  FILE of --screenshot may hold {frame}, replaced by the frame number; without it,\n"
           "  several frames are told apart by -N before the extension.\n"
           "  --slot loads that save slot (creating it when absent) before the scene, as the menu does.\n"
           "  --autoplay lets the bot play: it touches the screen each frame as a player would.\n"
           "       riftguard-headless --campaign [--report DIR] [--level-shots SECONDS] [--data-dir DIR]\n"
           "         [--seed N] [--screen WxH] [--log FILE]\n"
           "  --campaign plays the whole game from a new slot with the bot, through the menus, and\n"
           "  writes DIR/campaign.{json,csv,md} (DIR: campaign-report); --level-shots takes a\n"
           "  screenshot that many seconds into every attempt (DIR/shots). Without --data-dir the\n"
           "  saves go to a new temporary folder.\n";
}

// With frames 60 and 120 asked for, "shot.png" becomes "shot-120.png" for the second. A single
// frame without the placeholder keeps the name as given. Several frames need distinct names, or a
// later picture would replace an earlier one.
std::string screenshotPath(const Options& o, uint64_t frame) {
    std::string path = o.screenshotFile;
    const std::string number = std::to_string(frame);
    size_t at = path.find("{frame}");
    // 7 is the length of "{frame}"; the first one found is replaced, and a second would stay in
    // the name as text.
    if (at != std::string::npos) return path.replace(at, 7, number);
    if (o.screenshotAt.size() < 2) return path;
    size_t dot = path.rfind('.');
    size_t slash = path.rfind('/');
    // A dot before the last slash belongs to a folder, not to an extension: "out.d/shot" becomes
    // "out.d/shot-120", with the number at the end.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path + "-" + number;
    return path.insert(dot, "-" + number);
}

// False with the reason in `error` (naming the option) when the command line is not usable.
bool parse(int argc, char** argv, Options& o, std::string& error) {
    // These calls register where each value goes. The fields are filled by Parse, so checks that
    // compare options with each other have to come after it.
    app::OptionParser p;
    p.Text("--scene", o.scene);
    p.Count("--frames", o.frames);
    p.Text("--input", o.inputFile);
    p.Count("--seed", o.seed);
    p.Text("--data-dir", o.dataDir);
    p.OneOf("--slot", o.slot, {"Slot1", "Slot2", "Slot3"});
    p.Frames("--dump-at", o.dumpAt);
    p.Text("--dump", o.dumpFile);
    p.Text("--log", o.logFile);
    p.Frames("--screenshot-at", o.screenshotAt);
    p.Text("--screenshot", o.screenshotFile);
    p.Size("--screen", o.screenWidth, o.screenHeight, kLargestScreen);
    p.Flag("--autoplay", o.autoplay);
    p.Flag("--campaign", o.campaign);
    p.Text("--report", o.campaignOptions.reportDir);
    p.Seconds("--level-shots", o.campaignOptions.shotAt);
    if (!p.Parse(argc, argv)) return error = p.Error(), false;
    if (o.campaign) {
        // The campaign case is settled before the check for --scene, which it must not have.
        if (!o.scene.empty() || !o.slot.empty() || !o.inputFile.empty() || o.autoplay)
            return error = "--campaign plays from the start scene by itself: no --scene, --slot, --input or "
                           "--autoplay",
                   false;
        return true;
    }
    if (o.scene.empty()) return error = "--scene is required", false;
    // The rule goes one way: --dump without --dump-at is accepted and writes an empty JSON array.
    if (!o.dumpAt.empty() && o.dumpFile.empty()) return error = "--dump-at needs --dump FILE", false;
    if (!o.screenshotAt.empty() && o.screenshotFile.empty())
        return error = "--screenshot-at needs --screenshot FILE", false;
    return true;
}

} // namespace

// Sets up in a fixed order (options, data folder, runtime, renderer, log), then either hands over
// to the campaign or plays one scene frame by frame. Errors logged during play are counted in the
// summary but do not change the exit status, which is 0 once the run gets to its end.
int main(int argc, char** argv) {
    Options opt;
    std::string usageError;
    if (!parse(argc, argv, opt, usageError)) {
        std::cerr << "riftguard-headless: " << usageError << "\n";
        usage();
        return 64;
    }
    rg::RuntimeOptions ro;
    ro.seed = opt.seed;
    if (!opt.dataDir.empty()) ro.dataFolder = opt.dataDir;
    if (opt.campaign && opt.dataDir.empty()) {
        // A new slot in a folder of its own: the player's saves are never touched.
        char folder[] = "/tmp/riftguard-campaign-XXXXXX";
        // mkdtemp fills in the X's of the array itself, so it has to be a writable array;
        // afterwards it holds the real folder name. Nothing here removes the folder, and the
        // printed path tells where the saves are.
        if (!mkdtemp(folder)) {
            std::cerr << "riftguard-headless: cannot make a temporary data folder\n";
            return 73;
        }
        ro.dataFolder = folder;
        std::printf("saves in %s\n", folder);
    }
    rg::Runtime runtime(ro);
    runtime.SetScreenSize({opt.screenWidth, opt.screenHeight});
    rg::Renderer* renderer = nullptr;
    // Without screenshots the pointer stays null, and the frame loop tests it before looking at
    // the frame number.
    if (!opt.screenshotAt.empty()) {
        renderer = &runtime.Service<rg::Renderer>();
        renderer->SetBackend(rg::MakeOffscreenBackend(runtime));
        renderer->SetDrawing(false);
    }
    // Opened before any scene is loaded, so that what loading logs can reach the file.
    if (!opt.logFile.empty() && !runtime.Log().OpenFile(opt.logFile)) {
        std::cerr << "cannot write the log file " << opt.logFile << "\n";
        return 66;
    }
    if (opt.campaign) return headless::RunCampaign(runtime, opt.campaignOptions);
    rg::InputScript script;
    if (!opt.inputFile.empty()) {
        std::string text, error;
        if (!rg::ReadFile(opt.inputFile, text)) {
            std::cerr << "cannot read the input script " << opt.inputFile << "\n";
            return 66;
        }
        // With the last argument false, a syntax error gives a discarded value instead of an
        // exception. The test below looks at that first, so the script reader is handed valid JSON
        // only.
        nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
        if (doc.is_discarded() || !script.Parse(doc, error)) {
            std::cerr << (doc.is_discarded() ? "input script: not valid JSON" : error) << "\n";
            return 65;
        }
    }
    // With a slot: the start scene, then the slot as the menu loads it, then the scene asked
    // for (unless that is the start scene, which has just been loaded and gone to the menu).
    bool sceneLoaded = false;
    if (!opt.slot.empty()) {
        std::string error;
        if (!game::StartWithSlot(runtime, opt.slot, error)) {
            std::cerr << "riftguard-headless: " << error << "; stopping before play.\n";
            return 2;
        }
        const rg::SceneIndex& index = runtime.GetSceneIndex();
        // Both names are resolved before they are compared, since --scene may be a name or a path.
        sceneLoaded = index.Resolve(opt.scene) == index.Resolve(game::kStartScene);
    }
    if (!sceneLoaded && !runtime.LoadSceneNow(opt.scene)) {
        std::cerr << "riftguard-headless: the scene '" << opt.scene
                  << "' did not load; stopping before play.\n";
        return 2;
    }
    autoplay::Bot bot;
    nlohmann::json dumps = nlohmann::json::array();
    long lastSecond = 0;
    // Frames count from 1, as the numbers of --dump-at and --screenshot-at do. A number above
    // --frames is not reached and gives no output; --frames 0 goes straight to the quit hooks and
    // the summary.
    for (uint64_t frame = 1; frame <= opt.frames && !runtime.QuitRequested(); ++frame) {
        // Scripted input and the bot's touches go in before the frame runs, so that frame can act
        // on them.
        script.Feed(runtime.GetInput(), frame);
        if (opt.autoplay) bot.Step(runtime);
        const bool capture = renderer && opt.screenshotAt.count(frame);
        if (capture) {
            // Drawing and the capture have to be asked for before the frame that is to be
            // pictured; drawing goes off again right after it.
            renderer->SetDrawing(true);
            renderer->RequestCapture(screenshotPath(opt, frame));
        }
        runtime.Frame(1.0 / 60.0);
        if (capture) {
            renderer->SetDrawing(false);
            if (!renderer->LastCaptureError().empty()) {
                std::cerr << "riftguard-headless: screenshot of frame " << frame
                          << " failed: " << renderer->LastCaptureError() << "\n";
                // A failed screenshot ends the run at once: the quit hooks do not run and the dump
                // file is not written.
                return 74;
            }
            std::printf("screenshot of frame %llu: %s\n", static_cast<unsigned long long>(frame),
                        screenshotPath(opt, frame).c_str());
        }
        // Sixty steps of 1/60 s may add up to slightly less than 1, which would be cut down to 0.
        // The small addition makes the second count on the frame where it is due.
        long second = long(runtime.GetClock().Time() + 1e-7);
        if (second > lastSecond) {
            lastSecond = second;
            std::printf("frame %llu: %ld s of game time\n", static_cast<unsigned long long>(frame), second);
        }
        // Taken after the frame has run, so the dump shows its result. The array is in frame
        // order, whatever order the numbers were given in.
        if (opt.dumpAt.count(frame)) dumps.push_back(rg::DumpState(runtime));
    }
    // The dumps are already in memory by now, so they do not show what the quit hooks change.
    runtime.RunQuitHooks();
    if (!opt.dumpFile.empty()) {
        std::string error;
        if (!rg::WriteFileAtomic(opt.dumpFile, dumps.dump(2), &error)) {
            std::cerr << error << "\n";
            return 74;
        }
    }
    const auto& clock = runtime.GetClock();
    // Counted after the quit hooks, so errors they log are included.
    size_t errors = runtime.Log().CountAtLeast(rg::LogLevel::Error);
    std::printf("summary: %llu frames, %.3f s of game time, %.3f s of real time, %zu live components, "
                "%zu errors logged\n",
                static_cast<unsigned long long>(clock.FrameCount()), clock.Time(), clock.RealTime(),
                runtime.LiveComponentCount(), errors);
    return 0;
}
