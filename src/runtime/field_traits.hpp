/*
 * Ties C++ members to content through type-erased functions. Registering a type runs its
 * description block against a TypeBuilder, which wraps each member pointer in read, copy and dump
 * functions and stores them in the type's TypeInfo; loaders then need only a TypeInfo and an
 * untyped pointer. Each function hands the member to the FieldTraits chosen by its type, and
 * arrays, records and shared records call back into FieldTraits for what they contain. A reader
 * returns false after adding an error line to the LoadContext, so the caller may go on to find
 * more.
 */
#pragma once
// How registered fields are read from content, copied into template instances and dumped.
//   LoadContext, CopyContext, DumpContext   where a value comes from and goes to
//   record helpers                          fields of records read, copied and dumped
//   FieldTraits<T>                          one per kind of value: bool, integers, enumerations
//                                           (by name when they have names), numbers, strings,
//                                           vectors, colours, object and component references,
//                                           assets and records by path, shared records, arrays
//   TypeBuilder<T>                          Field, State, Required, Reported, Base, RequireChild
//   RG_REGISTER_TYPE                        registers a type and describes its fields
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "runtime/asset.hpp"
#include "runtime/assets.hpp"
#include "runtime/color.hpp"
#include "runtime/component.hpp"
#include "runtime/enum_names.hpp"
#include "runtime/record.hpp"
#include "runtime/registry.hpp"
#include "runtime/scene_object.hpp"
#include "runtime/self_registered.hpp"

namespace rg {

class Runtime;

// Where a value is being read from, for references and for error lines that
// name the file, the object and the field.
struct LoadContext {
    // Both are held by reference and must outlive the context.
    Assets& assets;
    std::vector<std::string>& errors;
    // Kept current by the code that is reading, since Error builds its line from whatever they
    // hold at that moment.
    std::string file, object, component, field;
    // Null when there are no ids to look in; lookups then find nothing. The maps are not owned and
    // may still be growing when the context is made.
    const std::unordered_map<std::string, SceneObject*>* objects = nullptr;
    const std::unordered_map<std::string, Component*>* components = nullptr;

