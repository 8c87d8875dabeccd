// The game in a browser: riftguard.js on the page web/index.html. The page turns its
// address's query into the arguments (see web_options.hpp), mounts the saves' IndexedDB
// folder before main runs, and calls the exported riftguard_* functions (page_api.cpp).
#include <cstdio>
#include <string>
#include <vector>

#include <emscripten.h>

#include "web/browser_game.hpp"
#include "web/page_api.hpp"

namespace {

void AnimationFrame(void* game) {
    static_cast<rg::web::BrowserGame*>(game)->AnimationFrame(emscripten_get_now());
}

EM_JS(void, TellPageFailure, (const char* text), {
    if (Module.onGameFailed) Module.onGameFailed(UTF8ToString(text));
});

void ShowFailure(const std::string& text) {
    std::fprintf(stderr, "riftguard: %s\n", text.c_str());
    TellPageFailure(text.c_str());
}

} // namespace

int main(int argc, char** argv) {
    rg::web::WebOptions options;
    std::string error;
    if (!rg::web::ParseWebOptions(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        ShowFailure(error);
        return 64;
    }
    // The game lives for as long as the page: main returns to the browser right away, and
    // the browser calls the frames from then on.
    auto* game = new rg::web::BrowserGame(options);
    if (!game->Start(error)) {
        ShowFailure(error);
        return 2;
    }
    rg::web::SetPageGame(game);
    emscripten_set_main_loop_arg(AnimationFrame, game, 0, false);
    return 0;
}
