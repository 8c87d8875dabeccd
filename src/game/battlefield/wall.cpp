/*
 * Runs a wall's life on top of Destroyable: damage, healing over time, an immortality halo, death
 * with an optional portal, and revival. Start caches the effect children and the halo's authored
 * alpha and scale, which the later routines use as their goals, so it has to run before them. The
 * handle `healing` belongs to the timed heal and `healingEffect` to the halo; starting a new
 * routine of either kind stops the previous one. The immortal flag blocks both Damage and Heal.
 * With an animator, death passes from Die through a delay to OpenPortalAndVanish, which ends in
 * the base class's Die.
 */
#include "game/battlefield/wall.hpp"

#include <algorithm>

#include "game/animation/sprite_animator.hpp"
#include "game/enemies/enemy_sound_controller.hpp"
#include "game/enemies/vector_equality.hpp"
#include "game/level/level_manager.hpp"
#include "game/level/spawner.hpp"
#include "runtime/field_traits.hpp"
#include "runtime/render/animator.hpp"
#include "runtime/render/sprite_renderer.hpp"
#include "runtime/runtime.hpp"

namespace game {

RG_REGISTER_TYPE(Wall, "Wall") {
    type.Base<Destroyable>()
        .Field("portal", &Wall::portal)
        .Field("offset", &Wall::offset)
        .Field("samePositionAsWall", &Wall::samePositionAsWall)
        .Field("flip", &Wall::flip)
        .Field("speedImmortalEffect", &Wall::speedImmortalEffect)
        .State("immortal", &Wall::immortal)
        .RequireChild("HealEffect")
        .RequireChild("ImmortalEffect");
}

void Wall::Start() {
    Destroyable::Start();
    healEffect = Object().FindChild("HealEffect");
    anim = healEffect ? healEffect->GetComponent<rg::Animator>() : nullptr;
    if (healEffect) healEffect->SetActive(false);
    rg::SpriteRenderer* own = animator ? animator->Graphics() : Object().GetComponent<rg::SpriteRenderer>();
    // Kept for Revive, which puts this sprite back.
    startSprite = own ? own->GetSprite() : nullptr;
    rg::SceneObject* halo = Object().FindChild("ImmortalEffect");
    immortalEffectRenderer = halo ? halo->GetComponent<rg::SpriteRenderer>() : nullptr;
    if (immortalEffectRenderer) {
        startAlpha = immortalEffectRenderer->color.a;
        immortalEffectRenderer->SetEnabled(false);
        // The authored scale must be read before the next line shrinks the halo to a tenth of it.
        // Growth starts from that tenth, and the closing effect returns to it.
        targetScale = halo->GetTransform().LocalScale();
        halo->GetTransform().SetLocalScale(0.1f * targetScale);
    }
    if (!healEffect || !immortalEffectRenderer)
        GetRuntime().Log().Error(Object().Name() +
                                 ": a wall needs the children \"HealEffect\" and \"ImmortalEffect\".");
    immortal = false;
    if (portal) portal->SetActive(false);
    // A wall at x = 0 or to the right of it is mirrored, one to the left is not.
    if (flip)
        if (auto* sr = Object().GetComponent<rg::SpriteRenderer>())
            sr->flipX = GetTransform().Position().x >= 0;
}

void Wall::Damage(float damage, BulletEffect effect, float effectTime) {
    // A hit of zero or negative damage is dropped together with its effect, so damage can never
    // act as healing here.
    if (damage <= 0 || immortal) return;
    Destroyable::Damage(damage, effect, effectTime);
}

void Wall::Die() {
    // Without an animator there is nothing to wait for, so the base death runs at once and the
    // portal is left alone.
    if (!animator) {
        Destroyable::Die();
        return;
    }
    AnimationRef death = animator->Play("Die");
    if (deadSound)
        if (EnemySoundController* sounds = EnemySoundController::Instance())
            sounds->PlayOneShotSound(deadSound, glm::vec2(GetTransform().Position()), 0, false);
    // Without a "Die" sequence the wall stays dead on its node (an authoring error).
    if (!death) {
        GetRuntime().Log().Error(Object().Name() + ": a wall's animator needs a \"Die\" sequence.");
        return;
    }
    // The extra tenth of a second lets the sequence finish before the wall goes: 0.9 seconds of
    // animation give a delay of 1.0.
    float delay = death->Length() + 0.1f;
    if (LevelManager* level = LevelManager::Instance())
        level->CallLater([this] { OpenPortalAndVanish(); }, delay);
    else
        StartRoutine(VanishLater(delay));
}

rg::Routine Wall::VanishLater(float seconds) {
    co_await rg::WaitSeconds(seconds);
    OpenPortalAndVanish();
}

void Wall::OpenPortalAndVanish() {
    if (portal) {
        // The portal is switched on and put in place before its spawner starts. A wall at (2, 1)
        // with offset (0, -0.5) puts it at (2, 0.5, 0).
        portal->SetActive(true);
        if (samePositionAsWall) {
            glm::vec2 at = glm::vec2(GetTransform().Position()) + offset;
            portal->GetTransform().SetPosition({at.x, at.y, 0});
        }
        if (auto* spawner = portal->GetComponent<Spawner>()) spawner->StartSpawn();
    }
    Destroyable::Die();
}

void Wall::Heal(float hp, float time) {
    if (immortal) return;
    // A second heal replaces the running one, so heals do not add up.
    if (healing) StopRoutine(healing);
    healing = StartRoutine(Healing(hp, time));
}

rg::Routine Wall::Healing(float hp, float time) {
    if (currentHealth >= health) co_return;
    // True when the effect is still open from a heal that this one replaced. It is then left
    // running instead of being played from the start again.
    bool showing = healEffect && healEffect->ActiveInHierarchy() && anim &&
                   (anim->IsInState("IdleHealingEffect") || anim->IsInState("StartHealingEffect"));
    if (healEffect && !showing) {
        // Restart the effect's animation from its beginning.
        healEffect->SetActive(false);
        co_await rg::EndOfFrame();
        healEffect->SetActive(true);
    }
    // The amount hp is given once per second, the first time at once: a time of 2.5 gives three
    // portions, at counts 0, 1 and 2, and a time of 0 gives none.
    for (float count = 0; count < time; count += 1) {
        ImmidiateHeal(hp);
        co_await rg::WaitSeconds(1);
    }
    if (anim) {
        anim->SetTrigger("End");
        rg::Animator* a = anim;
        // The trigger need not change the state at once, so the routine first waits for the
        // closing state to begin and then for it to end. Waiting only for the end could pass
        // immediately and cut the closing animation off.
        co_await rg::WaitUntil([a] { return a->IsInState("StopHealingEffect"); });
        co_await rg::WaitWhile([a] { return a->IsInState("StopHealingEffect"); });
    }
    if (healEffect) healEffect->SetActive(false);
    // Clears the handle so that Heal and SetImmortal do not try to stop a routine that has
    // finished.
    healing = {};
}

void Wall::ImmidiateHeal(float hp) {
    currentHealth += hp;
    SetFill(health != 0 ? currentHealth / health : 0);
    currentHealth = std::min(currentHealth, health);
}

void Wall::SetImmortal(bool to, bool startEffect) {
    immortal = to;
    // Without the effect only the flag changes; a heal or halo already running goes on.
    if (!startEffect) return;
    if (healingEffect) StopRoutine(healingEffect);
    if (to) {
        healingEffect = StartRoutine(Halo(startAlpha, targetScale, false));
        if (healing) {
            StopRoutine(healing);
            healing = {};
        }
        // A stopped heal no longer reaches its own clean-up, so its effect is hidden here.
        if (healEffect) healEffect->SetActive(false);
    } else {
        healingEffect = StartRoutine(Halo(0, 0.1f * targetScale, true));
    }
}

rg::Routine Wall::Halo(float targetAlpha, glm::vec3 scale, bool ending) {
    rg::SpriteRenderer* halo = immortalEffectRenderer;
    if (!halo) co_return;
    halo->SetEnabled(true);
    rg::Transform& t = halo->GetTransform();
    for (;;) {
        if (VectorsEqual(t.LocalScale(), scale)) co_return;
        float dt = GetRuntime().GetClock().DeltaTime();
        // The halo fades in four times as fast as it fades out. At speed 1 and a frame of 0.02
        // seconds, alpha moves by 0.04 when growing and by 0.01 when ending.
        float alphaStep = speedImmortalEffect * (ending ? 0.5f : 2.0f) * dt;
        rg::Color c = halo->GetColor();
        // The min and max stop alpha exactly at its goal instead of letting it swing around it.
        c.a = c.a < targetAlpha ? std::min(targetAlpha, c.a + alphaStep)
                                : std::max(targetAlpha, c.a - alphaStep);
        halo->SetColor(c);
        t.SetLocalScale(MoveTowards(t.LocalScale(), scale, speedImmortalEffect * dt));
        if (ending && VectorsEqual(t.LocalScale(), scale)) halo->SetEnabled(false);
        co_await rg::EndOfFrame();
    }
}

void Wall::Revive() {
    rg::SpriteRenderer* own = animator ? animator->Graphics() : Object().GetComponent<rg::SpriteRenderer>();
    if (own) own->SetSprite(startSprite);
    Object().SetActive(true);
    // An overkill left the health below 0; the revived wall is still full.
    currentHealth = std::max(currentHealth, 0.0f);
    if (auto* state = Object().GetComponent<rg::Animator>()) state->Play("ReviveEffect");
    // Adding the full health to a value of at least 0 and capping it always fills the wall. With
    // health 100 and -30 left after an overkill, the raise to 0 leads to 100; without it the
    // result would be 70.
    ImmidiateHeal(health);
    ShowHealthBar(false);
}

} // namespace game
