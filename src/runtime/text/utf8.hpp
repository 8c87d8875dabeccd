#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace rg {

// Length in bytes of the valid UTF-8 sequence starting at `at`, or 0 when the bytes
// there are not a valid, shortest-form sequence of a scalar value.
size_t Utf8SequenceLength(std::string_view text, size_t at);

// The text with every invalid byte replaced by U+FFFD and every control character
// except '\n' dropped ('\t' becomes a space), so that what is measured is what is drawn.
std::string SanitizeUtf8(std::string_view text);
// The same, appended to `out` (whose memory is reused).
void AppendSanitizedUtf8(std::string_view text, std::string& out);

// Number of code points of valid UTF-8 text.
size_t Utf8Length(std::string_view text);

// Byte offset of the start of the last code point (text.size() when empty).
size_t Utf8LastStart(std::string_view text);

} // namespace rg
