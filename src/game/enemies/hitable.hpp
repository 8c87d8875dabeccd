#pragma once
#include "game/enemies/bullet_effect.hpp"

namespace game {

// Everything a bullet can hurt. Implemented next to rg::Component by enemies, walls,
// power-up boxes and tutorial targets; found with GetComponentInParent<IHitable>().
class IHitable {
public:
    virtual ~IHitable() = default;
    // `amount` is passed through as it is (0 and negative included); `effect` lasts
    // `effectTime` game seconds.
    virtual void Damage(float amount, BulletEffect effect, float effectTime) = 0;
    virtual void UnApplyEffect(BulletEffect be) = 0;
};

// Marks things that take status effects. Nothing queries it.
class IEffectable {
public:
    virtual ~IEffectable() = default;
};

} // namespace game
