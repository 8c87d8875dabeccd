/*
 * Carries a pooled shot from arming to its return. Set stores the flight values and starts
 * StartUp, which leaves isMoving false until the start-up sequence has played. From then on Update
 * moves, turns and hit-tests the shot, and calls Die on the first hit or outside the bounds that
 * Start computed. Die clears isMoving, so Update goes idle and the flight ends once; the object is
 * despawned after the death sequence.
 */
#include "game/enemies/enemy_projectile.hpp"

#include <cmath>

#include "game/animation/sprite_animator.hpp"
#include "game/enemies/enemy_sound_controller.hpp"
#include "game/enemies/hitable.hpp"
#include "game/level/level_manager.hpp"
#include "runtime/audio/audio_clip.hpp"
#include "runtime/field_traits.hpp"
#include "runtime/physics/box_collider_2d.hpp"
#include "runtime/physics/physics_world.hpp"
#include "runtime/pool.hpp"
#include "runtime/render/camera.hpp"
#include "runtime/runtime.hpp"

namespace game {

RG_REGISTER_TYPE(EnemyProjectile, "EnemyProjectile") {
    type.Field("impactSound", &EnemyProjectile::impactSound)
        .State("direction", &EnemyProjectile::direction)
        .State("speed", &EnemyProjectile::speed)
        .State("damage", &EnemyProjectile::damage)
        .State("isLookingRight", &EnemyProjectile::isLookingRight)
        .State("allowed", &EnemyProjectile::allowed)
        .State("isMoving", &EnemyProjectile::isMoving);
}

namespace {
constexpr float kDegrees = 57.29578f;
}

void EnemyProjectile::Set(glm::vec3 dir, float sp, float dm, uint32_t layerMask) {
    direction = dir;
    // A pooled object can still be marked as facing left from its last flight; Face needs a known
    // side to measure from.
    isLookingRight = true;
    if (!animator) animator = Object().GetComponent<SpriteAnimator>();
    if (!col) col = Object().GetComponent<rg::BoxCollider2D>();
    if (!animator || !col)
        GetRuntime().Log().Error(Object().Name() +
                                 ": a projectile needs a SpriteAnimator and a BoxCollider2D.");
    allowed = layerMask;
    speed = sp;
    damage = dm;
    isMoving = false;
    // Faces its flight from the start, so that its start-up plays the right way round.
    Face();
    // One call can switch the side but still writes the angle measured from the old one. For
    // direction (-1, 0) the first call gets 180, flips to the left and sets a lean of 180; this
    // one measures from the left and sets 0.
    Face();
    StartRoutine(StartUp());
}

rg::Routine EnemyProjectile::StartUp() {
    arming_ = true;
    if (animator && animator->HasAnimation("Start")) {
        AnimationRef start = animator->Play("Start");
        co_await rg::WaitSeconds(start->Length());
    }
    arming_ = false;
    isMoving = true;
    if (animator) animator->Play("Idle");
}

void EnemyProjectile::Start() {
    rg::Camera* camera = rg::Camera::Main(GetRuntime());
    const float halfHeight = camera ? camera->OrthographicSize() : 5.0f;
    const float aspect = camera ? camera->Aspect() : 16.0f / 9.0f;
    // One unit beyond the camera's half height, then widened by the aspect: with the fallback
    // values y is 6 and x about 10.67, so a shot ends a little outside the view.
    visiblityMin.y = halfHeight + 1;
    visiblityMin.x = aspect * visiblityMin.y;
}

void EnemyProjectile::Update() {
    if (!isMoving) return;
    rg::Transform& t = GetTransform();
    t.SetPosition(t.Position() + direction * speed * GetRuntime().GetClock().DeltaTime());
    Face();
    // Tested before the bounds, so a target touched just past the edge still takes the damage.
    // FirstHit returns only colliders whose object has an IHitable, which is why the lookup below
    // is not checked.
    if (rg::Collider* hit = FirstHit()) {
        hit->Object().GetComponent<IHitable>()->Damage(damage, BulletEffect::None, 0);
        Die();
        return;
    }
    if (IsOutScreen()) Die();
}

// The facing rule of the enemies: a flip when the flight lies more than 90 degrees from the
// facing, and a lean by the flight's climb measured in the facing direction.
void EnemyProjectile::Face() {
    if (direction.x == 0 && direction.y == 0) return;
    float a;
    if (isLookingRight) {
        a = std::atan2(direction.y, direction.x) * kDegrees;
        if (a > 90 || a < -90) FlipProj(false);
    } else {
        // x is negated so that straight left counts as 0: (-0.8, 0.6) gives a climb of about 37
        // degrees instead of 143.
        a = std::atan2(direction.y, -direction.x) * kDegrees;
        if (a > 90 || a < -90) FlipProj(true);
    }
    GetTransform().SetEulerAngles({0, isLookingRight ? 0.0f : 180.0f, a});
}

void EnemyProjectile::FlipProj(bool right) {
    if (isLookingRight == right) return;
    GetTransform().SetEulerAngles(right ? glm::vec3(0, 0, 0) : glm::vec3(0, 180, 0));
    isLookingRight = right;
}

rg::Collider* EnemyProjectile::FirstHit() {
    if (!col) return nullptr;
    // The box unrotated at the projectile's position plus the collider's offset, no travel.
    const glm::vec2 at = glm::vec2(GetTransform().Position()) + col->offset;
    GetRuntime().Service<rg::PhysicsWorld>().OverlapBoxAll(at, col->size, 0, allowed, touching_);
    // Passes over its own collider and anything on the allowed layers without an IHitable; the
    // first match in list order takes the hit.
    for (rg::Collider* c : touching_)
        if (c != col && c->Object().GetComponent<IHitable>()) return c;
    return nullptr;
}

bool EnemyProjectile::IsOutScreen() const {
    const glm::vec3 p = GetTransform().Position();
    return p.x < -visiblityMin.x || p.x > visiblityMin.x || p.y < -visiblityMin.y || p.y > visiblityMin.y;
}

void EnemyProjectile::Die() {
    const glm::vec3 at = GetTransform().Position();
    if (impactSound)
        if (EnemySoundController* sounds = EnemySoundController::Instance())
            sounds->PlayOneShotSound(impactSound, glm::vec2(at), 0, false);
    // Stays 0 without an animator or a death sequence, so the despawn is then due without a delay.
    float length = 0;
    if (animator)
        if (AnimationRef death = animator->Play("Death")) length = death->Length();
    isMoving = false;
    if (LevelManager* level = LevelManager::Instance())
        level->CallLater([this] { GetRuntime().GetPool().Despawn(&Object()); }, length);
    else
        StartRoutine(ReturnAfter(length));
}

rg::Routine EnemyProjectile::ReturnAfter(float seconds) {
    co_await rg::WaitSeconds(seconds);
    GetRuntime().GetPool().Despawn(&Object());
}

} // namespace game