    LoadContext(Assets& a, std::vector<std::string>& e) : assets(a), errors(e) {}
    void Error(const std::string& message);
    SceneObject* FindObject(const std::string& id) const;
    Component* FindComponent(const std::string& id) const;
};

// Maps objects and components of a template to their copies.
struct CopyContext {
    std::unordered_map<const SceneObject*, SceneObject*> objects;
    std::unordered_map<const Component*, Component*> components;
    // A pointer without an entry is returned unchanged, so a reference to something outside the
    // copied tree keeps its target, while one inside the tree moves to the copy.
    template <class T>
    T* Map(T* p) const {
        if (!p) return nullptr;
        if constexpr (std::is_base_of_v<SceneObject, std::remove_const_t<T>>) {
            auto it = objects.find(p);
            return it == objects.end() ? p : it->second;
        } else {
            auto it = components.find(p);
            // The map stores plain Component pointers; dynamic_cast brings back the field's type
            // and gives null if the copy is not of that type.
            return it == components.end() ? p : dynamic_cast<T*>(it->second);
        }
    }
};

struct DumpContext {};

// Record fields receive the record through rg::Record when it derives from it (so that a
// field registered on a base is found inside any kind), else as the record itself.
template <class T>
void* RecordPointer(T* p) {
    // The cast matters when Record is not the first base of T: its address then differs from the
    // object's, and TypeBuilder::Self casts back from a Record*.
    if constexpr (std::is_base_of_v<Record, T>)
        return static_cast<Record*>(p);
    else
        return p;
}
template <class T>
const void* RecordPointer(const T* p) {
    // Must mirror the overload above, since a copy passes a const source and a mutable target to
    // the same field functions.
    if constexpr (std::is_base_of_v<Record, T>)
        return static_cast<const Record*>(p);
    else
        return p;
}

bool ReadRecordFields(const TypeInfo& type, void* record, const json& value, LoadContext& ctx);
// src and dst must both have the pointer form the field functions expect, which is what
// RecordPointer makes.
void CopyRecordFields(const TypeInfo& type, const void* src, void* dst, CopyContext& ctx);
json DumpRecordFields(const TypeInfo& type, const void* record, DumpContext& ctx);
// With a null ctx a missing type gives null without an error line; Copy and Dump below use that to
// fall back quietly.
const TypeInfo* FindRecordType(std::type_index type, LoadContext* ctx);
// "#id" references; an empty string or null means none.
bool ParseReference(const json& value, std::string& id, LoadContext& ctx);
// A JSON integer within [lo, hi]; false for other values and integers outside it.
bool IntegerIn(const json& value, int64_t lo, int64_t hi, int64_t& out);
// A JSON number that a float holds (finite, within its range); an error line otherwise.
bool ReadFloat(const json& value, float& out, LoadContext& ctx);
// A value for an error line: numbers, strings and the like as written, arrays and objects by
// their kind (they may be nested without end).
std::string Shown(const json& value);

// The fallback for types that no specialization matches. Enable is the slot through which the
// enable_if specializations select themselves.
template <class T, class Enable = void>
struct FieldTraits {
    // Plain records by value: an object with the record's registered fields.
    static const char* Name() { return "record"; }
    // An unregistered record is an error when read, whereas Copy falls back to plain assignment
    // and Dump to null.
    static bool Read(const json& v, T& out, LoadContext& ctx) {
        const TypeInfo* t = FindRecordType(typeid(T), &ctx);
        return t && ReadRecordFields(*t, RecordPointer(&out), v, ctx);
    }
    static void Copy(const T& src, T& dst, CopyContext& ctx) {
        if (const TypeInfo* t = FindRecordType(typeid(T), nullptr))
            CopyRecordFields(*t, RecordPointer(&src), RecordPointer(&dst), ctx);
        else
            dst = src;
    }
    static json Dump(const T& v, DumpContext& ctx) {
        const TypeInfo* t = FindRecordType(typeid(T), nullptr);
        return t ? DumpRecordFields(*t, RecordPointer(&v), ctx) : json();
    }
};

template <>
struct FieldTraits<bool> {
    static const char* Name() { return "bool"; }
    // Numbers are refused: 0 and 1 do not stand for false and true.
    static bool Read(const json& v, bool& out, LoadContext& ctx) {
        if (!v.is_boolean()) return ctx.Error("expected a bool"), false;
        out = v.get<bool>();
        return true;
    }
    static void Copy(const bool& s, bool& d, CopyContext&) { d = s; }
    static json Dump(const bool& v, DumpContext&) { return v; }
};

// bool is excluded because C++ counts it as an integral type and it has its own specialization
// above.
template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static const char* Name() { return "integer"; }
    static bool Read(const json& v, T& out, LoadContext& ctx) {
        // The JSON kind decides, not the value: 3 is an integer, 3.0 is not.
        if (!v.is_number_integer()) return ctx.Error("expected an integer"), false;
        // Compared in the signedness the JSON value is stored in, before narrowing: 300 for a
        // uint8_t field is refused instead of wrapping to 44, and -1 is refused for any unsigned
        // field.
        const bool inRange =
            v.is_number_unsigned() ? std::in_range<T>(v.get<uint64_t>()) : std::in_range<T>(v.get<int64_t>());
        if (!inRange)
            return ctx.Error(Shown(v) + " is out of the range " +
                             std::to_string(std::numeric_limits<T>::min()) + " to " +
                             std::to_string(std::numeric_limits<T>::max())),
                   false;
        out = v.get<T>();
        return true;
    }
    static void Copy(const T& s, T& d, CopyContext&) { d = s; }
    static json Dump(const T& v, DumpContext&) { return v; }
};

