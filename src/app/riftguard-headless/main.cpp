// The headless runner: plays a scene for a number of frames of exactly 1/60 s with
// scripted input, writing state dumps and a log. Used by tests and checks.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>

#include "runtime/files.hpp"
#include "runtime/input_script.hpp"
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
};

void usage() {
    std::cerr << "usage: riftguard-headless --scene NAME|PATH [--frames N] [--input FILE] [--seed N]\n"
                 "         [--data-dir DIR] [--dump-at N[,N...] --dump FILE] [--log FILE]\n";
}

bool parseNumber(const std::string& s, uint64_t& out) {
    if (s.empty() || s.find_first_not_of("0123456789") != std::string::npos) return false;
    out = std::stoull(s);
    return true;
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
            if (!value(v)) return false;
            std::stringstream ss(v);
            std::string part;
            while (std::getline(ss, part, ',')) {
                uint64_t n;
                if (!parseNumber(part, n)) return false;
                o.dumpAt.insert(n);
            }
        } else if (a == "--dump") {
            if (!value(o.dumpFile)) return false;
        } else if (a == "--log") {
            if (!value(o.logFile)) return false;
        } else {
            std::cerr << "unknown option " << a << "\n";
            return false;
        }
    }
    return !o.scene.empty() && (o.dumpAt.empty() || !o.dumpFile.empty());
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
        runtime.Frame(1.0 / 60.0);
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
