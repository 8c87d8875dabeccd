/*
 * Makes all walls immortal at the moment of firing and then plays a ring that has no further
 * effect on them. SetWeapon finds the renderer, Fire resets size and opacity and starts the
 * fade-in, and FixedUpdate grows the ring, starts the fade-out and finally calls Die. Dying leaves
 * the walls immortal; ending that takes a separate call to Immortal(false).
 */
#include "game/bullets/heal_all_bullet.hpp"

#include <cmath>
#include <vector>

#include "game/battlefield/wall.hpp"
#include "game/enemies/vector_equality.hpp"
#include "runtime/field_traits.hpp"
#include "runtime/render/sprite_renderer.hpp"
#include "runtime/runtime.hpp"

namespace game {

RG_REGISTER_TYPE(HealAllBullet, "HealAllBullet") {
    type.Base<BulletController>()
        .Field("startSize", &HealAllBullet::startSize)
        .Field("expandSpeed", &HealAllBullet::expandSpeed)
        .Field("radius", &HealAllBullet::radius)
        .Field("endFadePrecentage", &HealAllBullet::endFadePrecentage)
        .Field("fadeSpeed", &HealAllBullet::fadeSpeed)
        .State("startedFadingOut", &HealAllBullet::startedFadingOut);
}

void HealAllBullet::Immortal(bool toImmortal) {
    // A static method has no object to ask for its runtime, so it takes the current one and does
    // nothing when there is none.
    rg::Runtime* runtime = rg::Runtime::Current();
    if (!runtime) return;
    std::vector<Wall*> walls;
    runtime->FindObjectsOfType(walls);
    for (Wall* wall : walls)
        wall->SetImmortal(toImmortal, true);
}

void HealAllBullet::SetWeapon(Weapon* weapon) {
    BulletController::SetWeapon(weapon);
    if (initialized_) return;
    initialized_ = true;
    spriteRenderer = Object().GetComponent<rg::SpriteRenderer>();
    // Read once, before Fire first sets the opacity to 0; a later read would take a faded value as
    // the authored one.
    if (spriteRenderer) startAlpha = spriteRenderer->GetColor().a;
}

void HealAllBullet::Fire(glm::vec2) {
    Immortal(true);
    GetTransform().SetLocalScale(glm::vec3(startSize));
    SetOpacity(0);
    startedFadingOut = false;
    StartRoutine(Fade(startAlpha));
}

void HealAllBullet::FixedUpdate() {
    // The base step is not called, so the weapon check has to be made here.
    if (!weaponFiredFrom) return;
    const glm::vec3 full(2 * radius);
    const float step = expandSpeed * GetRuntime().GetClock().FixedDeltaTime();
    const glm::vec3 scale = MoveTowards(GetTransform().LocalScale(), full, step);
    GetTransform().SetLocalScale(scale);
    // With radius 40 the full scale is 80 and the fade-out starts above 64. At speed 20 the rest
    // of the growth takes about 1.4 s, while fading from 1 to 0 at 0.8 per second takes 1.25 s, so
    // the ring is invisible before it dies.
    if (glm::length(scale) / glm::length(full) > endFadePrecentage / 100 && !startedFadingOut) {
        startedFadingOut = true;
        StartRoutine(Fade(0));
    }
    if (VectorsEqual(scale, full)) Die();
}

rg::Routine HealAllBullet::Fade(float target) {
    while (Opacity() != target) {
        const float step = fadeSpeed * GetRuntime().GetClock().DeltaTime();
        const float now = Opacity();
        // Lands exactly on the target when less than one step remains, which the loop's exact
        // comparison needs in order to end.
        SetOpacity(std::abs(target - now) <= step ? target : now + (target > now ? step : -step));
        co_await rg::EndOfFrame();
    }
}

float HealAllBullet::Opacity() const {
    return spriteRenderer ? spriteRenderer->GetColor().a : 0.0f;
}

void HealAllBullet::SetOpacity(float alpha) {
    if (!spriteRenderer) return;
    rg::Color c = spriteRenderer->GetColor();
    c.a = alpha;
    spriteRenderer->SetColor(c);
}

} // namespace game
