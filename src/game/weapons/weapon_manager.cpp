#include "game/weapons/weapon_manager.hpp"

#include "runtime/ui/text.hpp"

namespace game {

void WeaponManager::SetBulletName(const std::string& name) {
    if (bulletName) bulletName->SetText("Bullet Name: " + name);
}

void WeaponManager::SetAbilityName(const std::string& name) {
    if (bulletName) bulletName->SetText(bulletName->GetText() + "\nAbility Name: " + name);
}

} // namespace game
