/*
 * Builds one table of the program's component and record types and answers lookups in it by name
 * or C++ type. Functions collected by AddRegistration run once, inside Build on the first Get(),
 * and add their types through NewType; Build then links the bases and gathers inherited fields. A
 * function collected after that first Get() is not run, so registration has to come before any
 * use.
 */
#include "runtime/registry.hpp"

#include <stdexcept>

#include "runtime/component.hpp"
#include "runtime/self_registered.hpp"

namespace rg {
namespace {
using Pending = SelfRegistered<ComponentRegistry::Registration>;
} // namespace

const FieldInfo* TypeInfo::Field(const std::string& fieldName) const {
    for (const FieldInfo* f : fields)
        if (f->name == fieldName) return f;
    return nullptr;
}

bool TypeInfo::IsA(std::type_index base) const {
    for (const TypeInfo* t = this; t;)
        if (t->type == base)
            return true;
        else
            t = t->baseType == typeid(void) ? nullptr : ComponentRegistry::Get().Find(t->baseType);
    return false;
}

bool ComponentRegistry::AddRegistration(Registration r) {
    return Pending::Add(r);
}

ComponentRegistry& ComponentRegistry::Get() {
    // Never deleted, so TypeInfo pointers stay valid while other statics are destroyed.
    // Registration functions must not call Get(), which would re-enter this initialiser while it
    // runs.
    static ComponentRegistry* registry = [] {
        auto* r = new ComponentRegistry();
        r->Build();
        return r;
    }();
    return *registry;
}

TypeInfo& ComponentRegistry::NewType(std::string name, std::type_index type) {
    for (auto& t : types_)
        if (t->name == name || t->type == type)
            throw std::logic_error("component type registered twice: " + name);
    // Each TypeInfo has its own allocation, so references and pointers to it survive growth of
    // types_.
    auto info = std::make_unique<TypeInfo>();
    info->name = std::move(name);
    info->type = type;
    types_.push_back(std::move(info));
    return *types_.back();
}

void ComponentRegistry::Build() {
    for (Registration r : Pending::Items())
        r(*this);
    // Runs after all registrations, so a type may register before its base.
    for (auto& t : types_)
        t->base = t->baseType == typeid(void) ? nullptr : Find(t->baseType);
    // Inherited fields first, then the type's own, resolved through the base chain.
    for (auto& t : types_) {
        // For C derived from B derived from A the chain is A, B, C. The pointers gathered from it
        // lead into ownFields and ownReported, which must not grow afterwards.
        std::vector<const TypeInfo*> chain;
        for (const TypeInfo* c = t.get(); c;) {
            chain.insert(chain.begin(), c);
            c = c->baseType == typeid(void) ? nullptr : Find(c->baseType);
        }
        for (const TypeInfo* c : chain) {
            for (const FieldInfo& f : c->ownFields)
                t->fields.push_back(&f);
            for (const ReportedValue& r : c->ownReported)
                t->reported.push_back(&r);
        }
        for (const TypeInfo* c : chain)
            if (c != t.get())
                t->requiredChildren.insert(t->requiredChildren.end(), c->requiredChildren.begin(),
                                           c->requiredChildren.end());
    }
}

const TypeInfo* ComponentRegistry::Find(const std::string& name) const {
    for (auto& t : types_)
        if (t->name == name) return t.get();
    return nullptr;
}

const TypeInfo* ComponentRegistry::Find(std::type_index type) const {
    for (auto& t : types_)
        if (t->type == type) return t.get();
    return nullptr;
}

std::vector<const TypeInfo*> ComponentRegistry::All() const {
    std::vector<const TypeInfo*> out;
    for (auto& t : types_)
        out.push_back(t.get());
    return out;
}

std::unique_ptr<Component> ComponentRegistry::Create(const std::string& name) const {
    const TypeInfo* t = Find(name);
    // An unknown name, or a type without a component factory such as a record, gives null.
    if (!t || !t->create) return nullptr;
    auto c = t->create();
    c->type_ = t;
    return c;
}

} // namespace rg
