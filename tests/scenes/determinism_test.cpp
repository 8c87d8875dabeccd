#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "runtime/input_script.hpp"
#include "runtime/runtime.hpp"
#include "runtime/state_dump.hpp"

namespace {

// Time sped up and back, a test enemy, the lever pulled down and up, and a finger that
// drags across the screen: everything the level answers to from outside.
constexpr const char* kInput = R"({"events": [
    {"frame": 30, "key": "Right", "down": true}, {"frame": 31, "key": "Right", "down": false},
    {"frame": 90, "key": "A", "down": true}, {"frame": 91, "key": "A", "down": false},
    {"frame": 200, "touch": "down", "id": 0, "x": 640, "y": 360},
    {"frame": 210, "touch": "move", "id": 0, "x": 900, "y": 500},
    {"frame": 220, "touch": "up", "id": 0, "x": 900, "y": 500},
    {"frame": 600, "key": "Left", "down": true}, {"frame": 601, "key": "Left", "down": false},
    {"frame": 700, "key": "D", "down": true}, {"frame": 701, "key": "D", "down": false},
    {"frame": 1500, "key": "S", "down": true}, {"frame": 1501, "key": "S", "down": false}
]})";

const std::vector<uint64_t> kDumpFrames = {60, 600, 1800, 3600};

class DeterminismTest : public ::testing::Test {
protected:
    void SetUp() override {
        data = std::filesystem::temp_directory_path() /
               ("riftguard-determinism-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    void TearDown() override { std::filesystem::remove_all(data); }

    // Plays `scene` headless in a run of its own with the seed and the input above; the hash
    // of the state dump at each of kDumpFrames.
    std::vector<size_t> Play(const std::string& scene, uint64_t seed) {
        std::filesystem::remove_all(data);
        rg::RuntimeOptions o;
        o.seed = seed;
        o.dataFolder = data;
        rg::Runtime runtime(o);
        runtime.Log().SetEchoLevel(rg::LogLevel::Error);
        rg::InputScript script;
        std::string error;
        EXPECT_TRUE(script.Parse(nlohmann::json::parse(kInput), error)) << error;
        EXPECT_NE(runtime.LoadSceneNow(scene), nullptr) << scene;
        std::vector<size_t> hashes;
        for (uint64_t frame = 1; frame <= kDumpFrames.back(); ++frame) {
            script.Feed(runtime.GetInput(), frame);
            runtime.Frame(1.0 / 60.0);
            if (std::find(kDumpFrames.begin(), kDumpFrames.end(), frame) != kDumpFrames.end())
                hashes.push_back(std::hash<std::string>()(rg::DumpState(runtime).dump()));
        }
        return hashes;
    }

    std::filesystem::path data;
};

TEST_F(DeterminismTest, ALevelPlayedTwiceWithTheSameSeedAndInputGoesTheSameWay) {
    const std::vector<size_t> first = Play("Level - 1", 7);
    EXPECT_EQ(Play("Level - 1", 7), first);
    // The dumps follow the play: no two of the frames look alike.
    std::vector<size_t> sorted = first;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
}

// The demo's brazier draws its flames from the run's random source.
TEST_F(DeterminismTest, TheSeedDecidesWhatIsRandom) {
    const std::vector<size_t> seven = Play("Demo", 7);
    EXPECT_EQ(Play("Demo", 7), seven);
    const std::vector<size_t> eight = Play("Demo", 8);
    for (size_t i = 0; i < seven.size(); ++i)
        EXPECT_NE(eight[i], seven[i]) << "frame " << kDumpFrames[i];
}

} // namespace
