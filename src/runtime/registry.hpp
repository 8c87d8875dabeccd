#pragma once
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

namespace rg {

class Component;
class Record;
class SceneObject;
struct LoadContext;
struct CopyContext;
struct DumpContext;
using json = nlohmann::json;

enum class FieldRole { Authored, State };

// One registered field of a component or record type. The functions take a
// pointer to the owning component or record.
struct FieldInfo {
    std::string name;
    std::string typeName;
    FieldRole role = FieldRole::Authored;
    bool required = false;
    std::function<bool(void* owner, const json& value, LoadContext& ctx)> read;
    std::function<void(const void* src, void* dst, CopyContext& ctx)> copy;
    std::function<json(const void* owner, DumpContext& ctx)> dump;
};

// A value of the run that the state dump shows beside the fields, read through a getter
// (counters a component keeps private, whether a sound is playing). Content never sets it;
// copies and the content checker do not see it.
struct ReportedValue {
    std::string name;
    std::function<json(const void* owner, DumpContext& ctx)> dump;
};

// A registered component or record type: its name, how to make one, its fields.
struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;    // components only
    std::function<std::unique_ptr<Record>()> createRecord; // concrete kinds of rg::Record
    std::function<const void*(const Component*)> asBase;   // component -> most derived object
    std::type_index baseType = typeid(void);
    const TypeInfo* base = nullptr; // the registered type of baseType, resolved when the registry is built
    std::vector<FieldInfo> ownFields;
    std::vector<ReportedValue> ownReported;
    // Own fields (and reported values) after the inherited ones; filled when the registry is built.
    std::vector<const FieldInfo*> fields;
    std::vector<const ReportedValue*> reported;
    bool isComponent = false;
    // Components: the trigger callbacks the type overrides (TriggerCallback bits).
    uint8_t triggerCallbacks = 0;
    // Names of children that an object carrying this component must have.
    std::vector<std::string> requiredChildren;

    const FieldInfo* Field(const std::string& fieldName) const;
    // This type or one of its registered bases is `base`.
    bool IsA(std::type_index base) const;
    // The same by registered type, without lookups (for per-frame component searches).
    bool DerivesFrom(const TypeInfo* other) const {
        for (const TypeInfo* t = this; t; t = t->base)
            if (t == other) return true;
        return false;
    }
};

template <class T>
class TypeBuilder;

// All component and record types of the program. Types register once, in the
// file that defines them, with RG_REGISTER_TYPE (runtime/field_traits.hpp).
class ComponentRegistry {
public:
    static ComponentRegistry& Get();

    const TypeInfo* Find(const std::string& name) const;
    const TypeInfo* Find(std::type_index type) const;
    template <class T>
    const TypeInfo* Find() const {
        return Find(std::type_index(typeid(T)));
    }
    std::vector<const TypeInfo*> All() const;

    std::unique_ptr<Component> Create(const std::string& name) const;

    using Registration = void (*)(ComponentRegistry&);
    static bool AddRegistration(Registration r);
    TypeInfo& NewType(std::string name, std::type_index type);

private:
    ComponentRegistry() = default;
    void Build();
    std::vector<std::unique_ptr<TypeInfo>> types_;
};

} // namespace rg
