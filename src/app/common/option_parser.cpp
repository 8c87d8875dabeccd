/*
 * Turns command-line arguments into values in the caller's own variables. Each registering method
 * stores a name with a reader that holds a reference to its target, so options are registered
 * before Parse and the targets must still be alive when it runs. Parse matches each argument to a
 * name and hands the next one to the reader if the option takes a value. A reader returns false to
 * refuse the text and describes what it wanted in `expected`, from which Parse builds the error.
 * Parsing stops at the first error, and values read before it stay set.
 */
#include "app/common/option_parser.hpp"

#include <charconv>
#include <cmath>
#include <sstream>

namespace app {

// Both bounds are inclusive, and out is written only on success.
bool ParseCount(const std::string& text, uint64_t min, uint64_t max, uint64_t& out) {
    // Digits only: from_chars would also take no sign, but says nothing of an empty text.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return false;
    uint64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A number too large for 64 bits comes back as an error instead of wrapping, and the end test
    // refuses text that was read only in part.
    if (error != std::errc() || end != text.data() + text.size() || value < min || value > max) return false;
    out = value;
    return true;
}

bool ParseSeconds(const std::string& text, double& out) {
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars also reads "inf" and "nan", and nan would pass the test for negatives, hence
    // isfinite. The end test refuses "5s".
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value) ||
        value < 0)
        return false;
    out = value;
    return true;
}

void OptionParser::Flag(const std::string& name, bool& out) {
    // The assignment yields true, so a flag's reader always succeeds.
    options_.push_back({name, false, [&out](const std::string&, std::string&) { return out = true; }});
}

void OptionParser::Text(const std::string& name, std::string& out) {
    Value(name, [&out](const std::string& v, std::string& expected) {
        expected = "a value";
        out = v;
        return !v.empty();
    });
}

void OptionParser::Count(const std::string& name, uint64_t& out, uint64_t min, uint64_t max) {
    Value(name, [&out, min, max](const std::string& v, std::string& expected) {
        expected = "a whole number from " + std::to_string(min) + " to " + std::to_string(max);
        return ParseCount(v, min, max, out);
    });
}

void OptionParser::Seconds(const std::string& name, double& out) {
    Value(name, [&out](const std::string& v, std::string& expected) {
        expected = "a number of seconds, 0 or more";
        return ParseSeconds(v, out);
    });
}

// Numbers gather in a local set first, so a bad list adds nothing to out. Giving the option again
// adds to the earlier frames; "3,1,3" gives 1 and 3.
void OptionParser::Frames(const std::string& name, std::set<uint64_t>& out) {
    Value(name, [&out](const std::string& v, std::string& expected) {
        expected = "frame numbers from 1, separated by commas";
        std::set<uint64_t> frames;
        std::stringstream parts(v);
        std::string part;
        while (std::getline(parts, part, ',')) {
            uint64_t n = 0;
            if (!ParseCount(part, 1, std::numeric_limits<uint64_t>::max(), n)) return false;
            frames.insert(n);
        }
        // getline yields no empty part after a final comma, so "1,2," has to be caught here. Empty
        // text leaves frames empty, which is tested first because back() needs a character.
        if (frames.empty() || v.back() == ',') return false;
        out.insert(frames.begin(), frames.end());
        return true;
    });
}

void OptionParser::Size(const std::string& name, int& width, int& height, int max) {
    Value(name, [&width, &height, max](const std::string& v, std::string& expected) {
        expected = "WIDTHxHEIGHT in pixels, each from 1 to " + std::to_string(max);
        // Splits at the first x: "1280x720" gives 1280 and 720, while "1x2x3" fails because "2x3"
        // is not all digits.
        const size_t x = v.find('x');
        uint64_t w = 0, h = 0;
        if (x == std::string::npos || !ParseCount(v.substr(0, x), 1, uint64_t(max), w) ||
            !ParseCount(v.substr(x + 1), 1, uint64_t(max), h))
            return false;
        width = int(w);
        height = int(h);
        return true;
    });
}

void OptionParser::OneOf(const std::string& name, std::string& out, std::vector<std::string> choices) {
    Value(name, [&out, choices = std::move(choices)](const std::string& v, std::string& expected) {
        expected.clear();
        // Comparing addresses finds the last choice, so three choices read "a, b or c" and a
        // single one stands alone.
        for (const std::string& c : choices)
            expected += (expected.empty() ? "" : (&c == &choices.back() ? " or " : ", ")) + c;
        for (const std::string& c : choices)
            if (v == c) return out = v, true;
        return false;
    });
}

void OptionParser::Value(const std::string& name, ValueReader read) {
    options_.push_back({name, true, std::move(read)});
}

bool OptionParser::Parse(int argc, const char* const* argv) {
    error_.clear();
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const Option* option = nullptr;
        // The search runs on after a match, so of two options with the same name the later one
        // counts.
        for (const Option& o : options_)
            if (o.name == arg) option = &o;
        if (!option) return error_ = "unknown option '" + arg + "'", false;
        std::string value, expected;
        if (option->takesValue) {
            if (i + 1 >= argc) return error_ = arg + " needs a value", false;
            // The next argument is taken whatever it looks like, even if it is itself the name of
            // an option. The increment keeps the loop from reading it again.
            value = argv[++i];
        }
        if (!option->read(value, expected))
            return error_ = arg + ": expected " + expected + ", got '" + value + "'", false;
    }
    return true;
}

} // namespace app
