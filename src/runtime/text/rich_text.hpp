#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/color.hpp"

namespace rg {

// One run of a rich text: text in one colour, or an inline icon. Its characters are a
// stretch of the RichText's `chars`.
struct RichSpan {
    enum class Kind { Text, Icon };
    Kind kind = Kind::Text;
    uint32_t begin = 0, length = 0; // in RichText::chars: the run's characters; an icon's tag ("<sprite=2>")
    int icon = -1;
    bool colored = false; // inside a colour tag; otherwise the text's own colour applies
    Color color;          // the tag's colour (alpha 1) when `colored`
};

// A text split into runs. Parsing into the same object again reuses its memory, so a text
// that changes every frame is parsed without touching the heap once the buffers are grown.
struct RichText {
    std::string chars; // the runs' characters, run after run
    std::vector<RichSpan> spans;
    std::vector<Color> openColors; // the parse's colour tags still open (kept for its memory)

    std::string_view Text(const RichSpan& s) const {
        return std::string_view(chars).substr(s.begin, s.length);
    }
};

// Splits a rich text into runs. The tags are exactly the game's:
//   "<sprite=N>"         icon N of the canvas's icon sheet (N: one to nine decimal digits)
//   "<color=#RRGGBB>"    text colour until the matching "</color>"; colour tags nest
//   "</color>"           ends the innermost colour tag
// Everything else, including a malformed or unterminated tag and a "</color>" with no
// open colour tag, is text. A colour tag that is never closed lasts to the end.
// Neighbouring runs of the same colour are merged; line breaks stay in the text runs.
void ParseRichText(std::string_view text, RichText& out);
RichText ParseRichText(std::string_view text);

// The whole text as one literal run (for texts that are not rich).
void PlainText(std::string_view text, RichText& out);
RichText PlainText(std::string_view text);

} // namespace rg
