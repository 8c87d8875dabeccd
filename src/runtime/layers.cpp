/*
 * Keeps a fixed table of 32 layer names and a symmetric collision matrix, one 32-bit row per
 * layer, and can overlay both from a JSON file. Name lookups are linear scans that give -1 for a
 * miss, and both the mask builder and the loader rely on that value. Loading applies names first
 * and ignored pairs second, because the pairs are resolved through the name table.
 */
#include "runtime/layers.hpp"

#include <charconv>

#include <nlohmann/json.hpp>

#include "runtime/assets.hpp"

namespace rg {

namespace {
constexpr const char* kFile = "layers.json";

// Accepts only text that is wholly a number in range: "8" gives 8, while "8x" stops before the end
// and "-1" or "32" fails the range test. `out` may be written even when the result is false.
bool layerNumber(const std::string& text, int& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && out >= 0 && out < 32;
}
} // namespace

Layers::Layers() {
    names_[0] = "Default";
    names_[1] = "TransparentFX";
    names_[2] = "Ignore Raycast";
    names_[4] = "Water";
    names_[5] = "UI";
    // Every bit set means that all pairs collide until SetCollides clears some.
    collisions_.fill(0xFFFFFFFFu);
}

int Layers::NameToLayer(const std::string& name) const {
    // Unnamed layers hold empty strings, so without this an empty name would match the first
    // unnamed one.
    if (name.empty()) return -1;
    // If two layers share a name, the lowest number wins.
    for (int i = 0; i < 32; ++i)
        if (names_[size_t(i)] == name) return i;
    return -1;
}

const std::string& Layers::LayerToName(int layer) const {
    return names_[size_t(layer & 31)];
}

void Layers::SetName(int layer, std::string name) {
    names_[size_t(layer & 31)] = std::move(name);
}

uint32_t Layers::GetMask(std::initializer_list<const char*> names) const {
    uint32_t mask = 0;
    for (const char* n : names) {
        int l = NameToLayer(n);
        if (l >= 0) mask |= 1u << l;
    }
    return mask;
}

bool Layers::Collides(int a, int b) const {
    return (collisions_[size_t(a & 31)] >> (b & 31)) & 1u;
}

// Writes both rows so that Collides gives the same answer in either order. For layers 8 and 9 it
// changes bit 9 of row 8 and bit 8 of row 9.
void Layers::SetCollides(int a, int b, bool collide) {
    auto set = [&](int x, int y) {
        if (collide)
            collisions_[size_t(x & 31)] |= 1u << (y & 31);
        else
            collisions_[size_t(x & 31)] &= ~(1u << (y & 31));
    };
    set(a, b);
    set(b, a);
}

std::vector<std::string> Layers::LoadFile(const Assets& assets) {
    std::vector<std::string> errors;
    // Having no file is not a problem: the current names and collisions stay.
    if (!assets.Resolve(kFile)) return errors;
    nlohmann::json doc;
    std::string error;
    if (!assets.ReadJson(kFile, doc, error)) return {error};
    if (!doc.is_object()) return {std::string(kFile) + ": expected an object with \"names\" and \"ignore\""};
    for (auto& [key, value] : doc.items())
        if (key != "names" && key != "ignore")
            errors.push_back(std::string(kFile) + ": unknown entry '" + key + "'");
    // Must run before 'ignore': a pair such as ["Enemy", "Enemy"] resolves only once "Enemy" has
    // its number.
    if (auto names = doc.find("names"); names != doc.end()) {
        if (!names->is_object())
            errors.push_back(std::string(kFile) + ": 'names': expected an object");
        else
            for (auto& [number, name] : names->items()) {
                int layer = 0;
                if (!layerNumber(number, layer))
                    errors.push_back(std::string(kFile) + ": 'names': '" + number +
                                     "' is not a layer number 0..31");
                else if (!name.is_string() || name.get_ref<const std::string&>().empty())
                    errors.push_back(std::string(kFile) + ": 'names': layer " + number + ": expected a name");
                else
                    SetName(layer, name.get<std::string>());
            }
    }
    if (auto ignore = doc.find("ignore"); ignore != doc.end()) {
        if (!ignore->is_array())
            errors.push_back(std::string(kFile) + ": 'ignore': expected an array of name pairs");
        else
            for (const nlohmann::json& pair : *ignore) {
                const bool names =
                    pair.is_array() && pair.size() == 2 && pair[0].is_string() && pair[1].is_string();
                // A malformed pair yields -1 just as an unknown name does, so one test below
                // reports both.
                const int a = names ? NameToLayer(pair[0].get<std::string>()) : -1;
                const int b = names ? NameToLayer(pair[1].get<std::string>()) : -1;
                if (a < 0 || b < 0)
                    errors.push_back(std::string(kFile) + ": 'ignore': " + pair.dump() +
                                     " is not a pair of layer names");
                else
                    SetCollides(a, b, false);
            }
    }
    return errors;
}

} // namespace rg
