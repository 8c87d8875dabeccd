#pragma once
#include <string>
#include <vector>

#include "game/enemies/bullet_effect.hpp"
#include "game/weapons/item.hpp"
#include "game/weapons/projectile_level.hpp"

namespace rg {
class Template;
}

namespace game {

class BulletController;

// One bullet level of a bullet type.
struct ProjectileStats {
    int cost = 0;         // gold paid per bullet fired
    int shootThrough = 0; // targets one bullet may hit (1: no piercing)
    float damage = 0;     // damage of one hit; for healers the heal per second
    float freezeTime = 0; // effect seconds passed with each hit
};

// A bullet type a weapon can fire: a bullet template and its stats per level (One to Ten).
class Projectile final : public IItem {
public:
    // --- authored ---
    // The bullet template; its root carries a BulletController.
    const rg::Template* projectile = nullptr;
    std::vector<ProjectileStats> stats;
    // The template's bullet identifier; saved with the weapon and used to find the template
    // again. Taken from the template when it is not authored.
    std::string TemplateID;

    // The stats of the current level: the first entry at level None, the last one past the
    // end; all zero without entries.
    ProjectileStats CurrentStats() const;
    ProjectileLevel Level() const { return level_; }
    void SetLevel(ProjectileLevel level) { level_ = level; }
    const std::string& Descript() const { return descript_; }
    void SetDescript(std::string text) { descript_ = std::move(text); }

    // The template's bullet component; null without a template or component.
    const BulletController* Bullet() const;
    // The effect of the template's bullet; None without one.
    BulletEffect Type() const;

    // Gold cost of one bullet at the current level.
    int Cost() const override { return CurrentStats().cost; }
    // The template's name.
    std::string Name() const override;
    const rg::Sprite* ShopPreview() const override;
    std::string Description() const override { return descript_; }
    bool IsBought() const override { return isBought_; }
    void SetIsBought(bool bought) override { isBought_ = bought; }

private:
    ProjectileLevel level_ = ProjectileLevel::One;
    bool isBought_ = false;
    std::string descript_;
};

} // namespace game
