#pragma once
#include <glm/glm.hpp>

#include "game/powerups/popup_type.hpp"
#include "runtime/record.hpp"

namespace rg {
class AudioClip;
class Sprite;
} // namespace rg

namespace game {

// One kind of power-up: a read-only record in a file of its own ("Popups/slow_time.json",
// kind "Popup"). Boxes carry a pointer to it, the button shows its look, and the manager
// reads its effect values. Nothing changes it while the game runs.
class Popup final : public rg::Record {
public:
    // --- authored ---
    PopupType type = PopupType::AttackRate;          // "popupType" in content ("type" names the record kind)
    const rg::Sprite* icon = nullptr;                // flies out of an opened box to the button
    const rg::Sprite* buttonLook = nullptr;          // the button while the power-up is held or in use
    int timeDisappear = 0;                           // seconds a box waits to be opened; 0: until it is
    int useTime = 0;                                 // seconds the effect lasts
    float health = 1;                                // damage that opens a box
    float attackRate = 1;                            // bullets-per-second factor (AttackRate)
    float enemyTimeSlow = 1;                         // enemy time while in use (TimeSlowsDown)
    float healWalls = 0;                             // health a second given to each wall (HealWalls)
    const rg::AudioClip* effectSound = nullptr;      // loops while a TimeSlowsDown lasts
    const rg::AudioClip* clickButtonSound = nullptr; // the tap on the button; required

    PopupType Type() const { return type; }
    const rg::Sprite* Icon() const { return icon; }
    const rg::Sprite* ButtonLook() const { return buttonLook; }
    int TimeDisappear() const { return timeDisappear; }
    int UseTime() const { return useTime; }
    float Health() const { return health; }
    float AttackRate() const { return attackRate; }
    float EnemyTimeSlow() const { return enemyTimeSlow; }
    float HealWalls() const { return healWalls; }
    const rg::AudioClip* EffectSound() const { return effectSound; }
    const rg::AudioClip* ClickButtonSound() const { return clickButtonSound; }
};

// One box of a level's schedule: which power-up, when (game seconds from the start of the
// level) and where (the box stands 0.5 units above this point).
struct PopupSpawn {
    const Popup* popup = nullptr;
    float absoluteTime = 0;
    glm::vec3 position{0, 0, 0};
};

} // namespace game
