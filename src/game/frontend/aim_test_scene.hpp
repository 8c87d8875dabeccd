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

class Spawner;

// The aim training ("Level - AimTest"): endless targets to try both aim modes on. Its
// button names the mode it switches to; switching stores the new mode and reloads the scene.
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

    void Start() override;
    void ChangeAim();
    void ExitTraining();
};

} // namespace game
