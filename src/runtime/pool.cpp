/*
 * Keeps despawned objects in one list per template and hands the latest one out again before
 * making a new copy. pooledFree_ marks an object as waiting in a list; Spawn, Despawn and Forget
 * change the flag and the list together.
 */
#include "runtime/pool.hpp"

#include <algorithm>

#include "runtime/runtime.hpp"
#include "runtime/template.hpp"

namespace rg {

SceneObject* Pool::Spawn(const Template& t, glm::vec3 position, glm::quat rotation, Transform* parent) {
    auto& list = free_[&t];
    while (!list.empty()) {
        SceneObject* o = list.back();
        list.pop_back();
        o->pooledFree_ = false;
        if (o->IsDestroyed()) continue;
        Transform& tr = o->GetTransform();
        // The parent is set before the pose, so that the position and rotation hold under the new
        // parent.
        if (parent && tr.Parent() != parent) tr.SetParent(parent, false);
        tr.SetPosition(position);
        tr.SetRotation(rotation);
        o->SetActive(true);
        return o;
    }
    return runtime_.Instantiate(t, position, rotation, parent);
}

void Pool::Despawn(SceneObject* o) {
    // A second Despawn must do nothing: listed twice, one object would be handed to two Spawn
    // calls.
    if (!o || o->pooledFree_) return;
    o->SetActive(false);
    if (!o->Origin()) {
        runtime_.Log().Error(o->Name() + " was not taken from the pool; it is only deactivated.");
        return;
    }
    o->pooledFree_ = true;
    free_[o->Origin()].push_back(o);
}

size_t Pool::FreeCount(const Template& t) const {
    auto it = free_.find(&t);
    return it == free_.end() ? 0 : it->second.size();
}

void Pool::Forget(SceneObject* o) {
    if (!o->pooledFree_) return;
    auto it = free_.find(o->Origin());
    if (it == free_.end()) return;
    auto& list = it->second;
    list.erase(std::remove(list.begin(), list.end(), o), list.end());
    o->pooledFree_ = false;
}

} // namespace rg
