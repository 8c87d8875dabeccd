#pragma once
#include "runtime/component.hpp"

namespace game {

// Returns a pooled one-shot object (mostly a sound player) to the pool after its lifetime.
class SelfDeath final : public rg::Component {
public:
    // Seconds until the object goes back to the pool; -1 means never. Authored on the template.
    float _lifeTime = -1;

    float lifeTime() const { return _lifeTime; }
    // Stores the lifetime and starts counting it down (Call).
    void SetlifeTime(float seconds);
    // Returns the object to the pool after lifeTime game seconds (standing still while
    // paused); a new Call restarts the countdown.
    void Call();

private:
    rg::Routine ReturnAfter(float seconds);
};

} // namespace game
