/*
 * Steps scene changes through the loading screen frame by frame and checks which scenes and
 * objects exist at each stage. The fixture writes its scene files into a temporary folder, starts
 * a runtime over them and loads the scene to be replaced. A test then asks for a change and
 * advances the runtime with Frames, since the request lays the loading screen over the old scene
 * and the target arrives in a later frame.
 */
#include <fstream>

#include "game/level/scene_transition_manager.hpp"
#include "runtime/ui/image.hpp"
#include "runtime_fixture.hpp"

using game::SceneTransitionManager;

// The shipped loading screen over a scene of the test's own content root, which lists a
// small target scene in front of the shipped index.
class SceneTransitionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep runs that share the temporary folder apart.
        root = std::filesystem::temp_directory_path() /
               ("riftguard-transition-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "scenes");
        std::ofstream(root / "scenes/index.json")
            << R"({"LoadingScreen": "scenes/loading_screen.json", "Target": "scenes/target.json",
                  "Old": "scenes/old.json"})";
        std::ofstream(root / "scenes/target.json") << R"({"objects": [{"name": "TargetThing"}]})";
        std::ofstream(root / "scenes/old.json") << R"({"objects": [{"name": "OldThing"}]})";
        rg::RuntimeOptions o;
        o.dataFolder = root / "data";
        o.memorySettings = true;
        o.contentRoots = {root, std::filesystem::path(RIFTGUARD_SOURCE_DIR) / "content",
                          std::filesystem::path(RIFTGUARD_BINARY_DIR) / "generated"};
        runtime = std::make_unique<rg::Runtime>(o);
        runtime->Log().SetEchoLevel(rg::LogLevel::Error);
        ASSERT_NE(runtime->LoadSceneNow("Old"), nullptr);
    }
    void TearDown() override {
        // The runtime goes first because its data folder lies inside the root that is removed
        // next.
        runtime.reset();
        std::filesystem::remove_all(root);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            runtime->Frame(1.0 / 60.0);
    }

    std::filesystem::path root;
    std::unique_ptr<rg::Runtime> runtime;
};

TEST_F(SceneTransitionTest, LoadsThroughTheLoadingScreenWhilePaused) {
    // Game time stands still at scale 0, so the change completes only if it does not wait on game
    // time.
    runtime->GetClock().SetTimeScale(0);
    SceneTransitionManager::ChangeScene(*runtime, "Target");
    EXPECT_EQ(SceneTransitionManager::LoadingScene(), "Target");
    ASSERT_NE(runtime->FindScene("LoadingScreen"), nullptr); // laid over the old scene at once
    EXPECT_NE(runtime->FindByName("OldThing"), nullptr);
    Frames(1);
    SceneTransitionManager* manager = SceneTransitionManager::Instance();
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(manager->fillImage, nullptr);
    float lastFill = 0;
    // The target is looked for before the fill is read, so the loop ends before the manager, gone
    // with its loading screen, would be used again. Ten frames bound a load that never completes.
    for (int i = 0; i < 10 && runtime->FindByName("TargetThing") == nullptr; ++i) {
        EXPECT_GE(manager->fillImage->FillAmount(), lastFill);
        // Keeps the last fill seen before the swap, which the check after the loop needs.
        lastFill = manager->fillImage->FillAmount();
        Frames(1);
    }
    EXPECT_GT(lastFill, 0);
    EXPECT_NE(runtime->FindByName("TargetThing"), nullptr);
    EXPECT_EQ(runtime->FindByName("OldThing"), nullptr); // replaced, loading screen included
    EXPECT_EQ(runtime->FindScene("LoadingScreen"), nullptr);
    EXPECT_EQ(SceneTransitionManager::Instance(), nullptr);
    EXPECT_EQ(SceneTransitionManager::LoadingScene(), "Target"); // never cleared
    EXPECT_EQ(runtime->Log().CountAtLeast(rg::LogLevel::Error), 0u);
}

TEST_F(SceneTransitionTest, AnEmptyNameLogsAndTheLoadingScreenStays) {
    SceneTransitionManager::ChangeScene(*runtime, "");
    Frames(10);
    EXPECT_TRUE(runtime->Log().Contains("No scene to load"));
    EXPECT_NE(runtime->FindScene("LoadingScreen"), nullptr);
    EXPECT_NE(runtime->FindByName("OldThing"), nullptr);
}
