#pragma once
#include "game/enemies/enemy_controller.hpp"

namespace rg {
class Image;
class SceneObject;
class Template;
} // namespace rg

namespace game {

// Base of the enemies that cast: a cast bar ("CastUI" with its image "Fill") fills while
// they prepare, and a full bar does what the kind does (an explosion, a buff, a copy, a
// shot). It decides what a hit does to a cast in progress: nothing (castAfterHit), or the
// cast breaks off and the kind's Recast starts it again after its pause.
class CasterController : public EnemyController {
public:
    // --- authored ---
    const rg::Template* castEffect = nullptr; // what a finished cast spawns (each kind says)
    float timeCastAfterHit = 0;               // pause handed to Recast by an interrupting hit
    bool castAfterHit = false;                // hits do not interrupt a cast in progress
    // --- run time ---
    bool currentlyCasting = false;
    rg::RoutineHandle recast; // the restart started by the last interrupting hit
    rg::SceneObject* castUI = nullptr;
    rg::Image* castFill = nullptr;

    bool CurrentlyCasting() const { return currentlyCasting; }

    void SetEnemy(Node* startNode) override;
    // Casters are not lever pullers; their health bar is updated only when they survive.
    void Damage(float damage, BulletEffect effect, float effectTime) override;
    void Die() override;

    // A caster carried away mid-cast (a window deactivates it) closes its cast: the
    // routines that would have closed it ended with the deactivation.
    void OnDisable() override;

    // Abstract: only the kinds are made.
    ~CasterController() override = 0;

protected:
    void Initialize() override;

    // Begins a cast.
    virtual void Cast() = 0;
    // Breaks off or closes a cast.
    virtual void StopCasting() = 0;
    // Breaks off now and casts again after `time` (a routine; each kind says how).
    virtual rg::Routine Recast(float time) = 0;
    // What a full cast does.
    virtual void FinishCast() = 0;

    void ShowCastBar(bool show);
    void SetCastProgress(float amount);
    // Stops the routine of `handle` when it still runs and forgets it.
    void StopIfRunning(rg::RoutineHandle& handle);
};

} // namespace game
