#pragma once
#include <cstdint>

#include "game/bullets/arrow_controller.hpp"

namespace game {

// The healer's dart: an arrow that heals the wall it touches (a box test where it stands)
// and never damages anything.
class HealerBulletController final : public ArrowController {
public:
    float currentHealPerSecond = 0;
    float currentHealTimer = 0;
    uint32_t layerMask = 0; // what it may heal

    void SetHealBullet(float healPerSecond, float healTimer, uint32_t layer);
    bool DidHit() override;
};

} // namespace game
