#pragma once
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace rg {

class Runtime;
class SceneObject;
class Template;
class Transform;

// Reuses inactive copies of templates instead of making and destroying objects.
class Pool {
public:
    explicit Pool(Runtime& runtime) : runtime_(runtime) {}
    // An inactive instance of `t` when there is one, else a new copy; placed at
    // `position`/`rotation` (world), under `parent` when given, then activated.
    // A reused instance keeps every value it had when it was despawned.
    SceneObject* Spawn(const Template& t, glm::vec3 position, glm::quat rotation = {1, 0, 0, 0},
                       Transform* parent = nullptr);
    // Deactivates the object and keeps it for reuse. Objects not made by Spawn are
    // deactivated and reported in the log.
    void Despawn(SceneObject* object);
    size_t FreeCount(const Template& t) const;
    // Called when a pooled object is destroyed (its scene unloaded).
    void Forget(SceneObject* object);

private:
    Runtime& runtime_;
    std::unordered_map<const Template*, std::vector<SceneObject*>> free_;
};

} // namespace rg
