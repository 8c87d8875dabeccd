// Scene objects: making them (in a scene, as prototypes of templates, from templates and
// from content), their place among a scene's roots, and the lookups by tag and name.
#include <algorithm>

#include "runtime/content_loader.hpp"
#include "runtime/field_traits.hpp"
#include "runtime/runtime.hpp"
#include "runtime/template.hpp"

namespace rg {

// ---------------------------------------------------------------- making objects

SceneObject* Runtime::NewObject(const std::string& name, Scene* scene, bool prototype) {
    // The new object is inactive and not yet among any scene's roots; callers attach and activate
    // it. Prototypes get no scene, whatever was passed in.
    auto* o = new SceneObject(*this, name);
    o->id_ = nextObjectId_++;
    o->prototype_ = prototype;
    o->scene_ = prototype ? nullptr : scene;
    return o;
}

// Puts the whole tree into the scene and lists its top object as a root. It does not take the
// object out of a former scene's roots, so DetachRoot has to come first when moving between
// scenes.
void Runtime::AttachRoot(SceneObject* o, Scene* scene) {
    // Recursive, so that moving a pooled object to the roots in play allocates nothing; trees
    // are as shallow as templates (bounded depth).
    auto follow = [scene](auto& self, SceneObject& x) -> void {
        x.scene_ = scene;
        for (Transform* c : x.transform_.Children())
            self(self, c->Object());
    };
    follow(follow, *o);
    auto& r = scene->roots_;
    // Attaching an object that is already a root keeps its place and does not list it twice.
    if (std::find(r.begin(), r.end(), o) == r.end()) r.push_back(o);
}

// Changes only the scene's root list; scene_ stays as it was until the object is attached
// elsewhere or deleted. Without a scene, as for a prototype, there is nothing to do.
void Runtime::DetachRoot(SceneObject* o) {
    if (!o->scene_) return;
    auto& r = o->scene_->roots_;
    r.erase(std::remove(r.begin(), r.end(), o), r.end());
}

SceneObject* Runtime::CreateObject(const std::string& name, Scene* scene) {
    // With no active scene, CreateScene makes "Untitled" the active one, so the next call reuses
    // it instead of making another.
    if (!scene) scene = activeScene_ ? activeScene_ : CreateScene("Untitled");
    SceneObject* o = NewObject(name, scene, false);
    AttachRoot(o, scene);
    // Comes after attaching, so that OnCreate and OnEnable already find the object among the
    // scene's roots.
    RefreshActivation(o);
    return o;
}

SceneObject* Runtime::Instantiate(const Template& t, glm::vec3 position, glm::quat rotation,
                                  Transform* parent) {
    CopyContext ctx;
    SceneObject* o = CloneTree(*this, t.Root(), ctx);
    // Marks the copy as made from this template; UnregisterTree uses the mark to have the pool
    // forget it when it is destroyed.
    o->origin_ = &t;
    Scene* scene = parent ? parent->Object().scene_ : (activeScene_ ? activeScene_ : CreateScene("Untitled"));
    if (parent) {
        o->transform_.SetParent(parent, false); // attaches and refreshes activation
        o->transform_.SetPosition(position);
        o->transform_.SetRotation(rotation);
    } else {
        // A root is placed before it is activated, so its callbacks already see the final position
        // and rotation.
        o->transform_.SetPosition(position);
        o->transform_.SetRotation(rotation);
        AttachRoot(o, scene);
        RefreshActivation(o);
    }
    return o;
}

SceneObject* Runtime::CreatePrototype(const std::string& name) {
    return NewObject(name, nullptr, true);
}

bool Runtime::LoadObjects(const nlohmann::json& objects, const std::string& file, Scene* scene,
                          std::vector<SceneObject*>& roots, std::vector<std::string>& errors) {
    if (!scene) scene = activeScene_ ? activeScene_ : CreateScene("Untitled");
    if (!objects.is_array()) {
        errors.push_back(file + ": expected an \"objects\" array");
        return false;
    }
    BusyScope busy(*this); // what the new objects ask for runs once they are all active
    // The caller's list may already hold roots, and only the new ones are activated here: with 2
    // present and 3 built, the loop runs over 2 to 4.
    const size_t first = roots.size();
    // A failed build returns before anything is activated.
    if (!ContentLoader::Build(*this, objects, file, scene, false, roots, errors)) return false;
    for (size_t i = first; i < roots.size(); ++i)
        RefreshActivation(roots[i]);
    return true;
}

void Runtime::DontDestroyOnLoad(SceneObject* o) {
    if (!o) return;
    // Only roots are listed in a scene, so asking for a child keeps its whole tree, from the
    // topmost parent down.
    while (o->Parent())
        o = o->Parent();
    // Must run while scene_ still names the old scene, because that is where the root entry is
    // removed.
    DetachRoot(o);
    std::vector<SceneObject*> stack{o};
    while (!stack.empty()) {
        SceneObject* x = stack.back();
        stack.pop_back();
        x->scene_ = persistentScene_;
        for (Transform* c : x->transform_.Children())
            stack.push_back(&c->Object());
    }
    AttachRoot(o, persistentScene_);
}

// ---------------------------------------------------------------- lookups

namespace {
// Depth first, an object before its children. An inactive object ends the search of its branch,
// since nothing below it can be active.
SceneObject* findTag(SceneObject* o, const std::string& tag) {
    if (!o->ActiveInHierarchy()) return nullptr;
    if (o->Tag() == tag) return o;
    for (Transform* c : o->GetTransform().Children())
        if (SceneObject* f = findTag(&c->Object(), tag)) return f;
    return nullptr;
}
// Goes on below a match, so tagged objects nested inside each other are all collected, parents
// first.
void collectTag(SceneObject* o, const std::string& tag, std::vector<SceneObject*>& out) {
    if (!o->ActiveInHierarchy()) return;
    if (o->Tag() == tag) out.push_back(o);
    for (Transform* c : o->GetTransform().Children())
        collectTag(&c->Object(), tag, out);
}
SceneObject* findName(SceneObject* o, const std::string& name) {
    if (!o->ActiveInHierarchy()) return nullptr;
    if (o->Name() == name) return o;
    for (Transform* c : o->GetTransform().Children())
        if (SceneObject* f = findName(&c->Object(), name)) return f;
    return nullptr;
}
} // namespace

// Goes by scene order, then root order, and the first active match wins; null when there is none.
SceneObject* Runtime::FindWithTag(const std::string& tag) const {
    for (auto& s : scenes_)
        for (SceneObject* r : s->roots_)
            if (SceneObject* f = findTag(r, tag)) return f;
    return nullptr;
}

// Appends to out without clearing it, so a reused list keeps its earlier entries.
void Runtime::FindAllWithTag(const std::string& tag, std::vector<SceneObject*>& out) const {
    for (auto& s : scenes_)
        for (SceneObject* r : s->roots_)
            collectTag(r, tag, out);
}

// The name must match exactly, and inactive objects are not found.
SceneObject* Runtime::FindByName(const std::string& name) const {
    for (auto& s : scenes_)
        for (SceneObject* r : s->roots_)
            if (SceneObject* f = findName(r, name)) return f;
    return nullptr;
}

} // namespace rg