// An enumeration with names accepts only its listed values, by name or number. One without names
// accepts integers without comparing them to its enumerators.
template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_enum_v<T>>> {
    static const char* Name() {
        if constexpr (NamedEnum<T>)
            return "name";
        else
            return "enumeration (integer)";
    }
    static bool Read(const json& v, T& out, LoadContext& ctx) {
        if constexpr (NamedEnum<T>) {
            int64_t number = 0;
            // False for strings and for numbers outside 32 bits, so number is compared only when
            // it was really read.
            const bool isNumber = IntegerIn(v, INT32_MIN, INT32_MAX, number);
            for (const auto& [name, value] : EnumNames<T>::kValues)
                if ((v.is_string() && v.get_ref<const std::string&>() == name) ||
                    (isNumber && number == int64_t(value)))
                    return out = value, true;
            // Nothing matched, so the accepted names are joined for the message, as in "None,
            // Freeze".
            std::string list;
            for (const auto& [name, value] : EnumNames<T>::kValues)
                list += (list.empty() ? "" : ", ") + std::string(name);
            return ctx.Error("expected one of " + list + " (or its number)"), false;
        } else {
            int64_t number = 0;
            if (!IntegerIn(v, INT32_MIN, INT32_MAX, number))
                return ctx.Error("expected an integer enumeration value (32 bits)"), false;
            out = static_cast<T>(number);
            return true;
        }
    }
    static void Copy(const T& s, T& d, CopyContext&) { d = s; }
    static json Dump(const T& v, DumpContext&) {
        // A value without a name falls through and is written as its number.
        if constexpr (NamedEnum<T>)
            if (std::string_view name = EnumName(v); !name.empty()) return std::string(name);
        return static_cast<int64_t>(v);
    }
};

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static const char* Name() { return "number"; }
    static bool Read(const json& v, T& out, LoadContext& ctx) {
        // Integers are accepted here too, so content may write 2 for 2.0.
        if (!v.is_number()) return ctx.Error("expected a number"), false;
        const double d = v.get<double>();
        // Checked as a double before narrowing: 1e39 is finite as a double but above the float
        // maximum of about 3.4e38, and converting it would be undefined.
        if (!std::isfinite(d) || std::fabs(d) > double(std::numeric_limits<T>::max()))
            return ctx.Error(Shown(v) + " is out of the range of a number"), false;
        out = T(d);
        return true;
    }
    static void Copy(const T& s, T& d, CopyContext&) { d = s; }
    static json Dump(const T& v, DumpContext&) { return v; }
};

template <>
struct FieldTraits<std::string> {
    static const char* Name() { return "string"; }
    static bool Read(const json& v, std::string& out, LoadContext& ctx) {
        if (!v.is_string()) return ctx.Error("expected a string"), false;
        out = v.get<std::string>();
        return true;
    }
    static void Copy(const std::string& s, std::string& d, CopyContext&) { d = s; }
    static json Dump(const std::string& v, DumpContext&) { return v; }
};

template <int N>
struct FieldTraits<glm::vec<N, float, glm::defaultp>> {
    using V = glm::vec<N, float, glm::defaultp>;
    static const char* Name() { return "vector"; }
    // The length must be exactly N. Numbers are written as they are read, so a failure at the
    // second one leaves the first already changed in out.
    static bool Read(const json& v, V& out, LoadContext& ctx) {
        if (!v.is_array() || v.size() != size_t(N))
            return ctx.Error("expected an array of " + std::to_string(N) + " numbers"), false;
        for (int i = 0; i < N; ++i) {
            if (!v[size_t(i)].is_number()) return ctx.Error("expected numbers in the array"), false;
            if (!ReadFloat(v[size_t(i)], out[i], ctx)) return false;
        }
        return true;
    }
    static void Copy(const V& s, V& d, CopyContext&) { d = s; }
    static json Dump(const V& v, DumpContext&) {
        json a = json::array();
        for (int i = 0; i < N; ++i)
            a.push_back(v[i]);
        return a;
    }
};

template <>
struct FieldTraits<Color> {
    static const char* Name() { return "colour"; }
    static bool Read(const json& v, Color& out, LoadContext& ctx);
    static void Copy(const Color& s, Color& d, CopyContext&) { d = s; }
    // Written as four numbers in the order r, g, b, a, a form that Read takes back.
    static json Dump(const Color& v, DumpContext&) { return json::array({v.r, v.g, v.b, v.a}); }
};

