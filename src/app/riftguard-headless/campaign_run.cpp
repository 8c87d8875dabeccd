/*
 * Plays the bot's campaign to its end and turns the result into progress lines, a report and an
 * exit status. Two hooks handed to the campaign do the work during play: the first decides whether
 * the coming frame is captured, the second switches drawing off again and prints a line when the
 * activity changes. They share the local variables of RunCampaign by reference, so these have to
 * outlive the call to Run.
 */
#include "app/riftguard-headless/campaign_run.hpp"

#include <cstdio>
#include <filesystem>

#include "autoplay/campaign.hpp"
#include "runtime/render/offscreen.hpp"
#include "runtime/render/renderer.hpp"
#include "runtime/runtime.hpp"

namespace headless {

namespace {

// A file name from what the campaign is doing: "Level - 3, attempt 2" -> "level-3-attempt-2".
std::string ShotName(const std::string& doing) {
    std::string out;
    for (char c : doing) {
        if (std::isalnum(static_cast<unsigned char>(c)))
            out += char(std::tolower(static_cast<unsigned char>(c)));
        else if (!out.empty() && out.back() != '-')
            out += '-';
    }
    // The loop can leave one dash at the end: "Level 3!" gives "level-3-", trimmed here to
    // "level-3".
    while (!out.empty() && out.back() == '-')
        out.pop_back();
    return out;
}

} // namespace

int RunCampaign(rg::Runtime& runtime, const CampaignOptions& options) {
    autoplay::Campaign campaign(runtime, {});
    rg::Renderer* renderer = nullptr;
    if (options.shotAt > 0) {
        renderer = &runtime.Service<rg::Renderer>();
        renderer->SetBackend(rg::MakeOffscreenBackend(runtime));
        renderer->SetDrawing(false);
        std::filesystem::create_directories(std::filesystem::path(options.reportDir) / "shots");
    }
    std::string lastDoing, shotTaken;
    bool capturing = false;
    autoplay::Campaign::Hooks hooks;
    hooks.before = [&](uint64_t) {
        const std::string& doing = campaign.Doing();
        // Remembering the text gives one shot per activity; a new attempt changes the text and so
        // gets its own.
        if (renderer && campaign.LevelTime() >= options.shotAt && shotTaken != doing) {
            shotTaken = doing;
            capturing = true;
            renderer->SetDrawing(true);
            renderer->RequestCapture(
                (std::filesystem::path(options.reportDir) / "shots" / (ShotName(doing) + ".png")).string());
        }
    };
    hooks.after = [&](uint64_t frame) {
        if (capturing) {
            capturing = false;
            renderer->SetDrawing(false);
            // A failed shot is reported and not tried again, and the campaign plays on.
            if (!renderer->LastCaptureError().empty())
                std::fprintf(stderr, "screenshot failed: %s\n", renderer->LastCaptureError().c_str());
        }
        if (campaign.Doing() != lastDoing) {
            lastDoing = campaign.Doing();
            // Frames are 1/60 s, so frame 5400 prints as 90 s.
            std::printf("frame %llu (%.0f s of game time): %s\n", static_cast<unsigned long long>(frame),
                        double(frame) / 60.0, lastDoing.c_str());
            std::fflush(stdout);
        }
    };
    const autoplay::CampaignResult result = campaign.Run(hooks);
    runtime.RunQuitHooks();
    std::printf("\n%s", autoplay::CampaignTable(result).c_str());
    std::string error;
    // A report that cannot be written gives 74 even when the ending was reached.
    if (!autoplay::WriteCampaignReport(result, options.reportDir, error)) {
        std::fprintf(stderr, "riftguard-headless: %s\n", error.c_str());
        return 74;
    }
    std::printf("report: %s/campaign.md\n", options.reportDir.c_str());
    return result.reachedEnding ? 0 : 1;
}

} // namespace headless
