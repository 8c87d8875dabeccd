/*
 * Implements the parts of a scene node that reach beyond its own fields: lookup by name and path,
 * adding components, and following a change of parent or root order. A new active flag or parent
 * is stored first and then passed to the runtime's RefreshActivation, so the refresh sees the new
 * state.
 */
#include "runtime/scene_object.hpp"

#include <algorithm>

#include "runtime/registry.hpp"
#include "runtime/runtime.hpp"
#include "runtime/scene.hpp"

namespace rg {

// transform_ gets a reference to this object before scene_ and components_ are constructed, so
// Transform's constructor must not use them.
SceneObject::SceneObject(Runtime& runtime, std::string name)
    : runtime_(runtime), id_(0), name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() {
    // Children are owned by their parent.
    for (Transform* c : transform_.Children())
        delete &c->Object();
}

SceneObject* SceneObject::Parent() const {
    Transform* p = transform_.Parent();
    return p ? &p->Object() : nullptr;
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    runtime_.RefreshActivation(this);
}

SceneObject* SceneObject::FindChild(std::string_view name) const {
    for (Transform* c : transform_.Children())
        if (c->Object().Name() == name) return &c->Object();
    return nullptr;
}

// "A/B" takes child A, then looks for B in it; a missing name ends the walk with null. An empty
// path gives this object itself.
SceneObject* SceneObject::FindPath(std::string_view path) const {
    const SceneObject* o = this;
    while (o && !path.empty()) {
        size_t slash = path.find('/');
        o = o->FindChild(path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<SceneObject*>(o);
}

std::string SceneObject::Path() const {
    std::string p = name_;
    for (const SceneObject* o = Parent(); o; o = o->Parent())
        p = o->Name() + "/" + p;
    return p;
}

Component* SceneObject::AddComponent(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->object_ = this;
    // The lookup uses the dynamic type; a type found here replaces the callback bits set by the
    // typed overload.
    if (!c->type_) c->type_ = ComponentRegistry::Get().Find(std::type_index(typeid(*c)));
    if (c->type_) c->triggerCallbacks_ = c->type_->triggerCallbacks;
    triggerCallbacks_ |= c->triggerCallbacks_;
    components_.push_back(std::move(component));
    if (!prototype_) runtime_.RegisterComponent(c);
    Runtime::BusyScope busy(runtime_);
    if (activeInHierarchy_) runtime_.ActivateComponent(c);
    return c;
}

void SceneObject::OnParentChanged() {
    if (transform_.Parent()) {
        runtime_.DetachRoot(this);
        Scene* s = Parent()->scene_;
        // The subtree follows its new parent's scene. Recursive, so that reparenting a pooled
        // object in play allocates nothing; trees are as shallow as templates (bounded depth).
        auto follow = [s](auto& self, SceneObject& o) -> void {
            o.scene_ = s;
            for (Transform* c : o.transform_.Children())
                self(self, c->Object());
        };
        follow(follow, *this);
    } else if (scene_ && !prototype_) {
        // scene_ still names the scene the object was in as a child, so it becomes a root there.
        runtime_.AttachRoot(this, scene_);
    }
    runtime_.RefreshActivation(this);
}

int SceneObject::RootSiblingIndex() const {
    if (!scene_) return 0;
    auto& r = scene_->roots_;
    return int(std::find(r.begin(), r.end(), this) - r.begin());
}

// Removes before clamping, so index is the final position: moving A to 2 in [A, B, C] leaves [B,
// C], then gives [B, C, A].
void SceneObject::SetRootSiblingIndex(int index) {
    if (!scene_) return;
    auto& r = scene_->roots_;
    auto it = std::find(r.begin(), r.end(), this);
    if (it == r.end()) return;
    r.erase(it);
    index = std::clamp(index, 0, int(r.size()));
    r.insert(r.begin() + index, this);
}

} // namespace rg
