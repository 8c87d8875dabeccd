#pragma once
#include <string>

#include "runtime/component.hpp"

namespace game {

class Weapon;

// Base of the components that fire one kind of weapon; the weapon manager keeps the one
// that matches the weapon in hand enabled.
class WeaponController : public rg::Component {
public:
    Weapon* weapon = nullptr; // the weapon being fired
    float counter = 0;        // seconds gathered towards the next shot

    // Fires one bullet of the template with identifier `bulletId` from the muzzle with the
    // damage factor `damageMultiple`, free of charge (the one-off shots of abilities).
    virtual void ShootOnce(const std::string& bulletId, float damageMultiple) = 0;
};

// The flame thrower's controller; it also fires the fireball ability.
class FlameThrowerController : public WeaponController {
public:
    virtual void ShootFireBall(const std::string& bulletId, float damageMultiple) = 0;
};

} // namespace game
