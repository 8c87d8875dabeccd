/*
 * Checks app::OptionParser from the outside: text arguments go in, and filled variables or one
 * error text come out. Parse() declares one option of each kind, binds them to the fields of a
 * Parsed and runs the parser on a made-up command line. The first test reads the results back from
 * those fields, the second runs a table of bad command lines and compares the start of the error
 * text. Each table case gets a fresh Parsed, so no value carries over to the next.
 */
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/common/option_parser.hpp"

namespace {

struct Parsed {
    std::string scene, slot;
    uint64_t frames = 600;
    // --quit-after refuses negative numbers, so a -1 still here after parsing means the option was
    // not given.
    double seconds = -1;
    std::set<uint64_t> at;
    int width = 0, height = 0;
    bool flag = false;
};

// Parses `args` with options of every kind, as the programs declare them.
bool Parse(std::vector<std::string> args, Parsed& out, std::string& error) {
    app::OptionParser p;
    p.Text("--scene", out.scene);
    p.Count("--frames", out.frames);
    p.Seconds("--quit-after", out.seconds);
    p.Frames("--dump-at", out.at);
    p.Size("--screen", out.width, out.height, 16384);
    p.OneOf("--slot", out.slot, {"Slot1", "Slot2", "Slot3"});
    p.Flag("--fullscreen", out.flag);
    // argv[0] is the program name by convention, so one is put in front. This must come before the
    // pointers are collected: inserting moves the strings and would leave earlier c_str() pointers
    // dangling.
    args.insert(args.begin(), "program");
    std::vector<const char*> argv;
    for (const std::string& a : args)
        argv.push_back(a.c_str());
    const bool ok = p.Parse(int(argv.size()), argv.data());
    error = p.Error();
    return ok;
}

} // namespace

TEST(OptionParser, ReadsEveryKindOfOption) {
    Parsed p;
    std::string error;
    // The frame count is 2^64 - 1, the largest uint64_t; one more is refused in the table below.
    // The set drops the repeat and the order of the list, so 60,1,60 becomes {1, 60}.
    ASSERT_TRUE(Parse({"--scene", "Level - 1", "--frames", "18446744073709551615", "--quit-after", "2.5",
                       "--dump-at", "60,1,60", "--screen", "800x600", "--slot", "Slot2", "--fullscreen"},
                      p, error))
        << error;
    EXPECT_EQ(p.scene, "Level - 1");
    EXPECT_EQ(p.frames, 18446744073709551615u);
    EXPECT_EQ(p.seconds, 2.5);
    EXPECT_EQ(p.at, (std::set<uint64_t>{1, 60}));
    EXPECT_EQ(p.width, 800);
    EXPECT_EQ(p.height, 600);
    EXPECT_EQ(p.slot, "Slot2");
    EXPECT_TRUE(p.flag);
}

// Every mistake is an answer naming the option, never an exception.
TEST(OptionParser, AMistakeNamesItsOption) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    const std::string whole = "expected a whole number from 0 to 18446744073709551615";
    // In the last case the first option is a valid flag that takes no value, so the error has to
    // name the second one.
    const std::vector<Case> cases = {
        {{"--frames", "18446744073709551616"}, "--frames: " + whole + ", got '18446744073709551616'"},
        {{"--frames", "99999999999999999999999"}, "--frames: " + whole + ", got '99999999999999999999999'"},
        {{"--frames", "-1"}, "--frames: " + whole + ", got '-1'"},
        {{"--frames", "+5"}, "--frames: " + whole + ", got '+5'"},
        {{"--frames", "12abc"}, "--frames: " + whole + ", got '12abc'"},
        {{"--frames", ""}, "--frames: " + whole + ", got ''"},
        {{"--frames"}, "--frames needs a value"},
        {{"--quit-after", "1e400"}, "--quit-after: expected a number of seconds, 0 or more, got '1e400'"},
        {{"--quit-after", "nan"}, "--quit-after: expected a number of seconds, 0 or more, got 'nan'"},
        {{"--quit-after", "-2"}, "--quit-after: expected a number of seconds, 0 or more, got '-2'"},
        {{"--dump-at", "0"}, "--dump-at: expected frame numbers from 1, separated by commas, got '0'"},
        {{"--dump-at", "1,,2"}, "--dump-at: expected frame numbers from 1, separated by commas, got '1,,2'"},
        {{"--dump-at", "1,"}, "--dump-at: expected frame numbers from 1, separated by commas, got '1,'"},
        {{"--dump-at", "1,18446744073709551616"}, "--dump-at: expected frame numbers"},
        {{"--screen", "0x10"}, "--screen: expected WIDTHxHEIGHT in pixels, each from 1 to 16384, got '0x10'"},
        {{"--screen", "16385x10"}, "--screen: expected WIDTHxHEIGHT"},
        {{"--screen", "10x"}, "--screen: expected WIDTHxHEIGHT"},
        {{"--slot", "Slot4"}, "--slot: expected Slot1, Slot2 or Slot3, got 'Slot4'"},
        {{"--scene", ""}, "--scene: expected a value, got ''"},
        {{"--fullscreen", "--sceen", "x"}, "unknown option '--sceen'"},
    };
    for (const Case& c : cases) {
        Parsed p;
        std::string error;
        EXPECT_FALSE(Parse(c.args, p, error)) << c.args[0];
        // rfind from position 0 can match only at the start, so a case may give just the beginning
        // of its message.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
}
