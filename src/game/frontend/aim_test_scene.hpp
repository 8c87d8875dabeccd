#pragma once
#include <vector>

#include "game/frontend/aim_test_flags.hpp"
#include "runtime/component.hpp"

namespace rg {
class Button;
class Image;
class Sprite;
class Text;
} // namespace rg

namespace game {

class LevelManager;
class Spawner;

// The aim training ("Level - AimTest"): endless targets to try both aim modes on. Its
// button names the mode it switches to; switching stores the new mode and reloads the scene.
//
// The training is a level that is never won or lost and costs nothing: the level controller
// does not win when the targets are down, shots take no gold, and when every target released
// so far is down and the spawners have released their whole waves, they release them again.
class AimTestScene final : public rg::Component {
public:
    static bool& TESTING_AIM() { return AimTestFlags::TestingAim(); }

    // --- authored ---
    rg::Text* changeAimText = nullptr;
    rg::Image* changeAimImage = nullptr;
    const rg::Sprite* circle = nullptr;
    const rg::Sprite* touchShoot = nullptr;
    std::vector<Spawner*> spawners;
    rg::Button* changeAimButton = nullptr;
    rg::Button* exitButton = nullptr;

    // Rounds of targets released so far (1 once the training has started).
    int Rounds() const { return rounds_; }

    // The flag goes up before the level's weapon manager comes alive (the scene lists this
    // object before the player), so that it hands out the training weapon.
    void OnCreate() override;
    // The rest waits for the level controller and the weapon manager.
    void Start() override;
    void Update() override;
    // However the training is left (its exit, the pause menu's way to the menu), the next
    // level is no training.
    void OnDestroy() override;
    void ChangeAim();
    void ExitTraining();

private:
    void StartRound(LevelManager& level);

    int rounds_ = 0;
    int roundStart_ = 0; // the level's enemy total when the round began
    int roundSize_ = 0;  // targets the spawners release in one round
};

} // namespace game
