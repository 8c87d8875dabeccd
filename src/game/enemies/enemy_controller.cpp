/*
 * Walks an enemy along linked nodes, turns it towards its target and decides what it does on
 * arrival. SetEnemy resets the state and picks the first target; FixedUpdate then calls Move until
 * the target is reached. ArriveAtNode either advances at once or starts a routine for an obstacle,
 * a raised bridge or a lever. Those routines share nextNode with Move: as long as it stays the
 * same the enemy stands, and their closing Advance sets it walking again. Update handles facing
 * and animation speed separately from the movement.
 */
#include "game/enemies/enemy_controller.hpp"

#include <cmath>

#include "game/battlefield/bridge.hpp"
#include "game/battlefield/destroyable.hpp"
#include "game/battlefield/lever.hpp"
#include "game/battlefield/node.hpp"
#include "game/enemies/vector_equality.hpp"
#include "game/level/level_manager.hpp"
#include "game/player/player.hpp"
#include "runtime/audio/audio_clip.hpp"
#include "runtime/field_traits.hpp"
#include "runtime/runtime.hpp"
#include "runtime/template.hpp"
#include "runtime/ui/image.hpp"

namespace game {

RG_REGISTER_TYPE(EnemyController, "EnemyController") {
    type.Base<Enemy>()
        .Field("leverPuller", &EnemyController::leverPuller)
        .Field("leverPullTime", &EnemyController::leverPullTime)
        .Field("stopWhenHit", &EnemyController::stopWhenHit)
        .Field("hitSound", &EnemyController::hitSound)
        .Field("deathSound", &EnemyController::deathSound)
        .State("currentNode", &EnemyController::currentNode)
        .State("nextNode", &EnemyController::nextNode)
        .State("reachedNode", &EnemyController::reachedNode)
        .State("isLookingRight", &EnemyController::isLookingRight)
        .State("isFreezed", &EnemyController::isFreezed)
        .State("isAttacking", &EnemyController::isAttacking)
        .State("forceRight", &EnemyController::forceRight)
        .State("isMoveable", &EnemyController::isMoveable)
        .State("buffed", &EnemyController::buffed)
        .State("currentEffect", &EnemyController::currentEffect);
}

// Initialize comes first because the base SetEnemy needs the colliders, the health bar and the
// scaled health it provides.
void EnemyController::SetEnemy(Node* start) {
    Initialize();
    currentNode = start;
    Enemy::SetEnemy(start);
    isMoveable = true;
    reachedNode = false;
    isLookingRight = true;
    isFreezed = false;
    isAttacking = false;
    currentEffectAnimation = nullptr;
    if (!start) {
        GetRuntime().Log().Error(Object().Name() + ": spawned without a start node; it stands idle.");
        SetNode(nullptr);
        return;
    }
    // Set before SetNode, which calls Rotate, and Rotate reads forceRight.
    forceRight = start->ForceRight();
    if (leverPuller) {
        ShowCastUI(false);
        lever = FindLever(start->NextLeverNode());
        // A lever is claimed by one puller at a time. If it is down, being pulled or already
        // claimed, this enemy takes the ordinary path. Only the first step follows the lever link;
        // after that Advance uses NextNode.
        if (lever && !lever->IsLeverDown() && !lever->IsLeverBeingPulled() &&
            !lever->EnemyIsComingToActive()) {
            lever->SetEnemyIsComingToActive(true);
            SetNode(start->NextLeverNode());
            return;
        }
    }
    SetNode(start->NextNode());
}

void EnemyController::Initialize() {
    // Read before the base call, which sets `initialized`; the missing child is thus reported at
    // set-up and not at each spawn.
    bool first = !initialized;
    Enemy::Initialize();
    if (first && leverPuller && !Object().FindChild("CastUI"))
        GetRuntime().Log().Error(Object().Name() +
                                 ": a lever puller needs the child \"CastUI\" with \"Fill\".");
}

void EnemyController::SetNode(Node* node) {
    nextNode = node;
    if (node) Rotate();
}

// The given node counts too, so a lever on it is found without following a link. A path that ends
// without a lever gives null.
game::Lever* EnemyController::FindLever(Node* node) const {
    // Bounded by the node count of a sane graph; a cycle without a lever ends the search.
    for (int hops = 0; node && hops < 4096; ++hops) {
        if (node->Lever()) return node->Lever();
        node = node->NextLeverNode();
    }
    return nullptr;
}

float EnemyController::EnemyTime() const {
    LevelManager* level = LevelManager::Instance();
    return level ? level->EnemyTime() : 1.0f;
}

// A dead enemy no longer moves, but its routines, such as the death pose, go on.
void EnemyController::FixedUpdate() {
    if (dead) return;
    Move();
    // Only the enemy hit last shows its bar.
    Player* player = Player::OriginalInstance();
    if (HealthBarShown() && (!player || player->LastHitEnemy() != this)) ShowHealthBar(false);
}

void EnemyController::Move() {
    if (isFreezed || !isMoveable) return;
    // The path has ended or there was no start node. A running flinch may finish before the enemy
    // goes idle.
    if (!nextNode) {
        if (!IsPlaying(EnemyAnimation::Hit)) PlayAnimation(EnemyAnimation::Idle);
        return;
    }
    rg::Transform& t = GetTransform();
    glm::vec3 target = nextNode->GetTransform().Position();
    // Without this return each fixed step at an obstacle would call ArriveAtNode again and start
    // one more Attack routine.
    if (VectorsEqual(t.Position(), target)) return; // busy at the node
    reachedNode = false;
    // Speed 2 with a fixed step of 0.02 s and enemy time 1.5 gives 0.06 world units.
    float step = speed * GetRuntime().GetClock().FixedDeltaTime() * EnemyTime();
    glm::vec3 now = MoveTowards(t.Position(), target, step);
    t.SetPosition(now);
    if (animator && !IsPlaying(EnemyAnimation::Hit)) PlayAnimation(EnemyAnimation::Walk);
    if (VectorsEqual(now, target)) ArriveAtNode();
}

// The order of the checks decides: an obstacle comes before a bridge, and a bridge before a lever.
// reachedNode becomes true only in the cases that start a routine. A lowered bridge, a lever
// already down, or a lever met by an enemy that is no puller is simply passed.
void EnemyController::ArriveAtNode() {
    if (nextNode->Destroyable()) {
        reachedNode = true;
        attackRoutine = StartRoutine(Attack());
        return;
    }
    if (game::Bridge* bridge = nextNode->Bridge()) {
        if (!bridge->IsBridgeDown()) {
            reachedNode = true;
            StartRoutine(WaitForBridge(bridge));
            return;
        }
        Advance();
        return;
    }
    if (leverPuller) {
        game::Lever* here = nextNode->Lever();
        if (here && !here->IsLeverDown()) {
            reachedNode = true;
            leverPull = StartRoutine(PullLever(here, 0));
            return;
        }
        Advance();
        return;
    }
    isAttacking = false;
    Advance();
}

// At the last node nextNode becomes null, which Move treats as the end of the path. Facing is not
// changed here; Update turns the enemy on its next call.
void EnemyController::Advance() {
    if (!nextNode) return;
    currentNode = nextNode;
    forceRight = currentNode->ForceRight();
    nextNode = currentNode->NextNode();
}

void EnemyController::Update() {
    if (dead || !nextNode) return;
    Rotate();
    SyncAnimatorSpeed();
}

// Acts only when enemy time has changed. The running sequence is remembered before Stop and then
// played again at the new speed.
void EnemyController::SyncAnimatorSpeed() {
    float time = EnemyTime();
    if (!animator || animator->speed == time) return;
    animator->speed = time;
    AnimationRef playing = animator->PlayingAnimation();
    animator->Stop();
    if (playing) animator->Play(playing);
}

// Tilts the enemy along its direction of travel. Facing left, the x part is negated and the yaw is
// 180, so the tilt is measured in the mirrored picture: a direction of (-1, 1) gives 45 degrees.
// Angles beyond 90 either way mean the target lies behind, and the facing flips.
void EnemyController::Rotate() {
    if (!nextNode) return;
    glm::vec2 d = glm::vec2(nextNode->GetTransform().Position() - GetTransform().Position());
    // Standing exactly on the target gives no direction, so the last rotation is kept.
    if (d.x == 0 && d.y == 0) return;
    constexpr float kDegrees = 57.29578f;
    float a;
    if (!isLookingRight || forceRight) {
        a = std::atan2(d.y, -d.x) * kDegrees;
        if (a > 90 || a < -90) FlipCharacter(true);
    } else {
        a = std::atan2(d.y, d.x) * kDegrees;
        if (a > 90 || a < -90) FlipCharacter(false);
    }
    // forceRight holds the yaw at 0 while the mirrored angle is used: moving along (-1, 0) gives
    // tilt 0 and yaw 0.
    float yaw = (isLookingRight || forceRight) ? 0.0f : 180.0f;
    GetTransform().SetEulerAngles({0, yaw, a});
}

void EnemyController::FlipCharacter(bool right) {
    if (isLookingRight == right) return;
    GetTransform().SetEulerAngles(right ? glm::vec3(0, 0, 0) : glm::vec3(0, 180, 0));
    isLookingRight = right;
}

void EnemyController::PlayAnimation(EnemyAnimation which) {
    if (animator) animator->Play(GetAnimation(which));
}

// Compares the sequences themselves. If the animator has none of that name, the answer is false,
// even while another one plays.
bool EnemyController::IsPlaying(EnemyAnimation which) const {
    if (!animator || !animator->PlayingAnimation()) return false;
    return animator->PlayingAnimation() == GetAnimation(which);
}

void EnemyController::ShowCastUI(bool show) {
    if (rg::SceneObject* cast = Object().FindChild("CastUI")) cast->SetActive(show);
}

void EnemyController::SetCastFill(float amount) {
    rg::SceneObject* cast = Object().FindChild("CastUI");
    rg::SceneObject* fill = cast ? cast->FindChild("Fill") : nullptr;
    if (rg::Image* image = fill ? fill->GetComponent<rg::Image>() : nullptr) image->SetFillAmount(amount);
}

// The player keeps a plain pointer to the enemy hit last; it must not outlive this object.
void EnemyController::OnDestroy() {
    Player* player = Player::OriginalInstance();
    if (player && player->LastHitEnemy() == this) player->SetLastHitEnemy(nullptr);
}

} // namespace game
