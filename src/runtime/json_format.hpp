#pragma once
#include <string>

#include <nlohmann/json.hpp>

namespace rg {

// The layout of the JSON files people read and write (content): two-space indents, and any
// array or object that fits on its line within `width` columns written on that one line, so
// that a vector's numbers, a small component or a list of names read at a glance; arrays of
// plain values that do not fit fill their lines. Keys keep their order. Ends with a newline.
std::string FormatJson(const nlohmann::ordered_json& value, int width = 100);
// `text` parsed keeping its key order, then laid out as above; false with the parse error.
bool ReformatJson(const std::string& text, std::string& out, std::string& error);

} // namespace rg
