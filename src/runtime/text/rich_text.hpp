#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "runtime/color.hpp"

namespace rg {

// One run of a rich text: text in one colour, or an inline icon.
struct RichSpan {
    enum class Kind { Text, Icon };
    Kind kind = Kind::Text;
    std::string text; // the characters of a text run; the tag itself ("<sprite=2>") for an icon
    int icon = -1;
    bool colored = false; // inside a colour tag; otherwise the text's own colour applies
    Color color;          // the tag's colour (alpha 1) when `colored`
};

// Splits a rich text into runs. The tags are exactly the game's:
//   "<sprite=N>"         icon N of the canvas's icon sheet (N: one to nine decimal digits)
//   "<color=#RRGGBB>"    text colour until the matching "</color>"; colour tags nest
//   "</color>"           ends the innermost colour tag
// Everything else, including a malformed or unterminated tag and a "</color>" with no
// open colour tag, is text. A colour tag that is never closed lasts to the end.
// Neighbouring runs of the same colour are merged; line breaks stay in the text runs.
std::vector<RichSpan> ParseRichText(std::string_view text);

// The whole text as one literal run (for texts that are not rich).
std::vector<RichSpan> PlainText(std::string_view text);

} // namespace rg