template <>
struct FieldTraits<SceneObject*> {
    static const char* Name() { return "object reference"; }
    // out becomes null both for an empty reference and for an unknown id, but only the unknown id
    // is an error.
    static bool Read(const json& v, SceneObject*& out, LoadContext& ctx) {
        std::string id;
        if (!ParseReference(v, id, ctx)) return false;
        if (id.empty()) return out = nullptr, true;
        out = ctx.FindObject(id);
        if (!out) return ctx.Error("dangling reference '#" + id + "'"), false;
        return true;
    }
    // Map moves a reference within the copied tree to the copy; plain assignment would leave the
    // new instance pointing into its template.
    static void Copy(SceneObject* const& s, SceneObject*& d, CopyContext& ctx) { d = ctx.Map(s); }
    static json Dump(SceneObject* const& v, DumpContext&) { return v ? json(v->Path()) : json(); }
};

// Pointers: components by "#id" (a component id, or an object id whose component of
// the type is taken), assets and records by content path.
template <class P>
struct FieldTraits<
    P*, std::enable_if_t<std::is_class_v<P> && !std::is_same_v<std::remove_const_t<P>, SceneObject>>> {
    using T = std::remove_const_t<P>;
    static const char* Name() {
        if constexpr (std::is_base_of_v<Component, T>)
            return "component reference";
        else
            return "content path";
    }
    static bool Read(const json& v, P*& out, LoadContext& ctx) {
        if constexpr (std::is_base_of_v<Component, T>) {
            std::string id;
            if (!ParseReference(v, id, ctx)) return false;
            if (id.empty()) return out = nullptr, true;
            // Component ids are tried before object ids. If the id names a component of another
            // type, an object with the same id is not tried and the read fails below.
            if (Component* c = ctx.FindComponent(id))
                out = dynamic_cast<T*>(c);
            else if (SceneObject* o = ctx.FindObject(id))
                out = o->GetComponent<T>();
            else
                return ctx.Error("dangling reference '#" + id + "'"), false;
            if (!out) return ctx.Error("reference '#" + id + "' has no component of the field's type"), false;
            return true;
        } else {
            if (v.is_null()) return out = nullptr, true;
            if (!v.is_string()) return ctx.Error("expected a content path"), false;
            std::string path = v.get<std::string>();
            // An empty path means none, just as null does, and is not looked up.
            if (path.empty()) return out = nullptr, true;
            std::string error;
            // Types derived from Asset are fetched with Get; other classes are taken to be records
            // stored in files of their own.
            if constexpr (std::is_base_of_v<Asset, T>)
                out = ctx.assets.Get<T>(path, &error);
            else
                out = ctx.assets.GetRecord<T>(path, &error);
            if (!out) return ctx.Error("missing '" + path + "': " + error), false;
            return true;
        }
    }
    // Component pointers are moved to the copied tree, while assets and records are shared, so the
    // copies point at the same one.
    static void Copy(P* const& s, P*& d, CopyContext& ctx) {
        if constexpr (std::is_base_of_v<Component, T>)
            d = ctx.Map(s);
        else
            d = s;
    }
    static json Dump(P* const& v, DumpContext&) {
        // Writes an identity and not the contents, so components that refer to each other cannot
        // make the dump recurse. A component appears as its object's path, a colon and its type
        // name.
        if (!v) return json();
        if constexpr (std::is_base_of_v<Component, T>)
            return v->Object().Path() + ":" + (v->Type() ? v->Type()->name : "?");
        else if constexpr (std::is_base_of_v<Asset, T>)
            return v->AssetPath();
        else
            return "record";
    }
};

// Authored records shared by every copy (for example an animator's sequences).
template <class R>
struct FieldTraits<std::shared_ptr<R>> {
    static const char* Name() { return "record"; }
    static bool Read(const json& v, std::shared_ptr<R>& out, LoadContext& ctx) {
        if (v.is_null()) return out = nullptr, true;
        // Read into a fresh record, so a failure leaves out untouched and other holders of the old
        // record see no change.
        auto r = std::make_shared<R>();
        if (!FieldTraits<R>::Read(v, *r, ctx)) return false;
        out = std::move(r);
        return true;
    }
    // Copies the pointer and not the record, so a change made through one holder is seen by the
    // others.
    static void Copy(const std::shared_ptr<R>& s, std::shared_ptr<R>& d, CopyContext&) { d = s; }
    static json Dump(const std::shared_ptr<R>& v, DumpContext& ctx) {
        return v ? FieldTraits<R>::Dump(*v, ctx) : json();
    }
};

