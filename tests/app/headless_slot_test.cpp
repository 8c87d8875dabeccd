#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <sys/wait.h>

#include <gtest/gtest.h>

#include "game/persistence/slot_files.hpp"
#include "runtime/files.hpp"
#include "runtime/log.hpp"
#include "runtime/settings.hpp"

namespace {
namespace fs = std::filesystem;

struct RunResult {
    int status;
    std::string output;
};

// Runs the headless runner with `args` (shell words), its output and errors together.
RunResult RunHeadless(const std::string& args) {
    const std::string cmd = "'" RIFTGUARD_BINARY_DIR "/bin/riftguard-headless' " + args + " 2>&1";
    RunResult r{-1, {}};
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[512];
    while (fgets(buf, sizeof buf, p))
        r.output += buf;
    const int status = pclose(p);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

class HeadlessRunner : public ::testing::Test {
protected:
    void SetUp() override {
        data = fs::temp_directory_path() / ("riftguard-runner-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(data);
        fs::create_directories(data);
    }
    void TearDown() override { fs::remove_all(data); }
    std::string DataDir() const { return " --data-dir '" + data.string() + "'"; }
    fs::path data;
    rg::Logger log;
};

} // namespace

// --slot loads the slot as the menu does before the scene: a new slot is created with its
// tutorial flag, an existing one is read (and becomes the last good copy), and the quit saves it.
TEST_F(HeadlessRunner, SlotIsLoadedBeforeTheScene) {
    RunResult r = RunHeadless("--slot Slot2 --scene 'Level - 1' --frames 30" + DataDir());
    ASSERT_EQ(r.status, 0) << r.output;
    game::SlotFiles files(log);
    EXPECT_TRUE(files.Read(data / "Slot2.json")) << r.output;
    EXPECT_EQ(rg::Settings(log, data / "settings.json").GetInt("TutorialTime:Slot2"), 1);

    game::Slot slot;
    slot.Gold = 77;
    ASSERT_TRUE(files.Write(slot, data / "Slot1.json"));
    r = RunHeadless("--slot Slot1 --scene Start --frames 400" + DataDir()); // past the first autosave
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(files.Read(data / "Slot1.json")->Gold, 77);
    EXPECT_EQ(files.Read(data / "Slot1.json.bak")->Gold, 77);
    EXPECT_FALSE(rg::Settings(log, data / "settings.json").HasKey("TutorialTime:Slot1"));
}

// Bad options end with the usage text and the option named, never with an exception.
TEST_F(HeadlessRunner, ABadOptionIsNamed) {
    struct Case {
        const char* args;
        const char* message;
    };
    const Case cases[] = {
        {"--scene Start --frames 18446744073709551616", "--frames: expected a whole number"},
        {"--scene Start --seed 99999999999999999999", "--seed: expected a whole number"},
        {"--scene Start --slot Slot4", "--slot: expected Slot1, Slot2 or Slot3, got 'Slot4'"},
        {"--scene Start --dump-at 5", "--dump-at needs --dump FILE"},
        {"--frames 5", "--scene is required"},
    };
    for (const Case& c : cases) {
        RunResult r = RunHeadless(std::string(c.args) + DataDir());
        EXPECT_EQ(r.status, 64) << c.args << "\n" << r.output;
        EXPECT_NE(r.output.find(std::string("riftguard-headless: ") + c.message), std::string::npos)
            << r.output;
        EXPECT_NE(r.output.find("usage: riftguard-headless"), std::string::npos) << r.output;
    }
}
