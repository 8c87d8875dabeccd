#pragma once
#include <vector>

#include "game/weapons/rifle_controller.hpp"

namespace game {

class AoeBulletController;

// Fires the area weapon's grenades, one per shot; a tap on the screen explodes the oldest
// grenade still flying.
class AoeController final : public RifleController {
public:
    std::vector<AoeBulletController*> closedBullets; // fired and not yet exploded, oldest first

    void Fire() override;
    void Shoot() override;
    virtual void OpenBullet();
    // A grenade that dies on its own leaves the list.
    virtual void RemoveClosedBullet(AoeBulletController* bullet);
};

} // namespace game
