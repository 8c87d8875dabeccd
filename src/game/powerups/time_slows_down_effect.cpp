/*
 * Animates the slow-time overlay as two routines in a row. StartIt resets the state and starts
 * OutCircle, which grows this object to its end size and then starts InCircle, which grows the
 * first child and finally despawns the overlay. Both scale their steps by the shared GlobalSpeed,
 * so changing it from outside takes effect on the next frame.
 */
#include "game/powerups/time_slows_down_effect.hpp"

#include "game/enemies/vector_equality.hpp"
#include "runtime/field_traits.hpp"
#include "runtime/pool.hpp"
#include "runtime/runtime.hpp"

namespace game {

RG_REGISTER_TYPE(TimeSlowsDownEffect, "TimeSlowsDownEffect") {
    type.Field("endSize", &TimeSlowsDownEffect::endSize)
        .Field("outCircleSpeed", &TimeSlowsDownEffect::outCircleSpeed)
        .State("inCircleStartSize", &TimeSlowsDownEffect::inCircleStartSize)
        .State("GlobalSpeed", &TimeSlowsDownEffect::GlobalSpeed);
}

namespace {
glm::vec3 Flat(glm::vec2 v) {
    return {v.x, v.y, 0};
}
} // namespace

// Once per overlay object: a pooled one keeps the size it took from its template.
void TimeSlowsDownEffect::Start() {
    GlobalSpeed = 1;
    TakeStartSize();
}

void TimeSlowsDownEffect::TakeStartSize() {
    // A later reading would find the ring as the last run left it, not at its template size.
    if (sizeTaken_) return;
    sizeTaken_ = true;
    if (rg::Transform* inner = InnerRing())
        inCircleStartSize = glm::vec2(inner->LocalScale());
    else
        GetRuntime().Log().Error(Object().Name() +
                                 ": the slow-time overlay needs its inner ring as first child.");
}

void TimeSlowsDownEffect::StartIt(float time) {
    TakeStartSize();
    // A reused overlay may still carry the raised speed with which its last run was ended.
    GlobalSpeed = 1;
    StopAllRoutines(); // a run of the same object still going would fight this one
    StartRoutine(OutCircle(time));
}

rg::Transform* TimeSlowsDownEffect::InnerRing() const {
    const auto& children = GetTransform().Children();
    return children.empty() ? nullptr : children.front();
}

// The frame's game time times the speed factor.
float TimeSlowsDownEffect::Step() const {
    return GetRuntime().GetClock().DeltaTime() * GlobalSpeed;
}

rg::Routine TimeSlowsDownEffect::OutCircle(float time) {
    GetTransform().SetLocalScale({0, 0, 0});
    glm::vec2 c{0, 0};
    for (;;) {
        if (VectorsEqual(Flat(c), Flat(endSize))) {
            StartRoutine(InCircle(time));
            co_return;
        }
        // The step is a length in the plane: growing to (1, 1) covers 1.41, about 0.47 game
        // seconds at speed 3.
        c = glm::vec2(MoveTowards(Flat(c), Flat(endSize), outCircleSpeed * Step()));
        GetTransform().SetLocalScale(Flat(c));
        co_await rg::EndOfFrame();
    }
}

rg::Routine TimeSlowsDownEffect::InCircle(float time) {
    rg::Transform* inner = InnerRing();
    // A reused overlay comes back with the inner ring still full, so it is shrunk again first.
    if (inner) inner->SetLocalScale(Flat(inCircleStartSize));
    glm::vec2 c = inCircleStartSize;
    // A power-up of no time fills the ring at once.
    const float perSecond = time > 0 ? 1.1f / time : 1e9f;
    for (;;) {
        if (VectorsEqual(Flat(c), {1, 1, 0})) {
            GetRuntime().GetPool().Despawn(&Object());
            co_return;
        }
        // For a time of 8 the rate is 0.1375: from (0.3, 0.3) the ring needs about 7.2 game
        // seconds, from (0, 0) about 10.3.
        c = glm::vec2(MoveTowards(Flat(c), {1, 1, 0}, perSecond * Step()));
        // Without an inner ring `c` still runs its course, so the overlay still goes back to the
        // pool.
        if (inner) inner->SetLocalScale(Flat(c));
        co_await rg::EndOfFrame();
    }
}

} // namespace game
