/*
 * Runs a growing, fading area that applies a ball's effect to whatever enters it and takes the
 * effect back at its end. SetWeapon resets the pooled object and starts the fade-in, FixedUpdate
 * grows it and starts the fade-out, and each entering collider gets its own delayed routine.
 * EndAfter times End, which releases the listed targets and then despawns the area. The ball is
 * kept by pointer, and its weapon and effect are read again later.
 */
#include "game/bullets/freeze_area_effect.hpp"

#include <cmath>

#include "game/bullets/effectball_bullet_controller.hpp"
#include "game/enemies/hitable.hpp"
#include "game/enemies/vector_equality.hpp"
#include "game/weapons/weapon.hpp"
#include "runtime/field_traits.hpp"
#include "runtime/physics/circle_collider_2d.hpp"
#include "runtime/pool.hpp"
#include "runtime/render/sprite_renderer.hpp"
#include "runtime/runtime.hpp"

namespace game {

RG_REGISTER_TYPE(FreezeAreaEffect, "FreezeAreaEffect") {
    type.Field("startSize", &FreezeAreaEffect::startSize)
        .Field("expandSpeed", &FreezeAreaEffect::expandSpeed)
        .Field("endFadePrecentage", &FreezeAreaEffect::endFadePrecentage)
        .Field("fadeSpeed", &FreezeAreaEffect::fadeSpeed)
        .State("range", &FreezeAreaEffect::range)
        .State("effectTime", &FreezeAreaEffect::effectTime)
        .State("damage", &FreezeAreaEffect::damage)
        .State("startedFadingOut", &FreezeAreaEffect::startedFadingOut);
}

void FreezeAreaEffect::SetWeapon(EffectballBulletController* ball) {
    // The authored opacity is read only on first use: later the sprite holds whatever the last
    // fade left, and reading that would lose the real target of the fade-in.
    if (!initialized_) {
        initialized_ = true;
        spriteRenderer = Object().GetComponent<rg::SpriteRenderer>();
        collider2d = Object().GetComponent<rg::CircleCollider2D>();
        if (spriteRenderer) startAlpha = spriteRenderer->GetColor().a;
        if (!collider2d)
            GetRuntime().Log().Error(Object().Name() + ": a freeze area needs a CircleCollider2D.");
    }
    effectball = ball;
    effected.clear();
    range = ball ? ball->range : 0;
    effectTime = ball ? ball->effectTime : 0;
    damage = ball ? ball->damage : 0;
    GetTransform().SetLocalScale(glm::vec3(startSize));
    SetOpacity(0);
    // The collider stays off until the next FixedUpdate turns it on, by which time the scale and
    // the ball's numbers are set.
    if (collider2d) collider2d->SetEnabled(false);
    startedFadingOut = false;
    StartRoutine(Fade(startAlpha));
}

void FreezeAreaEffect::FixedUpdate() {
    if (collider2d) collider2d->SetEnabled(true);
    const glm::vec3 target(range);
    const float step = expandSpeed * GetRuntime().GetClock().FixedDeltaTime();
    // The step is a length of the whole scale vector: 20 per second at 0.02 s is 0.4, or about
    // 0.23 on each axis.
    const glm::vec3 scale = MoveTowards(GetTransform().LocalScale(), target, step);
    GetTransform().SetLocalScale(scale);
    const float full = glm::length(target);
    // For a uniform scale the ratio of lengths equals the ratio per axis: with range 10 and 80
    // percent the fade-out starts once the scale passes 8. The test for `full` avoids dividing by
    // zero when there is no range, and the flag keeps later steps from starting more fades.
    if (full > 0 && glm::length(scale) / full > endFadePrecentage / 100 && !startedFadingOut) {
        startedFadingOut = true;
        StartRoutine(Fade(0));
    }
}

// The fade-in goes on when the fade-out starts: while both run they cancel frame by frame.
rg::Routine FreezeAreaEffect::Fade(float target) {
    while (Opacity() != target) {
        const float step = fadeSpeed * GetRuntime().GetClock().DeltaTime();
        const float now = Opacity();
        // The last step lands exactly on the target; without that the opacity would swing around
        // it and the loop's exact comparison might never end.
        SetOpacity(std::abs(target - now) <= step ? target : now + (target > now ? step : -step));
        co_await rg::EndOfFrame();
    }
}

void FreezeAreaEffect::OnTriggerEnter(rg::Collider& other) {
    StartRoutine(DelayedEffect(&other, GetRuntime().GetRandom().Range(0.2f, 1.0f)));
}

rg::Routine FreezeAreaEffect::DelayedEffect(rg::Collider* other, float delay) {
    co_await rg::WaitSeconds(delay);
    Weapon* weapon = effectball ? effectball->weaponFiredFrom : nullptr;
    // Bit n of the mask stands for layer n, so layer 9 passes when bit 9 is set; masking with 31
    // keeps the shift within 32 bits. The weapon is looked up after the wait, not at contact.
    if (!weapon || !((weapon->AllowedToHit() >> (uint32_t(other->Object().Layer()) & 31u)) & 1u)) co_return;
    IHitable* target = other->Object().GetComponentInParent<IHitable>();
    if (!target) co_return;
    effected.push_back(target);
    target->Damage(damage, effectball->Effect(), effectTime);
}

void FreezeAreaEffect::EndAfter(float seconds) {
    StartRoutine(EndLater(seconds));
}

rg::Routine FreezeAreaEffect::EndLater(float seconds) {
    co_await rg::WaitSeconds(seconds);
    End();
}

void FreezeAreaEffect::End() {
    const BulletEffect gone = effectball ? effectball->Effect() : BulletEffect::None;
    while (!effected.empty()) {
        IHitable* target = effected.back();
        // Each entry leaves the list before its target is called, so the loop doesn't depend on an
        // iterator staying valid during that call.
        effected.pop_back();
        target->UnApplyEffect(gone);
    }
    GetRuntime().GetPool().Despawn(&Object());
}

void FreezeAreaEffect::OnDisable() {
    // Stops waiting hits and fades, so none of them carries over into the next use of this pooled
    // object. The targets are dropped without being called.
    StopAllRoutines();
    effected.clear();
}

float FreezeAreaEffect::Opacity() const {
    return spriteRenderer ? spriteRenderer->GetColor().a : 0.0f;
}

void FreezeAreaEffect::SetOpacity(float alpha) {
    if (!spriteRenderer) return;
    rg::Color c = spriteRenderer->GetColor();
    c.a = alpha;
    spriteRenderer->SetColor(c);
}

} // namespace game
