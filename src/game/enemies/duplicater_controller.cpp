// The duplicater.
//   registering       the shared counter's instance
//   life              spawn, death, being enabled again, walking
//   waiting, casting  the wait before a cast, the cast, the breadcrumbs
//   copying           the copy at the breadcrumb and its appearance
#include "game/enemies/duplicater_controller.hpp"

#include <algorithm>
#include <cmath>

#include "game/battlefield/node.hpp"
#include "game/level/level_manager.hpp"
#include "runtime/field_traits.hpp"
#include "runtime/pool.hpp"
#include "runtime/render/sprite_renderer.hpp"
#include "runtime/template.hpp"

namespace game {

RG_REGISTER_TYPE(DuplicaterController, "DuplicaterController") {
    type.Base<CasterController>()
        .Field("MAX_COPIES", &DuplicaterController::MAX_COPIES)
        .Field("castingTime", &DuplicaterController::castingTime)
        .Field("duplicateTime", &DuplicaterController::duplicateTime)
        .Field("duplicateTimeRandomizer", &DuplicaterController::duplicateTimeRandomizer)
        .Field("timeDistance", &DuplicaterController::timeDistance)
        .Field("timeDistanceRandomizer", &DuplicaterController::timeDistanceRandomizer)
        .State("COUNTER", &DuplicaterController::COUNTER)
        .State("isAppearing", &DuplicaterController::isAppearing)
        .State("lastPosPoint", &DuplicaterController::lastPosPoint)
        .State("lastNode", &DuplicaterController::lastNode);
}

// ---------------------------------------------------------------- registering

void DuplicaterController::SetInstance() {
    if (Instance()) return;
    GetRuntime().GetInstances().Set(this);
    COUNTER = 0;
    clones.clear();
}

DuplicaterController& DuplicaterController::Shared() {
    DuplicaterController* instance = Instance();
    return instance ? *instance : *this;
}

bool DuplicaterController::Approximately(glm::vec2 me, glm::vec2 other, float allowedDifference) {
    return std::abs(me.x - other.x) <= allowedDifference && std::abs(me.y - other.y) <= allowedDifference;
}

// ---------------------------------------------------------------- life

void DuplicaterController::OnEnable() {
    SetInstance();
    // Only a duplicater enabled again during its life (out of a window) starts here; a
    // fresh or pooled one is not set up yet and starts at its spawn.
    if (!initialized) return;
    startCasting = StartRoutine(StartCasting(duplicateTime));
    StartRoutine(Breadcrumbs());
}

void DuplicaterController::OnDisable() {
    isAppearing = false;
    CasterController::OnDisable();
}

void DuplicaterController::SetEnemy(Node* start) {
    SetInstance();
    CasterController::SetEnemy(start);
    isAppearing = false;
    // Each spawn of the same object adds another random part: a recycled one waits longer.
    duplicateTime += GetRuntime().GetRandom().Range(0.0f, duplicateTimeRandomizer);
    startCasting = StartRoutine(StartCasting(duplicateTime));
    Shared().COUNTER += 1;
    StartRoutine(Breadcrumbs());
}

void DuplicaterController::Die() {
    Shared().COUNTER -= 1;
    // Set up again at the next spawn (the difficulty is not applied twice).
    initialized = false;
    StopCasting();
    EnemyController::Die();
}

void DuplicaterController::Move() {
    if (currentlyCasting || isAppearing) return;
    EnemyController::Move();
}

// ---------------------------------------------------------------- waiting, casting

rg::Routine DuplicaterController::StartCasting(float time) {
    DuplicaterController& shared = Shared();
    if (shared.COUNTER >= shared.MAX_COPIES) {
        co_await rg::WaitUntil([&shared] { return shared.COUNTER < shared.MAX_COPIES; });
        const int free = shared.MAX_COPIES - shared.COUNTER;
        const int castingClones = int(std::count_if(
            clones.begin(), clones.end(), [](DuplicaterController* c) { return c->CurrentlyCasting(); }));
        // Its copies take the free places; it casts no more until something starts a new wait.
        if (castingClones >= free) co_return;
    }
    co_await rg::WaitSeconds(time);
    if (isAttacking || isFreezed) {
        co_await rg::WaitUntil([this] { return !isAttacking && !isFreezed; });
        co_await rg::WaitSeconds(GetRuntime().GetRandom().Range(0.0f, duplicateTimeRandomizer));
    }
    if (dead) co_return;
    Cast();
}

void DuplicaterController::Cast() {
    DuplicaterController& shared = Shared();
    if (shared.MAX_COPIES == shared.COUNTER) return;
    currentlyCasting = true;
    ShowCastBar(true);
    if (animator) animator->Play("Cast");
    finishCasting = StartRoutine(Casting());
}

rg::Routine DuplicaterController::Casting() {
    DuplicaterController& shared = Shared();
    // Game seconds, not scaled by the enemy time.
    float t = 0;
    for (;;) {
        if (t >= castingTime) {
            FinishCast();
            co_return;
        }
        t += GetRuntime().GetClock().DeltaTime();
        SetCastProgress(castingTime > 0 ? t / castingTime : 1);
        if (shared.COUNTER < shared.MAX_COPIES) {
            co_await rg::EndOfFrame();
            continue;
        }
        // The maximum was reached during the cast: it breaks off and does not resume.
        StopIfRunning(startCasting);
        StopIfRunning(recast);
        currentlyCasting = false;
        ShowCastBar(false);
        co_await rg::WaitUntil([&shared] { return shared.COUNTER < shared.MAX_COPIES; });
        StopCasting();
        startCasting = StartRoutine(StartCasting(duplicateTime));
        co_return;
    }
}

rg::Routine DuplicaterController::Breadcrumbs() {
    for (;;) {
        if (dead || currentlyCasting) co_return;
        lastPosPoint = GetTransform().Position();
        lastNode = currentNode;
        co_await rg::WaitSeconds(timeDistance + GetRuntime().GetRandom().Range(0.0f, timeDistanceRandomizer));
        if (currentlyCasting) co_await rg::WaitWhile([this] { return currentlyCasting; });
    }
}

void DuplicaterController::StopCasting() {
    StopIfRunning(finishCasting);
    StopIfRunning(startCasting);
    StopIfRunning(recast);
    currentlyCasting = false;
    ShowCastBar(false);
}

rg::Routine DuplicaterController::Recast(float time) {
    StopCasting();
    co_await rg::WaitSeconds(time);
    // Casts again without the duplicateTime wait.
    startCasting = StartRoutine(StartCasting(0));
}

// ---------------------------------------------------------------- copying

void DuplicaterController::FinishCast() {
    StartRoutine(Copying());
}

const rg::Template* DuplicaterController::CopyTemplate() const {
    return castEffect ? castEffect : Object().Origin();
}

rg::Routine DuplicaterController::Copying() {
    // A breadcrumb lying on the node after it starts the copy from that node.
    if (lastNode && lastNode->NextNode() &&
        Approximately(glm::vec2(lastPosPoint), glm::vec2(lastNode->NextNode()->GetTransform().Position()),
                      0.1f))
        lastNode = lastNode->NextNode();
    const rg::Template* copyTemplate = CopyTemplate();
    DuplicaterController* copy = nullptr;
    if (!copyTemplate) {
        GetRuntime().Log().Error(Object().Name() + ": a duplicater without a template to copy.");
    } else if (LevelManager* level = LevelManager::Instance()) {
        copy = dynamic_cast<DuplicaterController*>(
            level->SpawnEnemy(copyTemplate, glm::vec2(lastPosPoint), lastNode, true));
    } else {
        rg::SceneObject* o =
            GetRuntime().GetPool().Spawn(*copyTemplate, glm::vec3(glm::vec2(lastPosPoint), 0));
        copy = o->GetComponent<DuplicaterController>();
        if (copy) copy->SetEnemy(lastNode);
    }
    if (copyTemplate && !copy)
        GetRuntime().Log().Error(Object().Name() + ": the copy's template " + copyTemplate->Name() +
                                 " is not a duplicater.");
    AnimationRef appear;
    if (copy) {
        // Drawn behind its maker by the maker's count; from the template's order, so that a
        // recycled copy does not sink further at every use.
        auto* drawn = copy->Object().GetComponent<rg::SpriteRenderer>();
        const rg::Template* origin = copy->Object().Origin();
        const auto* authored = origin ? origin->Root().GetComponent<rg::SpriteRenderer>() : nullptr;
        if (drawn) drawn->sortingOrder = (authored ? authored->sortingOrder : drawn->sortingOrder) - COUNTER;
        if (copy->Animator()) appear = copy->Animator()->GetAnimationByName("Appear");
        copy->Appear(appear);
        if (std::find(clones.begin(), clones.end(), copy) == clones.end()) clones.push_back(copy);
    }
    ShowCastBar(false);
    co_await rg::WaitSeconds(appear ? appear->Length() : 0.0f);
    if (dead) co_return;
    StopCasting();
    startCasting = StartRoutine(StartCasting(duplicateTime));
}

void DuplicaterController::Appear(AnimationRef appear) {
    StartRoutine(Appearing(std::move(appear)));
}

rg::Routine DuplicaterController::Appearing(AnimationRef appear) {
    if (animator) animator->Play(appear, GetAnimation(EnemyAnimation::Idle));
    isAppearing = true;
    co_await rg::WaitSeconds(appear ? appear->Length() : 0.0f);
    isAppearing = false;
}

} // namespace game
