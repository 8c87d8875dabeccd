/*
 * Holds the non-template half of field reading: error lines, "#id" parsing, checked numbers, and
 * the loops that read, copy and dump a registered type's fields. Readers report through the shared
 * LoadContext and return false, so a caller can go on and gather further errors. The record loops
 * reach values only through the functions stored in each FieldInfo.
 */
#include "runtime/field_traits.hpp"

namespace rg {

void LoadContext::Error(const std::string& message) {
    // Empty parts are left out: file a.json, object Root/Gun and field speed give "a.json: object
    // 'Root/Gun': field 'speed': " and then the message.
    std::string line = file.empty() ? std::string("<code>") : file;
    if (!object.empty()) line += ": object '" + object + "'";
    if (!component.empty()) line += ": component '" + component + "'";
    if (!field.empty()) line += ": field '" + field + "'";
    errors.push_back(line + ": " + message);
}

SceneObject* LoadContext::FindObject(const std::string& id) const {
    if (!objects) return nullptr;
    auto it = objects->find(id);
    return it == objects->end() ? nullptr : it->second;
}

Component* LoadContext::FindComponent(const std::string& id) const {
    if (!components) return nullptr;
    auto it = components->find(id);
    return it == components->end() ? nullptr : it->second;
}

// True with an empty id means a valid "none"; false means an error was reported. "#gun" gives
// "gun", and a lone "#" is an error.
bool ParseReference(const json& v, std::string& id, LoadContext& ctx) {
    id.clear();
    if (v.is_null()) return true;
    if (!v.is_string()) return ctx.Error("expected a reference \"#id\""), false;
    std::string s = v.get<std::string>();
    if (s.empty()) return true;
    if (s[0] != '#' || s.size() < 2)
        return ctx.Error("expected a reference \"#id\", got \"" + s + "\""), false;
    id = s.substr(1);
    return true;
}

// out may be written even when the result is false, so use it only on true.
bool IntegerIn(const json& v, int64_t lo, int64_t hi, int64_t& out) {
    if (!v.is_number_integer()) return false;
    // Compared as unsigned first, since a value above the int64_t maximum could turn negative when
    // converted and pass for a small number.
    if (v.is_number_unsigned()) {
        const uint64_t u = v.get<uint64_t>();
        if (hi < 0 || u > uint64_t(hi)) return false;
        out = int64_t(u);
    } else {
        out = v.get<int64_t>();
    }
    return out >= lo && out <= hi;
}

bool ReadFloat(const json& v, float& out, LoadContext& ctx) {
    return FieldTraits<float>::Read(v, out, ctx);
}

std::string Shown(const json& v) {
    if (v.is_array()) return "an array";
    if (v.is_object()) return "an object";
    // The replace handler keeps dump from throwing on text that is not valid UTF-8.
    return v.dump(-1, ' ', false, json::error_handler_t::replace);
}

bool FieldTraits<Color>::Read(const json& v, Color& out, LoadContext& ctx) {
    if (v.is_string()) {
        if (Color::FromHex(v.get<std::string>(), out)) return true;
        return ctx.Error("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\""), false;
    }
    if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
        // Gathered apart from out, so a failed read keeps the old colour. With three numbers alpha
        // stays 1.
        float c[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < v.size(); ++i) {
            if (!v[i].is_number()) return ctx.Error("expected numbers in the colour"), false;
            if (!ReadFloat(v[i], c[i], ctx)) return false;
        }
        out = {c[0], c[1], c[2], c[3]};
        return true;
    }
    return ctx.Error("expected a colour: [r, g, b, a] or \"#RRGGBB\""), false;
}

const TypeInfo* FindRecordType(std::type_index type, LoadContext* ctx) {
    const TypeInfo* t = ComponentRegistry::Get().Find(type);
    if (!t && ctx) ctx->Error(std::string("record type not registered: ") + type.name());
    return t;
}

// A false result can leave the record partly filled, because the good fields are still written.
bool ReadRecordFields(const TypeInfo& type, void* record, const json& value, LoadContext& ctx) {
    if (!value.is_object()) return ctx.Error("expected an object of type " + type.name), false;
    bool ok = true;
    // The field path grows with nesting, such as "drop.count" for count inside drop, and is
    // restored at the end for the caller's later errors.
    std::string outer = ctx.field;
    for (auto it = value.begin(); it != value.end(); ++it) {
        const FieldInfo* f = type.Field(it.key());
        ctx.field = outer.empty() ? it.key() : outer + "." + it.key();
        if (!f) {
            ctx.Error("unknown field of " + type.name);
            ok = false;
            continue;
        }
        // read stands before "&& ok" so that it still runs after a failure and later bad fields
        // are reported too.
        ok = f->read(record, it.value(), ctx) && ok;
    }
    for (const FieldInfo* f : type.fields)
        if (f->required && !value.contains(f->name)) {
            ctx.field = outer.empty() ? f->name : outer + "." + f->name;
            ctx.Error("missing required field");
            ok = false;
        }
    ctx.field = outer;
    return ok;
}

void CopyRecordFields(const TypeInfo& type, const void* src, void* dst, CopyContext& ctx) {
    for (const FieldInfo* f : type.fields)
        f->copy(src, dst, ctx);
}

json DumpRecordFields(const TypeInfo& type, const void* record, DumpContext& ctx) {
    json o = json::object();
    for (const FieldInfo* f : type.fields)
        o[f->name] = f->dump(record, ctx);
    return o;
}

} // namespace rg
