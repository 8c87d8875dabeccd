/*
 * Lets enumerations be read from JSON by name or number and written back by name. NamedEnumField
 * does the work on a plain table of names and integers, and the macro makes a FieldTraits
 * specialization that passes an enumeration's table there and casts the result. A value's number
 * is its index in the table.
 */
#pragma once
// Content reads the UI enumerations by name ("MiddleCenter") or by number. Include this
// before registering a type that has such a field.
#include <iterator>
#include <string>
#include <string_view>

#include "runtime/field_traits.hpp"
#include "runtime/ui/ui_enums.hpp"

namespace rg {

// Not a template on the enumeration, so the search and the error text exist once for all the
// tables.
struct NamedEnumField {
    static bool Read(const std::string_view* names, size_t count, const json& v, int64_t& out,
                     LoadContext& ctx) {
        if (v.is_number_integer()) {
            const int64_t n = v.get<int64_t>();
            // The comma assigns out before returning true; a number out of range falls through to
            // the error. A float such as 4.0 is not an integer to the JSON library and ends there
            // as well.
            if (n >= 0 && n < int64_t(count)) return out = n, true;
        } else if (v.is_string()) {
            const std::string s = v.get<std::string>();
            // The match is exact, case included: "MiddleCenter" gives 4, "middlecenter" an error.
            for (size_t i = 0; i < count; ++i)
                if (names[i] == s) return out = int64_t(i), true;
        }
        std::string list;
        for (size_t i = 0; i < count; ++i)
            list += (i ? ", " : "") + std::string(names[i]);
        ctx.Error("expected one of " + list + " (or its number)");
        return false;
    }
    static json Dump(const std::string_view* names, size_t count, int64_t v) {
        // A number outside the table is written as it is, so the dump still shows it, but Read
        // would refuse it.
        return v >= 0 && v < int64_t(count) ? json(std::string(names[v])) : json(v);
    }
};

#define RG_NAMED_ENUM_FIELD(E, ...)                                                                          \
    template <>                                                                                              \
    struct FieldTraits<E> {                                                                                  \
        static constexpr std::string_view kNames[] = {__VA_ARGS__};                                          \
        static const char* Name() { return "name"; }                                                         \
        static bool Read(const json& v, E& out, LoadContext& ctx) {                                          \
            int64_t n = 0;                                                                                   \
            if (!NamedEnumField::Read(kNames, std::size(kNames), v, n, ctx)) return false;                   \
            out = E(n);                                                                                      \
            return true;                                                                                     \
        }                                                                                                    \
        static void Copy(const E& s, E& d, CopyContext&) { d = s; }                                          \
        static json Dump(const E& v, DumpContext&) {                                                         \
            return NamedEnumField::Dump(kNames, std::size(kNames), int64_t(v));                              \
        }                                                                                                    \
    };

// The names must stand in the order of the enumerators' values, since the position is the number;
// Text also relies on the anchors forming rows of three.
RG_NAMED_ENUM_FIELD(TextAnchor, "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                    "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight")
RG_NAMED_ENUM_FIELD(ImageType, "Simple", "Sliced", "Filled")
RG_NAMED_ENUM_FIELD(FillMethod, "Horizontal", "Vertical", "Radial360")
RG_NAMED_ENUM_FIELD(CanvasRenderMode, "Screen", "World")

#undef RG_NAMED_ENUM_FIELD

} // namespace rg