template <class T>
struct FieldTraits<std::vector<T>> {
    static const char* Name() { return "array"; }
    static bool Read(const json& v, std::vector<T>& out, LoadContext& ctx) {
        if (!v.is_array()) return ctx.Error("expected an array"), false;
        // Items are built apart and moved in only when all are good, so a failed read keeps the
        // old array.
        std::vector<T> items(v.size());
        bool ok = true;
        // Read is called before ok is tested, so one bad item does not hide the errors of later
        // ones.
        for (size_t i = 0; i < v.size(); ++i)
            ok = FieldTraits<T>::Read(v[i], items[i], ctx) && ok;
        if (ok) out = std::move(items);
        return ok;
    }
    static void Copy(const std::vector<T>& s, std::vector<T>& d, CopyContext& ctx) {
        // Sized first so that each item has a target. Items go through FieldTraits instead of
        // vector assignment because references inside them may need remapping.
        d.resize(s.size());
        for (size_t i = 0; i < s.size(); ++i)
            FieldTraits<T>::Copy(s[i], d[i], ctx);
    }
    static json Dump(const std::vector<T>& v, DumpContext& ctx) {
        json a = json::array();
        for (const T& x : v)
            a.push_back(FieldTraits<T>::Dump(x, ctx));
        return a;
    }
};

// Describes the fields of one type; see RG_REGISTER_TYPE.
template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    // M may be T or one of its bases, so inherited members can be registered too. The functions
    // capture only the member pointer and receive the object on each call, so one FieldInfo serves
    // every instance.
    template <class M, class F>
    TypeBuilder& Field(const std::string& name, F M::*member, FieldRole role = FieldRole::Authored,
                       bool required = false) {
        static_assert(std::is_base_of_v<M, T> || std::is_same_v<M, T>);
        FieldInfo f;
        f.name = name;
        f.typeName = FieldTraits<F>::Name();
        f.role = role;
        f.required = required;
        // The caller must pass owner in the form that Self expects for T; once the type is erased
        // the compiler cannot check it.
        f.read = [member](void* owner, const json& v, LoadContext& ctx) {
            return FieldTraits<F>::Read(v, Self(owner)->*member, ctx);
        };
        f.copy = [member](const void* src, void* dst, CopyContext& ctx) {
            FieldTraits<F>::Copy(Self(src)->*member, Self(dst)->*member, ctx);
        };
        f.dump = [member](const void* owner, DumpContext& ctx) {
            return FieldTraits<F>::Dump(Self(owner)->*member, ctx);
        };
        // Goes into the type's own list, in the order the description block calls Field.
        info_.ownFields.push_back(std::move(f));
        return *this;
    }
    // Registers a full field with read, copy and dump, but under the State role and not required.
    template <class M, class F>
    TypeBuilder& State(const std::string& name, F M::*member) {
        return Field(name, member, FieldRole::State);
    }
    // Content that leaves this field out is reported by ReadRecordFields for records and by the
    // content loader for components.
    template <class M, class F>
    TypeBuilder& Required(const std::string& name, F M::*member) {
        return Field(name, member, FieldRole::Authored, true);
    }
    // A value the state dump shows, read through a const getter of the type (see ReportedValue).
    template <class M, class R>
    TypeBuilder& Reported(const std::string& name, R (M::*getter)() const) {
        static_assert(std::is_base_of_v<M, T> || std::is_same_v<M, T>);
        using V = std::remove_cvref_t<R>;
        // The getter may return a value or a const reference; V strips both, so FieldTraits is
        // chosen by the plain type. There is no read or copy, only a dump.
        info_.ownReported.push_back({name, [getter](const void* owner, DumpContext& ctx) {
                                         return FieldTraits<V>::Dump((Self(owner)->*getter)(), ctx);
                                     }});
        return *this;
    }
    template <class B>
    TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T>);
        // Only the identity of the base is kept, so this call does not need the base's TypeInfo.
        info_.baseType = typeid(B);
        return *this;
    }
    // The content loader looks for the child after the whole tree is built, on each described
    // object that holds this component.
    TypeBuilder& RequireChild(const std::string& childName) {
        info_.requiredChildren.push_back(childName);
        return *this;
    }

    // Component fields receive a Component*, records of files an rg::Record*, other records a T*.
    static T* Self(void* p) {
        // The way back must go through the same base that the void* was made from. Casting
        // straight to T* would give a wrong address when that base does not lie at the start of T.
        if constexpr (std::is_base_of_v<Component, T>)
            return static_cast<T*>(static_cast<Component*>(p));
        else if constexpr (std::is_base_of_v<Record, T>)
            return static_cast<T*>(static_cast<Record*>(p));
        else
            return static_cast<T*>(p);
    }
    static const T* Self(const void* p) {
        // Serves the source of a copy and the dump functions; it must choose the same branch as
        // the overload above.
        if constexpr (std::is_base_of_v<Component, T>)
            return static_cast<const T*>(static_cast<const Component*>(p));
        else if constexpr (std::is_base_of_v<Record, T>)
            return static_cast<const T*>(static_cast<const Record*>(p));
        else
            return static_cast<const T*>(p);
    }

