#include "game/level/self_death.hpp"

#include "runtime/field_traits.hpp"
#include "runtime/pool.hpp"
#include "runtime/runtime.hpp"

namespace game {

RG_REGISTER_TYPE(SelfDeath, "SelfDeath") {
    type.Field("_lifeTime", &SelfDeath::_lifeTime);
}

void SelfDeath::SetlifeTime(float seconds) {
    _lifeTime = seconds;
    Call();
}

// The countdown runs on this component rather than on the level controller: returning the
// object to the pool early (or deactivating it) ends it, so a stale countdown can never
// despawn the object's next use, and one-shot objects also go back outside a level.
void SelfDeath::Call() {
    if (_lifeTime == -1) return;
    StopAllRoutines();
    StartRoutine(ReturnAfter(_lifeTime));
}

rg::Routine SelfDeath::ReturnAfter(float seconds) {
    co_await rg::WaitSeconds(seconds);
    GetRuntime().GetPool().Despawn(&Object());
}

} // namespace game
