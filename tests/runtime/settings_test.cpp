#include <fstream>
#include <limits>
#include <memory>

#include "faulty_files.hpp"
#include "runtime/files.hpp"
#include "runtime/log.hpp"
#include "runtime/settings.hpp"
#include "runtime_fixture.hpp"

TEST_F(RuntimeTest, SettingsKeepTypesAndSurviveARestart) {
    auto file = dataDir / "settings.json";
    {
        rg::Logger log;
        rg::Settings s(log, file);
        EXPECT_EQ(s.GetInt("MuteMusic", 7), 7);
        s.SetInt("MuteMusic", 1);
        s.SetFloat("AimSensitivity", 0.5f);
        s.SetString("Slot1", "Ada");
        EXPECT_EQ(s.GetFloat("MuteMusic", -1), -1); // another type reads as the default
        EXPECT_TRUE(s.Save());
    }
    rg::Logger log;
    rg::Settings s(log, file);
    EXPECT_EQ(s.GetInt("MuteMusic"), 1);
    EXPECT_EQ(s.GetFloat("AimSensitivity"), 0.5f);
    EXPECT_EQ(s.GetString("Slot1"), "Ada");
    s.DeleteKey("Slot1");
    EXPECT_FALSE(s.HasKey("Slot1"));
    s.DeleteAll();
    EXPECT_FALSE(s.HasKey("MuteMusic"));
}

TEST_F(RuntimeTest, UnreadableSettingsAreKeptAsideAndReported) {
    auto file = dataDir / "broken" / "settings.json";
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << "{ not json";
    rg::Logger log;
    rg::Settings s(log, file);
    EXPECT_FALSE(s.HasKey("anything"));
    EXPECT_TRUE(log.Contains("kept as"));
    EXPECT_TRUE(std::filesystem::exists(file.string() + ".corrupt"));
    std::string kept;
    ASSERT_TRUE(rg::ReadFile(file.string() + ".corrupt", kept));
    EXPECT_EQ(kept, "{ not json");
    s.SetInt("a", 1);
    EXPECT_TRUE(s.Save());
}

TEST_F(RuntimeTest, AtomicWriteReplacesWholeAndFailsCleanly) {
    auto file = dataDir / "x.txt";
    ASSERT_TRUE(rg::WriteFileAtomic(file, "first"));
    ASSERT_TRUE(rg::WriteFileAtomic(file, "second"));
    std::string text;
    ASSERT_TRUE(rg::ReadFile(file, text));
    EXPECT_EQ(text, "second");
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));
    // A folder in the way: the write fails with a reason and the old file stays.
    std::filesystem::create_directories(dataDir / "x.txt.tmp");
    std::string error;
    EXPECT_FALSE(rg::WriteFileAtomic(file, "third", &error));
    EXPECT_FALSE(error.empty());
    ASSERT_TRUE(rg::ReadFile(file, text));
    EXPECT_EQ(text, "second");
}

// A full disk or a read-only data folder: the runtime retries at growing intervals instead of
// every frame, says so once per reason, and saves everything once writing works again.
TEST_F(RuntimeTest, FailedSettingsWritesBackOffAndAreLoggedOncePerReason) {
    auto files = std::make_shared<FaultyFiles>();
    rg::RuntimeOptions o;
    o.dataFolder = dataDir;
    o.files = files;
    runtime = std::make_unique<rg::Runtime>(o);
    runtime->Log().SetEchoLevel(rg::LogLevel::Error);
    const auto file = dataDir / "settings.json";
    const auto errorLines = [&] { return runtime->Log().CountAtLeast(rg::LogLevel::Error); };

    files->failWrites = "No space left on device";
    runtime->GetSettings().SetInt("MuteMusic", 1);
    Frames(600); // 10 s: tried after 0, 1, 3 and 7 s
    EXPECT_EQ(files->WritesTo(file), 4u);
    EXPECT_EQ(errorLines(), 1u);
    EXPECT_TRUE(runtime->Log().Contains("Settings not saved: No space left on device"));

    files->failWrites = "Read-only file system"; // a new reason is told once more
    Frames(60 * 60);
    EXPECT_LE(files->WritesTo(file), 4u + 6u); // 15, 31, then every 60 s at most
    EXPECT_EQ(errorLines(), 2u);

    files->failWrites.clear();
    runtime->GetSettings().SetInt("MuteSound", 1);
    Frames(60 * 61);
    EXPECT_FALSE(runtime->GetSettings().Dirty());
    EXPECT_TRUE(runtime->Log().Contains("Settings saved again"));
    rg::Logger log;
    rg::Settings reread(log, file);
    EXPECT_EQ(reread.GetInt("MuteMusic"), 1);
    EXPECT_EQ(reread.GetInt("MuteSound"), 1);

    // After a success the next change is written at the end of its own frame.
    const size_t before = files->WritesTo(file);
    runtime->GetSettings().SetInt("Laser", 1);
    Frames(1);
    EXPECT_EQ(files->WritesTo(file), before + 1);
}

// Values that do not fit their type are refused one by one: the other keys stay, the file is
// kept aside, and whatever the store writes reads back the same.
TEST_F(RuntimeTest, SettingsValuesOutOfRangeAreRefusedKeyByKey) {
    const auto file = dataDir / "settings.json";
    std::ofstream(file) << R"({"version": 1, "values": {
        "huge float": {"float": 1e300}, "big int": {"int": 4294967297},
        "low int": {"int": -2147483649}, "max int": {"int": 2147483647},
        "min int": {"int": -2147483648}, "float": {"float": 2.5}, "name": {"string": "Ada"}}})";
    rg::Logger log;
    {
        rg::Settings s(log, file);
        for (const char* refused : {"huge float", "big int", "low int"}) {
            EXPECT_FALSE(s.HasKey(refused)) << refused;
            EXPECT_TRUE(log.Contains(std::string("key '") + refused + "' left out")) << refused;
        }
        EXPECT_EQ(s.GetInt("max int"), 2147483647);
        EXPECT_EQ(s.GetInt("min int"), -2147483648);
        EXPECT_EQ(s.GetFloat("float"), 2.5f);
        EXPECT_EQ(s.GetString("name"), "Ada");
        std::string kept;
        ASSERT_TRUE(rg::ReadFile(file.string() + ".corrupt", kept));
        EXPECT_NE(kept.find("1e300"), std::string::npos);

        s.SetFloat("float", std::numeric_limits<float>::infinity());
        s.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        EXPECT_EQ(s.GetFloat("float"), 2.5f);
        EXPECT_FALSE(s.HasKey("nan"));
        s.SetFloat("largest", std::numeric_limits<float>::max());
        s.SetString("broken text", "Ad\xff");
        EXPECT_TRUE(s.Save());
    }
    log.Clear();
    rg::Settings again(log, file);
    EXPECT_EQ(log.CountAtLeast(rg::LogLevel::Error), 0u);
    EXPECT_EQ(again.GetFloat("largest"), std::numeric_limits<float>::max());
    EXPECT_EQ(again.GetString("broken text"), "Ad\xEF\xBF\xBD");
    EXPECT_EQ(again.GetInt("max int"), 2147483647);
}
