#pragma once

namespace rg {
class SceneObject;
}

namespace game {

// Returns a pooled one-off object (a hit effect, a freeze area, a muzzle flash) to the pool
// after `seconds` game seconds: through the level controller's delayed call, or, outside a
// level, through the object's own SelfDeath. Without either the object stays.
void ReturnToPoolLater(rg::SceneObject* object, float seconds);

} // namespace game
