#pragma once
#include <string>

namespace rg {
class Runtime;
}

namespace headless {

struct CampaignOptions {
    std::string reportDir = "campaign-report"; // campaign.json, .csv, .md and the level shots
    double shotAt = 0;                         // game seconds into each attempt; 0: no shots
};

// Plays the campaign in `runtime` (a fresh data folder: it starts from a new slot), prints a
// line for each level and the table at the end, and writes the report. The exit status:
// 0 when the ending was reached, 1 when the campaign stopped before it, 74 when the report
// could not be written.
int RunCampaign(rg::Runtime& runtime, const CampaignOptions& options);

} // namespace headless
