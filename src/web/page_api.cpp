// What the page may ask of the running game: the lifecycle calls (the tab was hidden or
// closed) and read-only looks at it for the browser test and for developers in the
// console (frame count, the fingers the game sees, the state dump of every object).
#include "web/page_api.hpp"

#include <string>

#include <emscripten.h>
#include <nlohmann/json.hpp>

#include "runtime/input.hpp"
#include "runtime/state_dump.hpp"
#include "web/browser_game.hpp"

namespace rg::web {
namespace {

BrowserGame* g_game = nullptr;
// The last text handed to the page; valid until the next call.
std::string g_text;

const char* Hand(const nlohmann::json& value) {
    g_text = value.dump();
    return g_text.c_str();
}

const char* PhaseName(TouchPhase phase) {
    switch (phase) {
    case TouchPhase::Began:
        return "Began";
    case TouchPhase::Moved:
        return "Moved";
    case TouchPhase::Stationary:
        return "Stationary";
    case TouchPhase::Ended:
        return "Ended";
    case TouchPhase::Canceled:
        return "Canceled";
    }
    return "Began";
}

nlohmann::json TouchJson(const Touch& t) {
    return {{"id", t.fingerId}, {"x", t.position.x}, {"y", t.position.y}, {"phase", PhaseName(t.phase)}};
}

} // namespace

void SetPageGame(BrowserGame* game) {
    g_game = game;
}

} // namespace rg::web

using rg::web::g_game;

extern "C" {

// The tab is hidden or being closed: save now, while the page still runs.
EMSCRIPTEN_KEEPALIVE void riftguard_enter_background() {
    if (g_game) g_game->EnterBackground();
}

EMSCRIPTEN_KEEPALIVE double riftguard_frames() {
    return g_game ? double(g_game->FramesPlayed()) : 0;
}

// Lets the frames go on after --stop-at, up to `frame` (0: without end).
EMSCRIPTEN_KEEPALIVE void riftguard_stop_at(double frame) {
    if (g_game) g_game->StopAt(frame > 0 ? uint64_t(frame) : 0);
}

// The touches of the last frame, as the game reads them: finger id, position in screen
// pixels from the lower left, phase; and the screen size.
EMSCRIPTEN_KEEPALIVE const char* riftguard_touches() {
    nlohmann::json out = {{"touches", nlohmann::json::array()}};
    if (!g_game) return rg::web::Hand(out);
    rg::Runtime& runtime = g_game->GetRuntime();
    for (const rg::Touch& t : runtime.GetInput().Touches())
        out["touches"].push_back(rg::web::TouchJson(t));
    out["screen"] = {runtime.ScreenSize().x, runtime.ScreenSize().y};
    return rg::web::Hand(out);
}

// Fingers that began or ended since the last call, with the frame in which the game saw it.
EMSCRIPTEN_KEEPALIVE const char* riftguard_finger_log() {
    nlohmann::json out = nlohmann::json::array();
    if (g_game)
        for (const rg::web::BrowserGame::FingerEvent& e : g_game->TakeFingerLog()) {
            nlohmann::json entry = rg::web::TouchJson(e.touch);
            entry["frame"] = e.frame;
            out.push_back(std::move(entry));
        }
    return rg::web::Hand(out);
}

// Every object of the loaded scenes with its components' fields (the headless runner's dump).
EMSCRIPTEN_KEEPALIVE const char* riftguard_state() {
    return rg::web::Hand(g_game ? rg::DumpState(g_game->GetRuntime()) : nlohmann::json::array());
}
}
