#pragma once

namespace rg::web {

class BrowserGame;

// The game that the page's exported functions (riftguard_*) act on.
void SetPageGame(BrowserGame* game);

} // namespace rg::web