private:
    // Not owned: the builder is a local of RegisterType, while the TypeInfo comes from the
    // registry.
    TypeInfo& info_;
};

namespace detail {
// Makes the TypeInfo, fills in what the C++ type alone tells, then lets the description block add
// the fields. A type that is neither a Component nor a Record gets no create function.
template <class T>
void RegisterType(ComponentRegistry& r, const char* name, void (*describe)(TypeBuilder<T>&)) {
    TypeInfo& info = r.NewType(name, typeid(T));
    if constexpr (std::is_base_of_v<Component, T>) {
        info.isComponent = true;
        // Worked out at compile time from the overrides: OnTriggerEnter alone gives 1,
        // OnTriggerEnter with OnTriggerExit gives 1 | 4 = 5.
        info.triggerCallbacks = TriggerCallbacksOf<T>();
        // An abstract type can still describe its fields; create stays empty, and the content
        // loader reports an error when content asks for such a component.
        if constexpr (!std::is_abstract_v<T>)
            info.create = [] { return std::unique_ptr<Component>(new T()); };
    } else if constexpr (std::is_base_of_v<Record, T> && !std::is_abstract_v<T>) {
        // Returned as a Record pointer, the same form in which the field functions of these types
        // take their owner.
        info.createRecord = [] { return std::unique_ptr<Record>(new T()); };
    }
    TypeBuilder<T> b(info);
    // Runs the block written after RG_REGISTER_TYPE, where this builder goes by the name "type".
    describe(b);
}
} // namespace detail

// Records stored as their own files ("Weapons/rifle.json"): the file is one object of the
// record's registered fields and names its kind in "type" (Assets::GetRecord).
template <>
struct AssetLoader<RecordAsset> {
    static std::unique_ptr<RecordAsset> Load(Assets& assets, const std::string& path, std::string& error);
};

// Registers a component or record type under a content name and describes its fields:
//   RG_REGISTER_TYPE(Wall, "Wall") { type.Field("maxHealth", &Wall::maxHealth); }
#define RG_REGISTER_TYPE(T, NAME)                                                                            \
    static void RG_SELF_REGISTERED_CAT(rgDescribe, __LINE__)(::rg::TypeBuilder<T> & type);                   \
    RG_SELF_REGISTER(::rg::ComponentRegistry::AddRegistration([](::rg::ComponentRegistry& r) {               \
        ::rg::detail::RegisterType<T>(r, NAME, &RG_SELF_REGISTERED_CAT(rgDescribe, __LINE__));               \
    }));                                                                                                     \
    static void RG_SELF_REGISTERED_CAT(rgDescribe, __LINE__)([[maybe_unused]] ::rg::TypeBuilder<T> & type)

} // namespace rg
