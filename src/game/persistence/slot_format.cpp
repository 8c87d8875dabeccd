/*
 * Converts a Slot to save-file text and back. Both directions walk the same SaveLayout member
 * lists: WriteRecord and ReadRecord go through one record's members, while WriteValue and
 * ReadValue pick a branch by type at compile time and call back into the record functions for
 * nested records. Reading stops at the first bad member, whose path and reason travel back in the
 * Reader. A new member needs an entry in SaveLayout, and a new enumeration needs an EnumRange.
 */
#include "game/persistence/slot_format.hpp"

#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "game/persistence/save_layout.hpp"
#include "game/persistence/save_scrambling.hpp"
#include "runtime/float_decimal.hpp"

namespace game {
namespace {

using OrderedJson = nlohmann::ordered_json;
using Json = nlohmann::json;

// Sends vectors to the array branches; std::string stays false and has a branch of its own.
template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};

// The values each saved enumeration may take.
template <class E>
struct EnumRange;
// Both bounds are inclusive. The primary template has no definition, so reading an enumeration
// without a range fails to compile.
template <>
struct EnumRange<ModificationType> {
    static constexpr int64_t min = 0, max = 12;
};
template <>
struct EnumRange<ModificationLevel> {
    static constexpr int64_t min = -1, max = 9;
};
template <>
struct EnumRange<ProjectileLevel> {
    static constexpr int64_t min = -1, max = 9;
};

// A float written through the double it prints as, so that 0.1f is saved as 0.1.
double ShortestDouble(float value) {
    // Cast straight to double, 0.1f would print as 0.10000000149011612.
    return rg::ShortestDecimal(value);
}

// ---------------------------------------------------------------- writing

template <class T>
OrderedJson WriteValue(const T& value);

template <class R>
OrderedJson WriteRecord(const R& record) {
    OrderedJson out = OrderedJson::object();
    // The comma fold runs left to right and ordered_json keeps insertion order, so the file's
    // members follow SaveLayout.
    std::apply([&](const auto&... m) { ((out[m.name] = WriteValue(record.*(m.member))), ...); },
               SaveLayout<R>::members);
    return out;
}

template <class T>
OrderedJson WriteValue(const T& value) {
    if constexpr (std::is_same_v<T, Weapon*>) {
        return nullptr;
    } else if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::string>) {
        return value;
    } else if constexpr (std::is_enum_v<T>) {
        return static_cast<int64_t>(value);
    } else if constexpr (std::is_integral_v<T>) {
        return value;
    } else if constexpr (std::is_floating_point_v<T>) {
        return ShortestDouble(value);
    } else if constexpr (IsVector<T>::value) {
        OrderedJson array = OrderedJson::array();
        for (const auto& item : value)
            array.push_back(WriteValue(item));
        return array;
    } else {
        return WriteRecord(value);
    }
}

// ---------------------------------------------------------------- reading

struct Reader {
    std::string error;
    // Returns false so that a reader can fail in one statement. `where` is empty for the document
    // itself; deeper down it is a path such as "a[2].b".
    bool Fail(const std::string& where, const char* what) {
        error = where.empty() ? std::string(what) : where + ": " + what;
        return false;
    }
};

// Takes only numbers written as integers: 3.0 is a float to the parser and fails. `max` must not
// be negative, as it is also compared unsigned.
bool ReadInt(const Json& j, int64_t min, int64_t max, int64_t& out) {
    if (!j.is_number_integer()) return false;
    if (j.is_number_unsigned()) {
        // Checked before the cast: 18446744073709551615 would turn into -1, which
        // ModificationLevel accepts.
        uint64_t u = j.get<uint64_t>();
        if (u > uint64_t(max)) return false;
        out = int64_t(u);
    } else {
        out = j.get<int64_t>();
    }
    return out >= min && out <= max;
}

template <class T>
bool ReadValue(const Json& j, T& out, const std::string& where, Reader& reader);

