#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "game/animation/sprite_animator.hpp"
#include "game/enemies/caster_controller.hpp"
#include "runtime/runtime.hpp"

namespace game {

// A caster that copies itself: while it walks it drops breadcrumbs (where it stands and the
// node it passed last); after a wait it stops, casts, and a copy appears at the breadcrumb
// and walks the path from there. The copy is a full duplicater. All duplicaters of a level
// share one counter of living duplicaters, kept by the first of them (Instance); while it
// is at its maximum no duplicater finishes a copy.
//
// castEffect is the copy's template; left unset, a duplicater copies the template it was
// made from (a template cannot name itself).
class DuplicaterController final : public CasterController {
public:
    // The first duplicater of the running level; holds the shared counter. A new level (its
    // scene loaded again) has none until its first duplicater spawns.
    static DuplicaterController* Instance() { return rg::CurrentInstance<DuplicaterController>(); }

    // --- authored ---
    int MAX_COPIES = 6;       // the most duplicaters alive at once (the instance's value counts)
    float castingTime = 1.5f; // game seconds of casting for one copy
    float duplicateTime = 0;  // wait before casting; grows by a random part at each spawn
    float duplicateTimeRandomizer = 0;
    float timeDistance = 0; // game seconds between breadcrumbs
    float timeDistanceRandomizer = 0;
    // --- run time ---
    int COUNTER = 0;                 // on the instance: living duplicaters
    rg::RoutineHandle startCasting;  // the wait before a cast
    rg::RoutineHandle finishCasting; // the cast in progress
    bool isAppearing = false;
    std::vector<DuplicaterController*> clones; // copies made by this duplicater, each once
    glm::vec3 lastPosPoint{0};
    Node* lastNode = nullptr;

    bool IsAppearing() const { return isAppearing; }

    void SetEnemy(Node* startNode) override;
    void Die() override;
    // Starts the appearing animation on a copy.
    void Appear(AnimationRef appear);
    // True when both axes of `me` and `other` differ by at most `allowedDifference`.
    static bool Approximately(glm::vec2 me, glm::vec2 other, float allowedDifference);

    void OnEnable() override;
    void OnDisable() override;

protected:
    void Move() override;
    void Cast() override;
    void StopCasting() override;
    rg::Routine Recast(float time) override;
    void FinishCast() override;

private:
    void SetInstance();
    // The instance holding the shared counter (this one when there is none).
    DuplicaterController& Shared();
    rg::Routine StartCasting(float time);
    rg::Routine Casting();
    rg::Routine Copying();
    rg::Routine Breadcrumbs();
    rg::Routine Appearing(AnimationRef appear);
    const rg::Template* CopyTemplate() const;
};

} // namespace game
