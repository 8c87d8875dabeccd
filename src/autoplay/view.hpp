#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "runtime/ui/ui_tree.hpp"

namespace rg {
class Runtime;
}

namespace autoplay {

// One enemy as a player sees it: where it is on the screen and in the field, how it moves,
// and how far it still has to walk along the drawn path to the portal.
struct Enemy {
    uint64_t id = 0;
    glm::vec2 world{0, 0};
    glm::vec2 screen{0, 0};
    glm::vec2 velocity{0, 0}; // world units per second, from the last frames
    float toPortal = 0;       // path length left, world units
};

// A teleport spot: where it is and whether the character stands on it.
struct Spot {
    glm::vec2 world{0, 0};
    glm::vec2 screen{0, 0};
    bool occupied = false;
};

// A power-up box standing in the field, not yet shot open.
struct Box {
    glm::vec2 world{0, 0}; // the middle of the crate
    glm::vec2 screen{0, 0};
    float timeLeft = 1; // its time bar, 1 when full
};

// The power-up button as it looks: where it is, whether it shows a power-up (a look other
// than the empty button's: one held, or in use) and whether one is in use (seconds counting).
struct PowerUpButton {
    bool shown = false;
    glm::vec2 screen{0, 0}; // its middle
    bool holding = false;
    bool inUse = false;
};

// What the bot knows of the level this frame: only what a player can see on the screen
// (the enemies, the path they walk, the teleport spots, the character, the gold display,
// the power-up boxes and button, the UI) and where the screen shows the field (the camera's projection).
struct View {
    bool inLevel = false;
    bool paused = false; // a paused level shows a menu or its end screen
    glm::ivec2 screenSize{0, 0};
    glm::vec2 playerWorld{0, 0};
    int gold = 0;
    std::vector<Enemy> enemies; // alive and on the screen
    std::vector<Spot> spots;
    std::vector<Box> boxes; // on the screen
    PowerUpButton powerUp;

    glm::vec2 ToScreen(glm::vec2 world) const;
    bool OnScreen(glm::vec2 screen, float margin = 0) const;

    glm::mat4 worldToScreen{1};
};

// Builds the view frame after frame; it keeps the last positions to see how enemies move.
class Observer {
public:
    void Look(rg::Runtime& runtime, View& view);
    // Whether a press at a screen point would land on the level's UI (a button, a panel).
    bool OnUi(rg::Runtime& runtime, glm::vec2 screen);

private:
    struct Seen {
        glm::vec2 world{0, 0};
        glm::vec2 velocity{0, 0};
        uint64_t frame = 0;
    };
    void LookAtPowerUps(rg::Runtime& runtime, View& view);

    std::unordered_map<uint64_t, Seen> seen_;
    std::vector<rg::UiHit> hits_;
};

} // namespace autoplay