template <class R>
bool ReadRecord(const Json& j, R& record, const std::string& where, Reader& reader) {
    if (!j.is_object()) return reader.Fail(where, "expected an object");
    return std::apply(
        [&](const auto&... m) {
            const auto member = [&](const auto& field) {
                auto it = j.find(field.name);
                if (it == j.end()) return true;
                std::string path = where.empty() ? field.name : where + "." + field.name;
                return ReadValue(*it, record.*(field.member), path, reader);
            };
            // && stops at the first member that fails, so its message is the one kept. Members
            // before it are already set, so the caller must drop the record.
            return (member(m) && ...);
        },
        SaveLayout<R>::members);
}

template <class T>
bool ReadValue(const Json& j, T& out, const std::string& where, Reader& reader) {
    if constexpr (std::is_same_v<T, Weapon*>) {
        out = nullptr; // whatever the file holds here means nothing in this run
        return true;
    } else if constexpr (std::is_same_v<T, bool>) {
        // This branch must precede the integral one: bool is integral too, and there true would be
        // refused and 1 accepted.
        if (!j.is_boolean()) return reader.Fail(where, "expected true or false");
        out = j.get<bool>();
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) return reader.Fail(where, "expected a string");
        out = j.get<std::string>();
        return true;
    } else if constexpr (std::is_enum_v<T>) {
        int64_t v = 0;
        if (!ReadInt(j, EnumRange<T>::min, EnumRange<T>::max, v))
            return reader.Fail(where, "expected one of the enumeration's integer values");
        out = static_cast<T>(v);
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        int64_t v = 0;
        if (!ReadInt(j, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), v))
            return reader.Fail(where, "expected a 32-bit integer");
        out = static_cast<T>(v);
        return true;
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!j.is_number()) return reader.Fail(where, "expected a number");
        T v = static_cast<T>(j.get<double>());
        // Tested after the cast, because 1e39 is finite as a double but infinity as a float.
        if (!std::isfinite(v)) return reader.Fail(where, "number out of range");
        out = v;
        return true;
    } else if constexpr (IsVector<T>::value) {
        if (!j.is_array()) return reader.Fail(where, "expected an array");
        // Element by element: a long array of the wrong things stops at its first one
        // instead of making room for all of them.
        T items;
        for (size_t i = 0; i < j.size(); ++i) {
            typename T::value_type item;
            if (!ReadValue(j[i], item, where + "[" + std::to_string(i) + "]", reader)) return false;
            items.push_back(std::move(item));
        }
        // The file's array replaces any items `out` had instead of adding to them; a failed
        // element returns earlier and leaves `out` as it was.
        out = std::move(items);
        return true;
    } else {
        return ReadRecord(j, out, where, reader);
    }
}

} // namespace

std::string SlotToJson(const Slot& slot) {
    // dump throws on a string that is not valid UTF-8, so the slot's strings must be.
    return WriteRecord(slot).dump(4, ' ', /*ensure_ascii=*/true);
}

std::optional<Slot> SlotFromJson(std::string_view json, std::string* error) {
    // With exceptions off, a syntax error gives a discarded value instead of a throw.
    Json doc = Json::parse(json.begin(), json.end(), nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded()) {
        if (error) *error = "not JSON";
        return std::nullopt;
    }
    // Members are read over a fresh slot, so "{}" is accepted and gives just that.
    Slot slot;
    Reader reader;
    if (!ReadRecord(doc, slot, "", reader)) {
        if (error) *error = reader.error.empty() ? "not a slot" : reader.error;
        return std::nullopt;
    }
    return slot;
}

// Each ASCII character becomes two bytes, as "{" (U+007B) turns into U+02DC, so the file is twice
// as long as its JSON.
std::string SlotToFileText(const Slot& slot) {
    return EncryptDecrypt(SlotToJson(slot));
}

// Plain, unscrambled JSON is refused too: it passes the UTF-8 check, but descrambling turns its
// ASCII into characters that do not parse.
std::optional<Slot> SlotFromFileText(std::string_view text, std::string* error) {
    std::optional<std::string> json = DescrambleStrict(text);
    if (!json) {
        if (error) *error = "not UTF-8 text";
        return std::nullopt;
    }
    return SlotFromJson(*json, error);
}

} // namespace game
