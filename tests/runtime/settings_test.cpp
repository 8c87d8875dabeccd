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

TEST_F(RuntimeTest, RandomRangesHonourTheirBounds) {
    rg::Random r(1);
    bool sawLow = false;
    for (int i = 0; i < 2000; ++i) {
        int v = r.Range(0, 3);
        EXPECT_GE(v, 0);
        EXPECT_LT(v, 3);
        float f = r.Range(1.0f, 2.0f);
        EXPECT_GE(f, 1.0f);
        EXPECT_LE(f, 2.0f);
        sawLow = sawLow || v == 0;
    }
    EXPECT_TRUE(sawLow);
    EXPECT_EQ(r.Range(5, 5), 5);
    rg::Random a(9), b(9);
    EXPECT_EQ(a.Range(0, 1000000), b.Range(0, 1000000));
}

TEST_F(RuntimeTest, ScriptedInputGivesTouchPhases) {
    rg::Input& in = runtime->GetInput();
    in.FingerDown(0, {10, 20});
    in.BeginFrame();
    ASSERT_EQ(in.TouchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).phase, rg::TouchPhase::Began);
    in.BeginFrame();
    EXPECT_EQ(in.GetTouch(0).phase, rg::TouchPhase::Stationary);
    in.FingerMove(0, {15, 20});
    in.BeginFrame();
    EXPECT_EQ(in.GetTouch(0).phase, rg::TouchPhase::Moved);
    EXPECT_EQ(in.GetTouch(0).deltaPosition, glm::vec2(5, 0));
    in.FingerUp(0, {15, 20});
    in.BeginFrame();
    EXPECT_EQ(in.GetTouch(0).phase, rg::TouchPhase::Ended);
    in.BeginFrame();
    EXPECT_EQ(in.TouchCount(), 0);
    // A tap between two frames still shows as Began, then Ended.
    in.FingerDown(3, {1, 1});
    in.FingerUp(3, {1, 1});
    in.BeginFrame();
    EXPECT_EQ(in.GetTouch(0).phase, rg::TouchPhase::Began);
    in.BeginFrame();
    EXPECT_EQ(in.GetTouch(0).phase, rg::TouchPhase::Ended);
    // The left mouse button is finger 0, and keys have down / held / up.
    in.PointerMove({100, 100});
    in.PointerButton(0, true);
    in.KeyEvent(rg::Key::A, true);
    in.BeginFrame();
    EXPECT_TRUE(in.GetMouseButtonDown(0));
    EXPECT_EQ(in.GetTouch(0).fingerId, 0);
    EXPECT_TRUE(in.GetKeyDown(rg::Key::A));
    in.BeginFrame();
    EXPECT_FALSE(in.GetKeyDown(rg::Key::A));
    EXPECT_TRUE(in.GetKey(rg::Key::A));
    EXPECT_TRUE(in.GetMouseButton(0));
}
