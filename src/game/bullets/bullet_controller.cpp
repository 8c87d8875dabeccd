/*
 * Supplies the core of a pooled bullet that finds its targets with a ray. SetWeapon comes before
 * the flight: it stores the weapon, the number of hits allowed and an empty list of targets, and
 * without a weapon FixedUpdate does nothing. In a physics step DidHit casts the ray, damages
 * targets not yet in whoWeHit and counts them in hitTime. The bullet goes back to the pool through
 * Die when shootThrough is reached or when it leaves the visible area. Subclasses replace or
 * extend single steps of this.
 */
#include "game/bullets/bullet_controller.hpp"

#include <algorithm>

#include "game/bullets/return_later.hpp"
#include "game/enemies/hitable.hpp"
#include "game/weapons/weapon.hpp"
#include "game/weapons/weapon_sound.hpp"
#include "runtime/audio/audio_clip.hpp"
#include "runtime/field_traits.hpp"
#include "runtime/physics/collider.hpp"
#include "runtime/physics/physics_world.hpp"
#include "runtime/pool.hpp"
#include "runtime/render/camera.hpp"
#include "runtime/render/sprite.hpp"
#include "runtime/runtime.hpp"
#include "runtime/template.hpp"
#include "runtime/text/color_text.hpp"

namespace game {

RG_REGISTER_TYPE(BulletController, "BulletController") {
    type.Required("ID", &BulletController::ID)
        .Field("shopPreview", &BulletController::shopPreview)
        .Field("hitbox", &BulletController::hitbox)
        .Field("hitEffect", &BulletController::hitEffect)
        .Field("effect", &BulletController::effect)
        .Field("impact", &BulletController::impact)
        .State("weaponFiredFrom", &BulletController::weaponFiredFrom)
        .State("visiblityMin", &BulletController::visiblityMin)
        .State("hitTime", &BulletController::hitTime)
        .State("shootThrough", &BulletController::shootThrough)
        .State("damageMultiplier", &BulletController::damageMultiplier);
}

// ---------------------------------------------------------------- set-up

void BulletController::Start() {
    TakeVisibleArea();
}

// A pooled bullet may be fired again before its Start of the next frame has run; the area is
// taken on whichever comes first.
void BulletController::TakeVisibleArea() {
    // Measured once per object and kept through reuse, so it relies on the camera's size and
    // aspect staying the same.
    if (visibilityKnown_) return;
    visibilityKnown_ = true;
    // Room for the hits of a crowded ray, taken once per pooled bullet: a flight then never
    // touches the heap.
    rayHits_.reserve(16);
    hitpos.reserve(16);
    whoWeHit.reserve(8);
    const rg::Camera* camera = rg::Camera::Main(GetRuntime());
    const float half = camera ? camera->OrthographicSize() : 5.0f;
    const float aspect = camera ? camera->Aspect() : 16.0f / 9.0f;
    // Despite the name this is a positive half extent around the origin, with a margin of one unit
    // in height. Without a camera it gives y = 5 + 1 = 6 and x = 16/9 × 6, about 10.67.
    visiblityMin.y = half + 1;
    visiblityMin.x = aspect * visiblityMin.y;
}

void BulletController::SetWeapon(Weapon* weapon) {
    // A null weapon gets a limit of one hit.
    SetWeapon(weapon, weapon ? weapon->CurrentShootThrough() : 1);
}

void BulletController::SetWeapon(Weapon* weapon, int through) {
    hitTime = 0;
    weaponFiredFrom = weapon;
    shootThrough = through;
    whoWeHit.clear(); // a new, empty list; its memory is kept for the next flight
    TakeVisibleArea();
}

// ---------------------------------------------------------------- the physics step

void BulletController::FixedUpdate() {
    if (!weaponFiredFrom) return;
    // DidHit is virtual, so the count is tested here as well: an override that returns true before
    // the limit is reached does not end the flight.
    if (DidHit() && hitTime >= shootThrough) {
        Die();
        return;
    }
    if (IsOutScreen()) Die();
}

bool BulletController::DidHit() {
    // The weapon is used without a check, so DidHit relies on its caller to have made sure there
    // is one, as FixedUpdate does.
    const int n =
        Physics().RaycastAll(Position2D(), Right2D(), hitbox.x, weaponFiredFrom->AllowedToHit(), rayHits_);
    if (n == 0) return false;
    hitpos.resize(size_t(n));
    for (int i = 0; i < n; ++i) {
        const rg::RaycastHit2D& hit = rayHits_[size_t(i)];
        hitpos[size_t(i)] = hit.point;
        IHitable* target = HitableOf(hit.collider);
        // The ray can meet the same target on several steps while the bullet passes through it.
        // Without this test, one target would use up all the hits of a piercing bullet.
        if (std::find(whoWeHit.begin(), whoWeHit.end(), target) != whoWeHit.end()) continue;
        Damage(weaponFiredFrom->CurrentDamage() * damageMultiplier, target);
        // A collider without an IHitable still costs a hit, although Damage then does nothing.
        ++hitTime;
        Hit(1.5f, hit.point);
        whoWeHit.push_back(target);
        // Stops in the middle of the list once the limit is reached: with shootThrough 2 and three
        // new targets on the ray, the first two in the list are hurt and the third is left alone.
        if (hitTime >= shootThrough) return true;
    }
    return false;
}

void BulletController::Damage(float damage, IHitable* hitable) {
    if (hitable) hitable->Damage(damage, effect, EffectTime());
}

void BulletController::Hit(float seconds, glm::vec2 pos) {
    if (!hitEffect) return;
    rg::SceneObject* shown = GetRuntime().GetPool().Spawn(*hitEffect, {pos.x, pos.y, 0});
    // The effect is a pooled object of its own, so it can stay visible after the bullet that
    // caused it is gone.
    ReturnToPoolLater(shown, seconds);
}

bool BulletController::IsOutScreen() {
    const glm::vec3 p = GetTransform().Position();
    // The area is centred on the world origin, not on the camera's position.
    return p.x < -visiblityMin.x || p.x > visiblityMin.x || p.y < -visiblityMin.y || p.y > visiblityMin.y;
}

void BulletController::Die() {
    // The flight's state is cleared before the object is handed back, as the pool may give it out
    // again.
    hitTime = 0;
    whoWeHit.clear();
    GetRuntime().GetPool().Despawn(&Object());
}

void BulletController::PlaySound() {
    if (!impact) return;
    // The sound lives slightly longer than its clip so that the end is not cut off: 0.8 seconds of
    // audio give 0.81.
    PlayClip(impact, false, impact->Length() + 0.01f);
}

// ---------------------------------------------------------------- helpers

IHitable* BulletController::HitableOf(const rg::Collider* collider) {
    // The collider may sit on a child of the object that takes the damage, so the search goes up
    // through the parents.
    return collider ? collider->Object().GetComponentInParent<IHitable>() : nullptr;
}

bool BulletController::Allowed(const rg::Collider& collider) const {
    const uint32_t mask = weaponFiredFrom ? weaponFiredFrom->AllowedToHit() : 0;
    // Masking with 31 keeps the shift within the 32 bits. Layer 9 tests the bit of value 512, and
    // without a weapon the mask is 0, so nothing is allowed.
    return (mask >> (uint32_t(collider.Object().Layer()) & 31u)) & 1u;
}

float BulletController::EffectTime() const {
    const Projectile* p = weaponFiredFrom ? weaponFiredFrom->CurrentProjectile() : nullptr;
    // The projectile's freeze time is passed on whatever the effect is. With no weapon or no
    // current projectile it is 0.
    return p ? p->CurrentStats().freezeTime : 0.0f;
}

glm::vec2 BulletController::Position2D() const {
    return glm::vec2(GetTransform().Position());
}

glm::vec2 BulletController::Right2D() const {
    return glm::vec2(GetTransform().Right());
}

rg::PhysicsWorld& BulletController::Physics() const {
    return GetRuntime().Service<rg::PhysicsWorld>();
}

rg::SceneObject* BulletController::PlayClip(const rg::AudioClip* clip, bool loop, float lifetime) {
    return PlayWeaponSound(GetRuntime(), clip, loop, 1, lifetime);
}

// ---------------------------------------------------------------- texts

std::string BulletController::Discription(BulletEffect effect) {
    const char* sentence = "";
    // There is no default case, so a compiler that warns about unhandled enumerators points here
    // when an effect is added; a new one needs its own sentence.
    switch (effect) {
    case BulletEffect::None:
        sentence = "Normal bullet. Has no special effect.";
        break;
    case BulletEffect::Freeze:
        sentence = "Freeze bullet. Once it hits the target it freezes it for some time.";
        break;
    case BulletEffect::Fire:
        sentence = "Fire bullet. When hits a target, sets it on fire!";
        break;
    case BulletEffect::Lightning:
        sentence = "Lightning bullet. Lights lightning lightner.";
        break;
    case BulletEffect::Heal:
        sentence = "Healing bullet. Heals the wall it hits. Doesn't do damage to enemies.";
        break;
    case BulletEffect::Explosion:
        sentence =
            "Explosion bullet. Once hits an enemy, it explodes and damages enemies who are in the radius "
            "of the explosion.";
        break;
    case BulletEffect::Pierce:
        sentence = "Pierce bullet. This bullet will go through more enemies than normal bullets.";
        break;
    case BulletEffect::FreezePierce:
        sentence = "Freeze Pierce bullet. This bullet will go through more enemies than normal bullets and "
                   "freeze them.";
        break;
    }
    return rg::ColoredText(sentence, rg::Color{0, 0, 0, 1});
}

} // namespace game
