#include <fstream>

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
