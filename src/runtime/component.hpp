#pragma once
#include <concepts>
#include <cstdint>
#include <string>

#include "runtime/routine.hpp"

namespace rg {

class SceneObject;
class Transform;
class Runtime;
class Collider;
struct TypeInfo;

// The trigger callbacks a component type overrides, as bits. Contacts are delivered only to
// components whose type has the callback, and pairs of objects where no component listens
// are not kept at all (PhysicsWorld), so this is decided once per type, at compile time.
enum TriggerCallback : uint8_t {
    kTriggerEnter = 1,
    kTriggerStay = 2,
    kTriggerExit = 4,
    kAllTriggerCallbacks = kTriggerEnter | kTriggerStay | kTriggerExit,
};

// Base of every behaviour. The runtime calls the virtual callbacks in the frame
// order of the design: OnCreate once when the object is first active, OnEnable /
// OnDisable as the component becomes live or not, Start before its first frame,
// FixedUpdate / Update / LateUpdate while live, trigger callbacks after physics
// steps, OnDestroy when it is destroyed.
class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}

    SceneObject& Object() const { return *object_; }
    Transform& GetTransform() const;
    Runtime& GetRuntime() const;
    const TypeInfo* Type() const { return type_; }
    // TriggerCallback bits of this component's type (all of them when the type is unknown).
    uint8_t TriggerCallbacks() const { return triggerCallbacks_; }

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, on an object that is active in the hierarchy, and created.
    bool IsActiveAndEnabled() const { return live_; }

    // Starts a routine owned by this component; its first step runs inside this call.
    // Does nothing (and returns an invalid handle) when the object is not active.
    RoutineHandle StartRoutine(Routine&& routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    bool IsRunning(RoutineHandle handle) const;

    // Id from the content file this component was loaded from ("" when made in code).
    const std::string& ContentId() const { return contentId_; }

private:
    friend class SceneObject;
    friend class Runtime;
    friend class Scheduler;
    friend class ComponentRegistry;

    SceneObject* object_ = nullptr;
    const TypeInfo* type_ = nullptr;
    std::string contentId_;
    uint32_t routineHead_ = UINT32_MAX;
    uint32_t listIndex_ = UINT32_MAX; // index in the runtime's component list
    bool enabled_ = true;
    bool created_ = false; // OnCreate ran
    bool live_ = false;    // OnEnable ran and OnDisable has not yet
    bool started_ = false; // Start ran
    bool startQueued_ = false;
    bool destroyed_ = false;
    uint8_t triggerCallbacks_ = kAllTriggerCallbacks;
};

namespace detail {
// True while T still has Component's own (empty) callback. A callback that T redeclares
// out of reach (protected, private) counts as overridden.
template <class T>
concept InheritsTriggerEnter = requires {
    { &T::OnTriggerEnter } -> std::same_as<void (Component::*)(Collider&)>;
};
template <class T>
concept InheritsTriggerStay = requires {
    { &T::OnTriggerStay } -> std::same_as<void (Component::*)(Collider&)>;
};
template <class T>
concept InheritsTriggerExit = requires {
    { &T::OnTriggerExit } -> std::same_as<void (Component::*)(Collider&)>;
};
} // namespace detail

// The TriggerCallback bits of component type T.
template <class T>
constexpr uint8_t TriggerCallbacksOf() {
    return uint8_t((detail::InheritsTriggerEnter<T> ? 0 : kTriggerEnter) |
                   (detail::InheritsTriggerStay<T> ? 0 : kTriggerStay) |
                   (detail::InheritsTriggerExit<T> ? 0 : kTriggerExit));
}

} // namespace rg
