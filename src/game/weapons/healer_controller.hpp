#pragma once
#include "game/weapons/rifle_controller.hpp"

namespace game {

class Healer;

// Fires the healer's darts: one per shot, no spread, no deviation; the darts heal the walls
// they touch for the healer's current heal values.
class HealerController final : public RifleController {
public:
    Healer* healer = nullptr;

    void ChangeTo(Weapon* weapon) override;
    void Shoot() override;
};

} // namespace game
