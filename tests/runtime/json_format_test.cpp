#include <gtest/gtest.h>

#include "runtime/json_format.hpp"

namespace {

std::string Format(const char* json, int width = 40) {
    return rg::FormatJson(nlohmann::ordered_json::parse(json), width);
}

TEST(JsonFormat, WhatFitsStaysOnItsLineAndTheRestOpensUp) {
    struct Case {
        const char* json;
        const char* laidOut;
    } cases[] = {
        // A vector, a small object, keys in their own order.
        {R"({"position":[1,2.5,-3]})", "{\"position\": [1, 2.5, -3]}\n"},
        {R"({"z":1,"a":{}, "m":[]})", "{\"z\": 1, \"a\": {}, \"m\": []}\n"},
        // Too long for one line: members of plain values and vectors share lines.
        {R"({"type":"RectTransform","anchorMin":[0,1],"anchorMax":[0,1],"pivot":[0.5,1]})",
         "{\"type\": \"RectTransform\",\n \"anchorMin\": [0, 1],\n \"anchorMax\": [0, 1], \"pivot\": [0.5, "
         "1]}\n"},
        // Nested objects open up one member a line, their small parts staying whole.
        {R"({"name":"Node A","components":[{"type":"Node","next":"#T1"}]})",
         "{\n  \"name\": \"Node A\",\n  \"components\": [\n    {\"type\": \"Node\", \"next\": \"#T1\"}\n  "
         "]\n}\n"},
        // A long list of numbers fills its lines.
        {R"({"frames":[10,20,30,40,50,60,70,80,90,100,110,120]})",
         "{\"frames\": [10, 20, 30, 40, 50, 60, 70,\n            80, 90, 100, 110, 120]}\n"},
        // Texts are kept byte for byte, escapes included.
        {R"(["<sprite=0> 1,000", "caf\u00e9 \"q\""])", "[\"<sprite=0> 1,000\", \"café \\\"q\\\"\"]\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Format(c.json), c.laidOut) << c.json;
}

TEST(JsonFormat, ReformattingIsStableAndBadTextIsRefused) {
    const std::string text = Format(R"({"objects":[{"name":"A","children":[{"name":"B","position":[0,1]}],
        "components":[{"type":"X","keys":[{"time":0,"value":[1,2,3,4]},{"time":1,"value":[4,3,2,1]}]}]}]})");
    std::string again, error;
    ASSERT_TRUE(rg::ReformatJson(text, again, error)) << error;
    EXPECT_EQ(rg::FormatJson(nlohmann::ordered_json::parse(text), 40), text);
    EXPECT_FALSE(rg::ReformatJson("{\"a\": [1, 2", again, error));
    EXPECT_FALSE(error.empty());
}

} // namespace
