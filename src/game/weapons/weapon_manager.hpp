#pragma once
#include <string>

#include "runtime/component.hpp"
#include "runtime/runtime.hpp"

namespace rg {
class Text;
}

namespace game {

class WeaponController;

// The player's weapons during a level, one per level scene. The weapon records reach it for
// the one-off shots of abilities (through the controller of the weapon in hand) and for the
// bullet-name label of the weapon-switch button.
class WeaponManager : public rg::Component {
public:
    // The level's weapon manager; null outside a level.
    static WeaponManager* Instance() { return rg::CurrentInstance<WeaponManager>(); }

    // The enabled controller, the one of the weapon in hand; null before a weapon is taken.
    WeaponController* currentController = nullptr;
    // The label on the weapon-switch button ("BulletName").
    rg::Text* bulletName = nullptr;

    void OnCreate() override { GetRuntime().GetInstances().Set(this); }

    WeaponController* CurrentController() const { return currentController; }
    // The label := "Bullet Name: " + name.
    void SetBulletName(const std::string& name);
    // The label := its text + "\nAbility Name: " + name.
    void SetAbilityName(const std::string& name);
};

} // namespace game
