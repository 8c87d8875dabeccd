#pragma once
#include "runtime/component.hpp"
#include "runtime/registry.hpp"
#include "runtime/scene_object.hpp"

namespace rg {

// The registered type of T (null when T is not registered); found once per T.
template <class T>
const TypeInfo* RegisteredType() {
    static const TypeInfo* const type = ComponentRegistry::Get().Find<T>();
    return type;
}

// Whether `c` is a T: by its registered type (a pointer walk up the registered bases), or
// by a cast for a component of an unregistered type.
template <class T>
bool IsComponentOf(const Component& c) {
    const TypeInfo* want = RegisteredType<T>();
    if (c.Type() && want) return c.Type()->DerivesFrom(want);
    return dynamic_cast<const T*>(&c) != nullptr;
}

// The first component of type T on an object, as GetComponent<T>() but without a
// dynamic_cast per component: the UI looks components up many times a frame.
template <class T>
T* FindComponent(const SceneObject& o) {
    const TypeInfo* want = RegisteredType<T>();
    for (const auto& c : o.Components()) {
        const TypeInfo* type = c->Type();
        if (type && want ? type->DerivesFrom(want) : dynamic_cast<const T*>(c.get()) != nullptr)
            return static_cast<T*>(c.get());
    }
    return nullptr;
}

} // namespace rg
