#pragma once
#include <string_view>
#include <utility>

namespace rg {

// The content names of an enumeration. Content reads an enumeration that has names by its
// name ("Freeze") and, for files written before the names, by its number; the state dump
// writes the name. Declare the names next to the enumeration, at global scope:
//   RG_ENUM_NAMES(game::BulletEffect, {"None", game::BulletEffect::None}, ...)
// so that every file that sees the enumeration sees its names too.
template <class E>
struct EnumNames;

template <class E>
concept NamedEnum = requires {
    EnumNames<E>::kValues;
};

// The content name of `value`; empty when the value has none.
template <NamedEnum E>
constexpr std::string_view EnumName(E value) {
    for (const auto& [name, v] : EnumNames<E>::kValues)
        if (v == value) return name;
    return {};
}

} // namespace rg

#define RG_ENUM_NAMES(E, ...)                                                                                \
    template <>                                                                                              \
    struct rg::EnumNames<E> {                                                                                \
        static constexpr std::pair<std::string_view, E> kValues[] = {__VA_ARGS__};                           \
    };
