#pragma once
#include <cstdint>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <vector>

namespace app {

// The command-line options of one of the game's programs: "--name VALUE" and "--flag".
// Each value is checked as it is read (numbers without exceptions and within their range),
// and a mistake is reported with the option it belongs to.
class OptionParser {
public:
    // An option that takes a value reads it here; false with what a good value looks like.
    using ValueReader = std::function<bool(const std::string& value, std::string& expected)>;

    void Flag(const std::string& name, bool& out);
    void Text(const std::string& name, std::string& out);
    // A whole number in [min, max], written in decimal digits only.
    void Count(const std::string& name, uint64_t& out, uint64_t min = 0,
               uint64_t max = std::numeric_limits<uint64_t>::max());
    // A finite number of seconds, 0 or more.
    void Seconds(const std::string& name, double& out);
    // "N[,N...]": frame numbers from 1.
    void Frames(const std::string& name, std::set<uint64_t>& out);
    // "WxH" in pixels, each from 1 to `max`.
    void Size(const std::string& name, int& width, int& height, int max);
    // One of the given words.
    void OneOf(const std::string& name, std::string& out, std::vector<std::string> choices);
    void Value(const std::string& name, ValueReader read);

    // True when every argument is a known option with a good value. Otherwise Error() names
    // the option and what was wrong: "--frames: expected a whole number from 0 to ..., got 'x'".
    bool Parse(int argc, const char* const* argv);
    const std::string& Error() const { return error_; }

private:
    struct Option {
        std::string name;
        bool takesValue;
        ValueReader read; // for flags: called with an empty value
    };
    std::vector<Option> options_;
    std::string error_;
};

// Number readers of the parser, without exceptions: false on anything but the whole text
// being a number in range.
bool ParseCount(const std::string& text, uint64_t min, uint64_t max, uint64_t& out);
bool ParseSeconds(const std::string& text, double& out);

} // namespace app
