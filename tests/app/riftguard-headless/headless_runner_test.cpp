/*
 * Runs the built riftguard-headless program as a child process and judges it by its exit status,
 * its printed text and the dump file it writes. Each test first writes a small content folder
 * under the fixture's dataDir, then passes those paths to runHeadless(), which goes through the
 * shell and collects the output. One test covers content that must be refused before any frame,
 * the other a good run followed by a bad input script.
 */
#include <cstdio>
#include <fstream>
#include <sys/wait.h>

#include <nlohmann/json.hpp>

#include "runtime/files.hpp"
#include "runtime_fixture.hpp"

namespace {
struct RunResult {
    int status;
    std::string output;
};
// The shell parses the command, so paths stand in single quotes and callers quote the paths inside
// args themselves. stderr is merged into stdout, which lets the tests find error messages in
// output.
RunResult runHeadless(const std::filesystem::path& content, const std::string& args) {
    std::string cmd = "RIFTGUARD_CONTENT_DIR='" + content.string() +
                      "' '" RIFTGUARD_BINARY_DIR "/bin/riftguard-headless' " + args + " 2>&1";
    // A status of -1 means there was no exit code to report: popen failed, or the child did not
    // exit normally, for example because a signal ended it.
    RunResult r{-1, {}};
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[512];
    // Reads to the end of the output before pclose waits for the child. A line longer than 511
    // characters arrives in several pieces and is joined again here.
    while (fgets(buf, sizeof buf, p))
        r.output += buf;
    int status = pclose(p);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}
} // namespace

TEST_F(RuntimeTest, RunnerStopsBeforeTheFirstFrameOnBadContent) {
    std::filesystem::create_directories(dataDir / "content/scenes");
    std::ofstream(dataDir / "content/scenes/bad.json")
        << R"({"objects": [{"name": "Hero", "components": [{"type": "Mystery"}]}]})";
    RunResult r = runHeadless(dataDir / "content", "--scene scenes/bad.json --frames 30 --data-dir '" +
                                                       (dataDir / "data").string() + "'");
    EXPECT_EQ(r.status, 2) << r.output;
    EXPECT_NE(r.output.find("scenes/bad.json: object 'Hero': component 'Mystery': unknown component type"),
              std::string::npos)
        << r.output;
    // A run that had started would print frame lines, so their absence shows that the scene was
    // checked first.
    EXPECT_EQ(r.output.find("frame 1"), std::string::npos);
}

TEST_F(RuntimeTest, RunnerDumpsStateAndFollowsTheInputScript) {
    std::filesystem::create_directories(dataDir / "content/scenes");
    std::ofstream(dataDir / "content/scenes/ok.json")
        << R"({"objects": [{"name": "Thing", "position": [1, 2]}]})";
    std::ofstream(dataDir / "input.json") << R"({"events": [{"frame": 2, "key": "A"}]})";
    auto dump = dataDir / "dump.json";
    RunResult r = runHeadless(dataDir / "content",
                              "--scene scenes/ok.json --frames 120 --dump-at 60,120 --dump '" +
                                  dump.string() + "' --input '" + (dataDir / "input.json").string() +
                                  "' --data-dir '" + (dataDir / "data").string() + "'");
    ASSERT_EQ(r.status, 0) << r.output;
    // At 60 frames per second, frame 60 is the end of the first second.
    EXPECT_NE(r.output.find("frame 60: 1 s of game time"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("summary: 120 frames"), std::string::npos) << r.output;
    std::string text;
    ASSERT_TRUE(rg::ReadFile(dump, text));
    auto doc = nlohmann::json::parse(text);
    // One entry for each frame listed in --dump-at, 60 and 120.
    ASSERT_EQ(doc.size(), 2u);
    EXPECT_EQ(doc[0]["frame"], 60);
    EXPECT_EQ(doc[0]["objects"][0]["path"], "Thing");
    EXPECT_EQ(doc[0]["objects"][0]["position"][1], 2.0);

    std::ofstream(dataDir / "bad_input.json") << R"({"events": [{"frame": 2, "key": "Hyperdrive"}]})";
    r = runHeadless(dataDir / "content",
                    "--scene scenes/ok.json --input '" + (dataDir / "bad_input.json").string() + "'");
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.output.find("unknown key"), std::string::npos) << r.output;
}
