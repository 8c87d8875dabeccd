/*
 * Answers questions about a bullet type from two sources: its own stats list, indexed by level,
 * and the bullet component on the root of its template. Type and ShopPreview both go through
 * Bullet, so a missing template or component turns into None or null there.
 */
#include "game/weapons/projectile.hpp"

#include <algorithm>

#include "game/bullets/bullet_controller.hpp"
#include "runtime/field_traits.hpp"
#include "runtime/template.hpp"

namespace game {

RG_REGISTER_TYPE(ProjectileStats, "ProjectileStats") {
    type.Field("cost", &ProjectileStats::cost)
        .Field("shootThrough", &ProjectileStats::shootThrough)
        .Field("damage", &ProjectileStats::damage)
        .Field("freezeTime", &ProjectileStats::freezeTime);
}

RG_REGISTER_TYPE(Projectile, "Projectile") {
    type.Required("projectile", &Projectile::projectile)
        .Field("stats", &Projectile::stats)
        .Field("TemplateID", &Projectile::TemplateID);
}

ProjectileStats Projectile::CurrentStats() const {
    if (stats.empty()) return ProjectileStats();
    // Tested before the cast below: a negative level as a size_t would be huge and pick the last
    // entry instead of the first.
    if (level_ == ProjectileLevel::None || int(level_) < 0) return stats.front();
    // With three entries, level Two (1) reads entry 1 and level Ten (9) entry 2.
    return stats[std::min(size_t(level_), stats.size() - 1)];
}

const BulletController* Projectile::Bullet() const {
    return projectile ? projectile->Root().GetComponent<BulletController>() : nullptr;
}

BulletEffect Projectile::Type() const {
    const BulletController* bullet = Bullet();
    return bullet ? bullet->Effect() : BulletEffect::None;
}

std::string Projectile::Name() const {
    return projectile ? projectile->Name() : std::string();
}

const rg::Sprite* Projectile::ShopPreview() const {
    const BulletController* bullet = Bullet();
    return bullet ? bullet->ShopPreview() : nullptr;
}

} // namespace game
