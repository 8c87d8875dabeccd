// The campaign run: sections
//   the frame loop          Run, Think
//   in a level              the bot plays; the end screens are read and left
//   on the menus            the slot screen, the intro, the shop visit, starting a level
//   the level errand        the level list: the level, its fee, the replay for gold
#include "autoplay/campaign.hpp"

#include <algorithm>
#include <chrono>
#include <limits>

#include "game/level/level_manager.hpp"
#include "runtime/runtime.hpp"
#include "runtime/scene_index.hpp"

namespace autoplay {

namespace {

using Result = Errand::Result;

constexpr float kOnPath = 1.0f;          // world units from the drawn path that count as on it
constexpr uint64_t kFramesToStart = 900; // from the level list's Play to the level, at most
constexpr int kPutOffs = 3;              // new levels put off in a row for a replay, at most
constexpr size_t kReplaysLost = 4;       // replays lost in a row that end the campaign
constexpr size_t kReplaysInARow = 12;    // replays in a row that end it (the gold does not grow)
constexpr const char* kWon = "Victory!";
constexpr const char* kLost = "The portal fell";

std::string LevelScene(int level) {
    return "Level - " + std::to_string(level);
}

} // namespace

Campaign::Campaign(rg::Runtime& runtime, Options options) : runtime_(runtime), options_(std::move(options)) {
    fees_.assign(size_t(options_.lastLevel) + 1, -1);
}

Campaign::~Campaign() = default;

// ---- the frame loop

double Campaign::LevelTime() const {
    return inLevel_ ? runtime_.GetClock().Time() - levelStart_ : -1;
}

CampaignResult Campaign::Run(const Hooks& hooks) {
    const auto began = std::chrono::steady_clock::now();
    result_ = {};
    if (!runtime_.LoadSceneNow("Start")) {
        result_.stoppedBecause = "the start scene did not load";
        return result_;
    }
    for (uint64_t frame = 1; frame <= options_.frameLimit; ++frame) {
        hands_.Feed(runtime_.GetInput());
        if (game::LevelManager::Instance() && !inLevel_) StartLevelRecord();
        if (!game::LevelManager::Instance() && inLevel_) {
            // Left the level without an end screen: the tutorial's own way out, or the first
            // win of the last level, which opens the ending at once.
            // The attempt stays open until the scene that follows says how it ended.
            inLevel_ = false;
        }
        if (inLevel_)
            WatchLevel();
        else if (!hands_.Busy() && frame % kFramesBetweenLooks == 0)
            Think();
        if (hooks.before) hooks.before(frame);
        runtime_.Frame(1.0 / 60.0);
        result_.frames = frame;
        if (hooks.after) hooks.after(frame);
        if (runtime_.FindScene("EndingScene")) {
            if (current_) EndLevelRecord(true);
            result_.reachedEnding = true;
            break;
        }
        if (!result_.stoppedBecause.empty() || runtime_.QuitRequested()) break;
    }
    if (!result_.reachedEnding && result_.stoppedBecause.empty())
        result_.stoppedBecause = "the frame limit was reached";
    result_.gameSeconds = double(result_.frames) / 60.0;
    result_.realSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    return result_;
}

void Campaign::Think() {
    reader_.Read(runtime_, screen_);
    ThinkInMenu();
}

// ---- in a level

void Campaign::StartLevelRecord() {
    inLevel_ = true;
    starting_ = false;
    bot_ = Bot(loadout_.Equipped());
    levelStart_ = runtime_.GetClock().Time();
    if (runtime_.FindScene("Level - Tutorial")) {
        doing_ = "the tutorial";
        result_.tutorialPlayed = true;
        return;
    }
    Attempt a;
    a.level = chosenLevel_;
    a.replay = chosenReplay_;
    a.goldBefore = chosenGold_;
    a.fee = chosenFee_;
    a.purchases = loadout_.purchases;
    a.attempt = 1;
    for (const Attempt& earlier : result_.attempts)
        if (earlier.level == a.level && earlier.replay == a.replay) ++a.attempt;
    current_ = a;
    doing_ = LevelScene(a.level) + (a.replay ? ", replay " : ", attempt ") + std::to_string(a.attempt);
    shopped_ = false;
}

void Campaign::WatchLevel() {
    if (!current_) {
        // The tutorial: the bot follows its hints and taps its panels, paused or not.
        bot_.Step(runtime_);
        return;
    }
    game::LevelManager* level = game::LevelManager::Instance();
    if (!level->IsPaused()) {
        bot_.Step(runtime_);
        current_->gameTime = runtime_.GetClock().Time() - levelStart_;
        for (const Enemy& e : bot_.LastView().enemies) {
            // An enemy off the path (coming out of a rift, in a jump), or on a way that goes
            // on through a window, has no length left that can be told.
            if (e.offPath > kOnPath || !e.reachesPortal) continue;
            if (current_->closest < 0 || e.toPortal < current_->closest) current_->closest = e.toPortal;
            current_->pathLength = std::max(current_->pathLength, e.toPortal);
        }
        if (runtime_.GetClock().Time() - levelStart_ > options_.levelTimeLimit)
            result_.stoppedBecause =
                doing_ + ": no end after " + std::to_string(int(options_.levelTimeLimit)) + " s of game time";
        return;
    }
    bot_.Release(runtime_);
    if (hands_.Busy() || runtime_.GetClock().FrameCount() % kFramesBetweenLooks) return;
    reader_.Read(runtime_, screen_);
    const bool won = screen_.Shows(kWon), lost = screen_.Shows(kLost);
    if (!won && !lost) {
        if (const Control* resume = screen_.Find("Resume")) hands_.Tap(resume->at);
        return;
    }
    const Control* menu = screen_.Find("Menu");
    if (!menu) return;
    EndLevelRecord(won);
    hands_.Tap(menu->at);
    hands_.Wait(10);
}

void Campaign::EndLevelRecord(bool won) {
    current_->won = won;
    if (!won) current_->closest = 0;
    if (won && !current_->replay) result_.lastLevelWon = std::max(result_.lastLevelWon, current_->level);
    result_.attempts.push_back(*current_);
    current_.reset();
    awaitingGoldAfter_ = true;
}

// ---- on the menus

void Campaign::ThinkInMenu() {
    if (const Control* close = screen_.Find("X", "")) { // an alert card over the menu
        if (close->name == "Cancel") {
            hands_.Tap(close->at);
            return;
        }
    }
    if (starting_) {
        // The level is loading; the menu may still show for a few frames, or the warning
        // that the gold is below what the level recommends. A new level is put off for a
        // replay then (a few in a row at most); a replay is played anyway.
        if (const Control* anyway = screen_.Find("Play anyway")) {
            const Control* cancel = screen_.Find("Cancel");
            if (!chosenReplay_ && result_.lastLevelWon >= 1 && putOff_ < kPutOffs && cancel) {
                ++putOff_;
                starting_ = false;
                replayNext_ = true;
                hands_.Tap(cancel->at);
            } else {
                hands_.Tap(anyway->at);
            }
            return;
        }
        if (runtime_.GetClock().FrameCount() - startingSince_ < kFramesToStart) return;
        starting_ = false;
        runtime_.Log().Warning("campaign: the level chosen did not start");
    }
    if (errand_) {
        const Errand::State state = errand_->Step(screen_, hands_);
        if (state == Errand::State::Running) return;
        if (state == Errand::State::Failed) {
            const std::string failure = errand_->Name() + ": " + errand_->Failure();
            errand_.reset();
            if (failure.find("no affordable level") != std::string::npos)
                result_.stoppedBecause = failure;
            else
                runtime_.Log().Warning("campaign: " + failure);
            return;
        }
        errand_.reset();
        return;
    }
    // The intro and the tutorial's way out.
    if (const Control* skip = screen_.Find("Skip")) {
        hands_.Tap(skip->at);
        return;
    }
    if (const Control* back = screen_.Find("Back to the menu")) {
        hands_.Tap(back->at);
        return;
    }
    // The slot screen: the first new slot, and a name for it.
    if (const Control* field = screen_.Find("Type a name...")) {
        hands_.Tap(field->at);
        hands_.Wait(2);
        hands_.Type(options_.name);
        hands_.Wait(2);
        if (const Control* start = screen_.Find("Start")) hands_.Tap(start->at);
        return;
    }
    if (!slotChosen_) {
        if (const Control* slot = screen_.Find("New Game")) {
            slotChosen_ = true;
            hands_.Tap(slot->at);
        }
        return;
    }
    // The play buttons of the slot.
    if (!screen_.Find("Shop") || !screen_.Find("Play")) {
        if (const Control* back = screen_.Find("Back")) hands_.Tap(back->at);
        return;
    }
    if (awaitingGoldAfter_) {
        awaitingGoldAfter_ = false;
        if (const ScreenText* gold = screen_.TextNamed("GoldText"))
            if (!result_.attempts.empty()) result_.attempts.back().goldAfter = LeadingNumber(gold->text);
    }
    if (!shopped_) {
        shopped_ = true;
        doing_ = "shopping";
        errand_ = std::make_unique<Errand>(ShopVisit(loadout_));
        return;
    }
    const int next = result_.lastLevelWon + 1;
    if (next > options_.lastLevel) {
        result_.stoppedBecause = "every level was won but the ending did not start";
        return;
    }
    if (!LevelExists(next)) {
        result_.stoppedBecause = LevelScene(next) + " is not in this build";
        return;
    }
    int losses = 0;
    for (const Attempt& a : result_.attempts)
        if (a.level == next && !a.replay && !a.won) ++losses;
    if (losses >= options_.attemptsPerLevel) {
        result_.stoppedBecause = LevelScene(next) + " was lost " + std::to_string(losses) + " times";
        return;
    }
    size_t replaysLost = 0, replays = 0;
    for (auto a = result_.attempts.rbegin(); a != result_.attempts.rend() && a->replay && !a->won; ++a)
        ++replaysLost;
    for (auto a = result_.attempts.rbegin(); a != result_.attempts.rend() && a->replay; ++a)
        ++replays;
    if (replaysLost >= kReplaysLost) {
        result_.stoppedBecause =
            "the gold ran out: " + std::to_string(replaysLost) + " replays lost in a row";
        return;
    }
    if (replays >= kReplaysInARow) {
        result_.stoppedBecause = "the gold does not grow: " + std::to_string(replays) + " replays in a row";
        return;
    }
    doing_ = "choosing " + LevelScene(next);
    errand_ = std::make_unique<Errand>(PlayLevel(next, replayNext_));
    replayNext_ = false;
}

bool Campaign::LevelExists(int level) const {
    return !runtime_.GetSceneIndex().Resolve(LevelScene(level)).empty();
}

// The gold a replay of `level` brought the last time (back in the menu, less the gold before
// the fee); none yet: a large number, so that an untried level is tried.
int Campaign::ReplayGain(int level) const {
    for (auto a = result_.attempts.rbegin(); a != result_.attempts.rend(); ++a)
        if (a->level == level && a->replay) return a->goldAfter - a->goldBefore;
    return std::numeric_limits<int>::max();
}

// Of the won levels up to `highest` (the highest one the gold pays for), the best replay.
int Campaign::BestReplay(int highest) const {
    int best = highest;
    for (int l = highest - 1; l >= 1; --l)
        if (ReplayGain(l) > ReplayGain(best)) best = l;
    return best;
}

int Campaign::FeeOf(int level) const {
    return level >= 1 && level < int(fees_.size()) ? fees_[size_t(level)] : -1;
}

// ---- the level errand

// Opens the level list, selects `level` and reads its fee; when the gold does not pay it (or
// `replay`), replays a level won before for its gold: the highest whose fee is at most half
// the gold, so that the other half pays the bullets.
Errand Campaign::PlayLevel(int level, bool replay) {
    Errand e("play " + LevelScene(level));
    e.Then("open the level list", [this](const Screen& s, Hands& h, Errand&) {
        if (s.TextNamed("LevelText")) return Result::Done;
        // The very first press of Play stores the default options only: press again.
        if (const Control* play = s.Find("Play")) {
            h.Tap(play->at);
            h.Wait(20);
        }
        return Result::Wait;
    });
    auto choose = std::make_shared<int>(replay ? result_.lastLevelWon : level);
    replayWeighed_ = false;
    auto select = [this, choose, level](const Screen& s, Hands& h, Errand& self) -> Result {
        const int want = *choose;
        const ScreenText* title = s.TextNamed("LevelText");
        const ScreenText* fee = s.TextNamed("EntryText");
        if (!title || !fee) return Result::Wait;
        if (title->text != "Level " + std::to_string(want)) {
            const Control* button = s.Find(std::to_string(want));
            if (!button || button->name != "LevelButton") return Result::Wait;
            h.Tap(button->at);
            return Result::Wait;
        }
        const int price = LeadingNumber(fee->text);
        fees_[size_t(want)] = price;
        const ScreenText* goldText = s.TextNamed("GoldText");
        const int gold = goldText ? LeadingNumber(goldText->text) : 0;
        const bool isReplay = want != level;
        if (isReplay ? price > gold / 2 && want > 1 : price > gold) {
            *choose = isReplay ? want - 1 : result_.lastLevelWon;
            if (*choose >= 1) return Result::Wait;
            self.Because("no affordable level (" + std::to_string(gold) + " gold)");
            return Result::Fail;
        }
        // Of the replays it can pay for, the one that paid best so far (a level it has not
        // replayed yet counts as paying), highest first.
        if (isReplay && !replayWeighed_) {
            replayWeighed_ = true;
            const int best = BestReplay(want);
            if (best != want) {
                *choose = best;
                return Result::Wait;
            }
        }
        if (price > gold) {
            self.Because("no affordable level (" + std::to_string(gold) + " gold)");
            return Result::Fail;
        }
        chosenLevel_ = want;
        chosenReplay_ = isReplay;
        if (!isReplay) putOff_ = 0;
        chosenGold_ = gold;
        chosenFee_ = price;
        const Control* play = s.Find("Play");
        if (!play) return Result::Wait;
        h.Tap(play->at);
        starting_ = true;
        startingSince_ = runtime_.GetClock().FrameCount();
        return Result::Done;
    };
    e.Then("select the level", select, 120);
    return e;
}

} // namespace autoplay
