/*
 * Keeps one entry per registered type, which SetRaw overwrites and Forget blanks without removing
 * it, so a later registration reuses the slot.
 */
#include "runtime/instances.hpp"

namespace rg {

void Instances::SetRaw(std::type_index type, Component* component, void* asType) {
    for (Entry& e : instances_)
        if (e.type == type) {
            e.asType = asType;
            e.owner = component;
            return;
        }
    instances_.push_back({type, asType, component});
}

void Instances::Forget(const Component* c) {
    // The loop runs on after a match because one component may be registered under several types.
    for (Entry& e : instances_)
        if (e.owner == c) {
            e.asType = nullptr;
            e.owner = nullptr;
        }
}

} // namespace rg
