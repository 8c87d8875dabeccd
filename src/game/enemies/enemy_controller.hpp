#pragma once
#include "game/enemies/bullet_effect.hpp"
#include "game/enemies/enemy.hpp"
#include "game/enemies/hitable.hpp"
#include "runtime/routine.hpp"

namespace rg {
class AudioClip;
}

namespace game {

class Bridge;
class Lever;

// The walking, striking, lever-pulling enemy; the special kinds derive from it.
// Walking runs in FixedUpdate at enemy-time speed; facing in Update.
class EnemyController : public Enemy, public IHitable, public IEffectable {
public:
    // --- authored ---
    bool leverPuller = false;
    float leverPullTime = 0; // game seconds of pulling, not scaled by enemy time
    bool stopWhenHit = false;
    const rg::AudioClip* hitSound = nullptr;
    const rg::AudioClip* deathSound = nullptr;
    // --- run time ---
    Node* currentNode = nullptr;
    Node* nextNode = nullptr;
    bool reachedNode = false;
    bool isLookingRight = true;
    bool isFreezed = false;
    bool isAttacking = false;
    bool forceRight = false;
    bool isMoveable = true;
    rg::RoutineHandle attackRoutine;
    rg::RoutineHandle leverPull;
    rg::RoutineHandle effectAnimation;
    game::Lever* lever = nullptr;
    bool buffed = false;
    BulletEffect currentEffect = BulletEffect::None;
    rg::SceneObject* currentEffectAnimation = nullptr;

    bool IsMoveable() const { return isMoveable; }
    void SetIsMoveable(bool v) { isMoveable = v; }
    bool IsAttacking() const { return isAttacking; }
    bool LeverPuller() const { return leverPuller; }
    bool IsFreezed() const { return isFreezed; }
    bool Buffed() const { return buffed; }
    BulletEffect CurrentEffect() const { return currentEffect; }
    Node* NextNodeTarget() const { return nextNode; }
    Node* CurrentNode() const { return currentNode; }
    bool IsLookingRight() const { return isLookingRight; }

    void SetEnemy(Node* startNode) override;
    void SetNode(Node* node);
    void SetCurrentNode(Node* node) { currentNode = node; }
    // Follows NextLeverNode links from `node` to the first node with a lever.
    game::Lever* FindLever(Node* node) const;
    void FlipCharacter(bool right);

    // --- damage, effects, buffs ---
    void Damage(float damage, BulletEffect effect, float effectTime) override;
    bool ApplyEffect(BulletEffect be);
    void UnApplyEffect(BulletEffect be) override;
    bool Freeze(bool freeze);
    // Starts a buff of `seconds` unless one runs; `effect` is the aura template.
    void Buff(float seconds, float multiplier, const rg::Template* effect);

    virtual void Die();

    void FixedUpdate() override;
    void Update() override;
    void OnDestroy() override;

protected:
    void Initialize() override;
    virtual void Move();
    virtual rg::Routine Attack();
    virtual rg::Routine WaitForBridge(game::Bridge* bridge);
    virtual rg::Routine PullLever(game::Lever* lever, float after);
    rg::Routine UnApplyingEffect(BulletEffect effect, float sec);

    // currentNode := nextNode, forceRight from it, nextNode := its NextNode.
    void Advance();
    void Rotate();
    void PlayAnimation(EnemyAnimation animation);
    bool IsPlaying(EnemyAnimation animation) const;
    void ShowCastUI(bool show);
    void SetCastFill(float amount);
    float EnemyTime() const;
    // Back to the pool (or only deactivated when not made by the pool).
    void ReturnToPool();
    // ReturnToPool after `seconds` game seconds, through the level's delayed calls.
    void ReturnToPoolAfter(float seconds);

private:
    void ArriveAtNode();
    void SyncAnimatorSpeed();
    rg::Routine DeathPose(float seconds);
    rg::Routine StartEffectAnimation(const rg::Template* effect);
    rg::Routine EndEffectAnimation();
    rg::Routine Buffing(float seconds, float multiplier, const rg::Template* effect);
    rg::SceneObject* SpawnAura(const rg::Template* effect);
    void StopBuffing(rg::SceneObject* aura);
    void RestartLeverPull();
    rg::Routine ReturnToPoolLater(float seconds);
};

} // namespace game
