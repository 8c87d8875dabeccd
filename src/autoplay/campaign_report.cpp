// The campaign's report: the attempts as JSON (everything), CSV (one line each, for the
// balance plots) and a Markdown table (for people).
#include <cstdio>
#include <filesystem>
#include <sstream>

#include <nlohmann/json.hpp>

#include "autoplay/campaign.hpp"
#include "runtime/files.hpp"

namespace autoplay {

namespace {

// The separator goes in before an item once there is text already, so an empty list gives an empty
// string and nothing trails at the end: "a" and "b" with "; " give "a; b".
std::string Joined(const std::vector<std::string>& items, const char* separator) {
    std::string out;
    for (const std::string& s : items)
        out += (out.empty() ? "" : separator) + s;
    return out;
}

// Rounds to the given number of decimals: 12.34 with 1 gives "12.3". snprintf cuts a text longer
// than 31 characters instead of writing past the buffer.
std::string Fixed(double v, int decimals) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, v);
    return buffer;
}

// The closest approach as a part of the path (1: no enemy left its start).
double Margin(const Attempt& a) {
    // A loss gives 0, and so does a win in which no enemy was measured: closest is still -1 then,
    // and pathLength is 0, which must not be divided by. A win with closest 12 on a path of 48
    // gives 0.25.
    return a.won && a.pathLength > 0 && a.closest >= 0 ? a.closest / a.pathLength : 0;
}

std::string Csv(const CampaignResult& r) {
    std::ostringstream out;
    // The column names must stay in the order in which the loop writes the values. Unknown values
    // go out as stored, so -1 in closest or gold_after means not seen.
    out << "step,level,attempt,replay,won,game_time_s,closest,path_length,margin,gold_before,fee,gold_after,"
           "purchases\n";
    int step = 0;
    for (const Attempt& a : r.attempts)
        out << ++step << ',' << a.level << ',' << a.attempt << ',' << (a.replay ? 1 : 0) << ','
            << (a.won ? 1 : 0) << ',' << Fixed(a.gameTime, 1) << ',' << Fixed(a.closest, 2) << ','
            << Fixed(a.pathLength, 2) << ',' << Fixed(Margin(a), 3) << ',' << a.goldBefore << ',' << a.fee
            << ',' << a.goldAfter << ",\"" << Joined(a.purchases, "; ") << "\"\n";
    return out.str();
}

nlohmann::json Json(const CampaignResult& r) {
    // Made an array from the start, so that a run without attempts writes [] and not null.
    nlohmann::json attempts = nlohmann::json::array();
    for (const Attempt& a : r.attempts)
        attempts.push_back({{"level", a.level},
                            {"attempt", a.attempt},
                            {"replay", a.replay},
                            {"won", a.won},
                            {"gameTime", a.gameTime},
                            {"closest", a.closest},
                            {"pathLength", a.pathLength},
                            {"margin", Margin(a)},
                            {"goldBefore", a.goldBefore},
                            {"fee", a.fee},
                            {"goldAfter", a.goldAfter},
                            {"purchases", a.purchases}});
    return {{"reachedEnding", r.reachedEnding},
            {"tutorialPlayed", r.tutorialPlayed},
            {"lastLevelWon", r.lastLevelWon},
            {"stoppedBecause", r.stoppedBecause},
            {"frames", r.frames},
            {"gameSeconds", r.gameSeconds},
            {"realSeconds", r.realSeconds},
            {"attempts", attempts}};
}

} // namespace

std::string CampaignTable(const CampaignResult& r) {
    std::ostringstream out;
    out << "| level | attempt | result | game time (s) | closest to the portal | margin | gold before | fee "
           "| gold after | purchases before it |\n";
    out << "| --- | --- | --- | --- | --- | --- | --- | --- | --- | --- |\n";
    // Unlike in the CSV, an unseen goldAfter shows as a dash, and the margin is a whole
    // percentage: 0.256 becomes 26%.
    for (const Attempt& a : r.attempts)
        out << "| " << a.level << " | " << (a.replay ? "replay " : "") << a.attempt << " | "
            << (a.won ? "won" : "lost") << " | " << Fixed(a.gameTime, 1) << " | " << Fixed(a.closest, 1)
            << " | " << Fixed(100 * Margin(a), 0) << "% | " << a.goldBefore << " | " << a.fee << " | "
            << (a.goldAfter < 0 ? std::string("-") : std::to_string(a.goldAfter)) << " | "
            << (a.purchases.empty() ? "-" : Joined(a.purchases, ", ")) << " |\n";
    // The blank line ends the Markdown table, so that the summary becomes a paragraph below it.
    out << "\n"
        << (r.reachedEnding ? "The ending was reached" : "Stopped: " + r.stoppedBecause) << " after "
        << Fixed(r.gameSeconds / 60, 1) << " min of game time (" << Fixed(r.realSeconds, 1)
        << " s of real time; " << (r.tutorialPlayed ? "tutorial played" : "no tutorial in this build")
        << ").\n";
    return out.str();
}

bool WriteCampaignReport(const CampaignResult& result, const std::string& folder, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // The comma operator stores the message first, then false is returned. A folder that already
    // exists is no error.
    if (ec) return error = "cannot make " + folder + ": " + ec.message(), false;
    const std::filesystem::path dir(folder);
    // The && chain stops at the first file that fails: later ones are not tried, and those already
    // written stay in the folder.
    return rg::WriteFileAtomic(dir / "campaign.json", Json(result).dump(2) + "\n", &error) &&
           rg::WriteFileAtomic(dir / "campaign.csv", Csv(result), &error) &&
           rg::WriteFileAtomic(dir / "campaign.md", "# Campaign\n\n" + CampaignTable(result), &error);
}

} // namespace autoplay
