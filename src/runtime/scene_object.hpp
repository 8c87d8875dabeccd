#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/component.hpp"
#include "runtime/transform.hpp"

namespace rg {

class Runtime;
class Scene;
class Template;

// A named node of a scene: transform, tag, layer, active flag and components.
// Objects are owned by their scene (roots) or by their parent (children).
class SceneObject {
public:
    SceneObject(Runtime& runtime, std::string name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    Runtime& GetRuntime() const { return runtime_; }
    uint64_t Id() const { return id_; }
    const std::string& Name() const { return name_; }
    // Assigned in place: renaming a pooled object reuses its buffer.
    void SetName(std::string_view name) { name_.assign(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool IsDestroyed() const { return destroyQueued_; }
    bool IsPrototype() const { return prototype_; }

    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }
    SceneObject* Parent() const;
    Scene* GetScene() const { return scene_; }
    // Direct child by name, inactive ones included; null when there is none.
    SceneObject* FindChild(std::string_view name) const;
    // Descendant by a "A/B/C" path of child names.
    SceneObject* FindPath(std::string_view path) const;
    // Names from the root down, joined with '/'.
    std::string Path() const;

    Component* AddComponent(std::unique_ptr<Component> component);
    // A creation callback may destroy the object again; outside a frame that happens when
    // this call returns, so the pointer is typed before it can dangle.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* typed = component.get();
        component->triggerCallbacks_ = TriggerCallbacksOf<T>(); // known here even when T is unregistered
        AddComponent(std::move(component));
        return typed;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
    // TriggerCallback bits of every component ever added (zero: no trigger contact of this
    // object is heard, so the physics keeps none).
    uint8_t TriggerCallbacks() const { return triggerCallbacks_; }

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    // This object first, then its descendants depth first; inactive ones only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* c : transform_.Children())
            if (T* t = c->Object().template GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        GetComponents<T>(out);
        for (Transform* c : transform_.Children())
            c->Object().template GetComponentsInChildren<T>(out, includeInactive);
    }
    // This object first, then its parents.
    template <class T>
    T* GetComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->Parent())
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }

    // The template this object was made from (pool bookkeeping); null otherwise.
    const Template* Origin() const { return origin_; }
    void SetOrigin(const Template* t) { origin_ = t; }
    const std::string& ContentId() const { return contentId_; }
    void SetContentId(std::string id) { contentId_ = std::move(id); }

    // Used by Transform when the parent changes, and by scenes.
    void OnParentChanged();
    int RootSiblingIndex() const;
    void SetRootSiblingIndex(int index);

private:
    friend class Runtime;
    friend class Scene;
    friend class Pool;

    Runtime& runtime_;
    uint64_t id_;
    std::string name_;
    std::string tag_ = "Untagged";
    std::string contentId_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyQueued_ = false;
    bool prototype_ = false;  // part of a template: never active, never updated
    bool destroying_ = false; // being torn down: counts as inactive
    bool pooledFree_ = false; // despawned and waiting in the pool
    uint8_t triggerCallbacks_ = 0;
    Transform transform_;
    Scene* scene_ = nullptr;
    const Template* origin_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
};

} // namespace rg
