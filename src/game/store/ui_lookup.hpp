#pragma once
#include <string>

#include "runtime/runtime.hpp"
#include "runtime/scene_object.hpp"

namespace game {

// The component T of the named child of `parent`; null (and a content error in the log)
// when the child or its component is missing.
template <class T>
T* ChildComponent(rg::SceneObject* parent, const char* name) {
    if (!parent) return nullptr;
    rg::SceneObject* child = parent->FindChild(name);
    T* component = child ? child->GetComponent<T>() : nullptr;
    if (!component)
        if (rg::Runtime* runtime = rg::Runtime::Current())
            runtime->Log().Error(parent->Name() + " has no child \"" + name +
                                 "\" with the component it needs.");
    return component;
}

// The named child of `parent`; null (and a content error in the log) when it is missing.
inline rg::SceneObject* NamedChild(rg::SceneObject* parent, const char* name) {
    rg::SceneObject* child = parent ? parent->FindChild(name) : nullptr;
    if (parent && !child)
        if (rg::Runtime* runtime = rg::Runtime::Current())
            runtime->Log().Error(parent->Name() + " has no child \"" + name + "\".");
    return child;
}

} // namespace game
