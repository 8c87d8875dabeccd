#pragma once
#include <string_view>

#include "runtime/text/text_layout.hpp"
#include "runtime/text/utf8.hpp"

// A font where every character is 10 pixels wide and a line 20 high; icons 0 to 3 exist
// and are 20 wide (square), any other icon is missing.
class FixedMeasurer : public rg::TextMeasurer {
public:
    int Width(std::string_view text) override { return 10 * int(rg::Utf8Length(text)); }
    int LineHeight() override { return 20; }
    int IconWidth(int icon) override { return icon >= 0 && icon <= 3 ? 20 : -1; }
};
