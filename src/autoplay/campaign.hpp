#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "autoplay/bot.hpp"
#include "autoplay/errand.hpp"
#include "autoplay/hands.hpp"
#include "autoplay/screen.hpp"
#include "autoplay/shop_policy.hpp"

namespace rg {
class Runtime;
}

namespace autoplay {

// One try at a level, as the campaign saw it.
struct Attempt {
    int level = 0;
    int attempt = 0;     // 1, 2, ... for this level, replays counted apart
    bool replay = false; // played again for gold after it was won
    bool won = false;
    double gameTime = 0;                // seconds of game time from the level's start to its end screen
    float closest = -1;                 // the least path length any enemy had left to the portal, world units
    float pathLength = 0;               // the longest path length seen, world units (the margin's scale)
    int goldBefore = 0;                 // in the menu, before the fee
    int fee = 0;                        // the entry fee paid
    int goldAfter = -1;                 // in the menu, back from the level; -1: not seen (the ending)
    std::vector<std::string> purchases; // the shop visit before this attempt
};

struct CampaignResult {
    std::vector<Attempt> attempts;
    bool tutorialPlayed = false;
    bool reachedEnding = false;
    int lastLevelWon = 0;
    std::string stoppedBecause; // empty when the ending was reached
    uint64_t frames = 0;
    double gameSeconds = 0;
    double realSeconds = 0;
};

// The whole game from a new save slot, played with touches only: the slot screen and a
// name, the intro, the tutorial when the build has it, then level 1 to the last level in
// order, visiting the shop before every level (ShopVisit's policy) and replaying the
// highest affordable level won for gold when the next fee is out of reach. It ends at the
// ending scene, at the first level this build does not have, or when a level is lost too
// often.
class Campaign {
public:
    struct Options {
        std::string name = "Bot";                  // typed into the new slot's name field
        int lastLevel = 10;                        // the level whose first win ends the story
        int attemptsPerLevel = 4;                  // losses of one level after which the campaign gives up
        double levelTimeLimit = 1200;              // game seconds after which an attempt counts as stuck
        uint64_t frameLimit = 60ull * 60 * 60 * 4; // four hours of game time
    };

    Campaign(rg::Runtime& runtime, Options options);
    ~Campaign();

    // Called around each frame (screenshots, progress lines).
    struct Hooks {
        std::function<void(uint64_t frame)> before, after;
    };
    // Loads the start scene and plays to the end.
    CampaignResult Run(const Hooks& hooks = {});

    // What the campaign does now, for progress lines ("Level - 3, attempt 2").
    const std::string& Doing() const { return doing_; }
    // Game seconds since the level being played started; negative outside a level.
    double LevelTime() const;

private:
    void Think();
    void ThinkInLevel();
    void ThinkInMenu();
    void StartLevelRecord();
    void EndLevelRecord(bool won);
    void WatchLevel();
    bool LevelExists(int level) const;
    Errand PlayLevel(int level, bool replay);
    int FeeOf(int level) const;
    int ReplayGain(int level) const;
    int BestReplay(int highest) const;

    rg::Runtime& runtime_;
    Options options_;
    Bot bot_;
    Hands hands_;
    ScreenReader reader_;
    Screen screen_;
    Loadout loadout_;
    CampaignResult result_;
    std::unique_ptr<Errand> errand_;
    std::string doing_;

    bool slotChosen_ = false;
    bool shopped_ = false;           // the shop was visited since the last level
    bool awaitingGoldAfter_ = false; // back from a level: read the gold in the menu
    int chosenLevel_ = 0;            // what the last level errand started
    bool chosenReplay_ = false;
    int chosenGold_ = 0, chosenFee_ = 0;
    std::vector<int> fees_;          // entry fees read in the level list, by level (0: unknown)
    std::optional<Attempt> current_; // the attempt being played
    double levelStart_ = 0;
    bool inLevel_ = false;
    bool starting_ = false;      // a level was started from the list and is loading
    bool replayNext_ = false;    // the warning of a new level was heeded: replay for gold first
    int putOff_ = 0;             // times in a row the next level was put off
    bool replayWeighed_ = false; // the level errand has weighed the replays it can pay for
    uint64_t startingSince_ = 0;
};

// Writes campaign.json, campaign.csv (one line per attempt, for plots) and campaign.md (the
// table) into `folder`; false with `error` set when a file cannot be written.
bool WriteCampaignReport(const CampaignResult& result, const std::string& folder, std::string& error);
// The table of the report, in Markdown.
std::string CampaignTable(const CampaignResult& result);

} // namespace autoplay
