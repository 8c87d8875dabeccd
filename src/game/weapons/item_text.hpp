#pragma once
#include <string>
#include <string_view>

#include "game/store/windows_manager.hpp"
#include "runtime/text/color_text.hpp"
#include "runtime/text/number_format.hpp"

// The pieces the description texts of weapons, abilities and bullet types are made of.
namespace game {

// A value in the store's info colour.
inline std::string InfoColored(std::string_view text) {
    return rg::ColoredText(text, WindowsManager::INFO_COLOR_TEXT());
}
// "#,#": grouped integer, empty for 0.
template <class N>
std::string Grouped(N value) {
    return rg::FormatNumber(value, "#,#");
}
// The general form: up to seven significant digits, no grouping.
template <class N>
std::string General(N value) {
    return rg::FormatNumber(value, "G");
}
// The green " +" difference to the next level.
inline std::string UpgradeDifference(float difference) {
    return rg::ColoredText(" +" + General(difference), rg::Color::Green());
}

} // namespace game
