// The headless runner: plays a scene for a number of frames of exactly 1/60 s with
// scripted input, writing state dumps, screenshots and a log. Used by tests and checks.
// Screenshots are drawn off-screen with the window's drawing code; frames that are not
// captured are not drawn at all.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>

#include "runtime/files.hpp"
#include "runtime/input_script.hpp"
#include "runtime/render/offscreen.hpp"
#include "runtime/render/renderer.hpp"
#include "runtime/runtime.hpp"
#include "runtime/state_dump.hpp"

namespace {

struct Options {
    std::string scene;
    uint64_t frames = 600;
    std::string inputFile;
    uint64_t seed = 12345;
    std::string dataDir;
    std::set<uint64_t> dumpAt;
    std::string dumpFile;
    std::string logFile;
    std::set<uint64_t> screenshotAt;
    std::string screenshotFile; // "{frame}" is replaced by the frame number
    int screenWidth = 1280, screenHeight = 720;
};

void usage() {
    std::cerr << "usage: riftguard-headless --scene NAME|PATH [--frames N] [--input FILE] [--seed N]\n"
                 "         [--data-dir DIR] [--dump-at N[,N...] --dump FILE] [--log FILE]\n"
                 "         [--screenshot-at N[,N...] --screenshot FILE] [--screen WxH]\n"
                 "  FILE of --screenshot may hold {frame}, replaced by the frame number; without it,\n"
                 "  several frames are told apart by -N before the extension.\n";
}

bool parseNumber(const std::string& s, uint64_t& out) {
    if (s.empty() || s.find_first_not_of("0123456789") != std::string::npos) return false;
    out = std::stoull(s);
    return true;
}

bool parseFrames(const std::string& v, std::set<uint64_t>& out) {
    std::stringstream ss(v);
    std::string part;
    while (std::getline(ss, part, ',')) {
        uint64_t n;
        if (!parseNumber(part, n) || n == 0) return false;
        out.insert(n);
    }
    return !out.empty();
}

bool parseSize(const std::string& v, int& w, int& h) {
    size_t x = v.find('x');
    uint64_t a, b;
    if (x == std::string::npos || !parseNumber(v.substr(0, x), a) || !parseNumber(v.substr(x + 1), b))
        return false;
    if (a < 1 || b < 1 || a > 16384 || b > 16384) return false;
    w = int(a);
    h = int(b);
    return true;
}

std::string screenshotPath(const Options& o, uint64_t frame) {
    std::string path = o.screenshotFile;
    const std::string number = std::to_string(frame);
    size_t at = path.find("{frame}");
    if (at != std::string::npos) return path.replace(at, 7, number);
    if (o.screenshotAt.size() < 2) return path;
    size_t dot = path.rfind('.');
    size_t slash = path.rfind('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path + "-" + number;
    return path.insert(dot, "-" + number);
}

bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--scene") {
            if (!value(o.scene)) return false;
        } else if (a == "--frames") {
            if (!value(v) || !parseNumber(v, o.frames)) return false;
        } else if (a == "--input") {
            if (!value(o.inputFile)) return false;
        } else if (a == "--seed") {
            if (!value(v) || !parseNumber(v, o.seed)) return false;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return false;
        } else if (a == "--dump-at") {
            if (!value(v) || !parseFrames(v, o.dumpAt)) return false;
        } else if (a == "--screenshot-at") {
            if (!value(v) || !parseFrames(v, o.screenshotAt)) return false;
        } else if (a == "--screenshot") {
            if (!value(o.screenshotFile)) return false;
        } else if (a == "--screen") {
            if (!value(v) || !parseSize(v, o.screenWidth, o.screenHeight)) return false;
        } else if (a == "--dump") {
            if (!value(o.dumpFile)) return false;
        } else if (a == "--log") {
            if (!value(o.logFile)) return false;
        } else {
            std::cerr << "unknown option " << a << "\n";
            return false;
        }
    }
    return !o.scene.empty() && (o.dumpAt.empty() || !o.dumpFile.empty()) &&
           (o.screenshotAt.empty() || !o.screenshotFile.empty());
}

} // namespace

int main(int argc, char** argv) {
    Options opt;
    if (!parse(argc, argv, opt)) {
        usage();
        return 64;
    }
    rg::RuntimeOptions ro;
    ro.seed = opt.seed;
    if (!opt.dataDir.empty()) ro.dataFolder = opt.dataDir;
    rg::Runtime runtime(ro);
    runtime.SetScreenSize({opt.screenWidth, opt.screenHeight});
    rg::Renderer* renderer = nullptr;
    if (!opt.screenshotAt.empty()) {
        renderer = &runtime.Service<rg::Renderer>();
        renderer->SetBackend(rg::MakeOffscreenBackend(runtime));
        renderer->SetDrawing(false);
    }
    if (!opt.logFile.empty() && !runtime.Log().OpenFile(opt.logFile)) {
        std::cerr << "cannot write the log file " << opt.logFile << "\n";
        return 66;
    }
    rg::InputScript script;
    if (!opt.inputFile.empty()) {
        std::string text, error;
        if (!rg::ReadFile(opt.inputFile, text)) {
            std::cerr << "cannot read the input script " << opt.inputFile << "\n";
            return 66;
        }
        nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
        if (doc.is_discarded() || !script.Parse(doc, error)) {
            std::cerr << (doc.is_discarded() ? "input script: not valid JSON" : error) << "\n";
            return 65;
        }
    }
    if (!runtime.LoadSceneNow(opt.scene)) {
        std::cerr << "riftguard-headless: the scene '" << opt.scene
                  << "' did not load; stopping before play.\n";
        return 2;
    }
    nlohmann::json dumps = nlohmann::json::array();
    long lastSecond = 0;
    for (uint64_t frame = 1; frame <= opt.frames && !runtime.QuitRequested(); ++frame) {
        script.Feed(runtime.GetInput(), frame);
        const bool capture = renderer && opt.screenshotAt.count(frame);
        if (capture) {
            renderer->SetDrawing(true);
            renderer->RequestCapture(screenshotPath(opt, frame));
        }
        runtime.Frame(1.0 / 60.0);
        if (capture) {
            renderer->SetDrawing(false);
            if (!renderer->LastCaptureError().empty()) {
                std::cerr << "riftguard-headless: screenshot of frame " << frame
                          << " failed: " << renderer->LastCaptureError() << "\n";
                return 74;
            }
            std::printf("screenshot of frame %llu: %s\n", static_cast<unsigned long long>(frame),
                        screenshotPath(opt, frame).c_str());
        }
        long second = long(runtime.GetClock().Time() + 1e-7);
        if (second > lastSecond) {
            lastSecond = second;
            std::printf("frame %llu: %ld s of game time\n", static_cast<unsigned long long>(frame), second);
        }
        if (opt.dumpAt.count(frame)) dumps.push_back(rg::DumpState(runtime));
    }
    runtime.RunQuitHooks();
    if (!opt.dumpFile.empty()) {
        std::string error;
        if (!rg::WriteFileAtomic(opt.dumpFile, dumps.dump(2), &error)) {
            std::cerr << error << "\n";
            return 74;
        }
    }
    const auto& clock = runtime.GetClock();
    size_t errors = runtime.Log().CountAtLeast(rg::LogLevel::Error);
    std::printf("summary: %llu frames, %.3f s of game time, %.3f s of real time, %zu live components, "
                "%zu errors logged\n",
                static_cast<unsigned long long>(clock.FrameCount()), clock.Time(), clock.RealTime(),
                runtime.LiveComponentCount(), errors);
    return 0;
}
