// The front end played from the start scene with nothing but the scripted input of
// frontend_path.json (the headless runner's format, 1280x720): choose slot 1, type a name,
// the intro (skipped), the tutorial (skipped: back to the menu), the
// first code for points and gold, buy the Scatter Gun in the shop, move it into the first
// inventory slot, press play twice and start level 1 (free). The slot file holds all of it.
#include <fstream>

#include "game/frontend/menu_manager.hpp"
#include "game/level/level_manager.hpp"
#include "game/persistence/database.hpp"
#include "game/persistence/game_settings.hpp"
#include "game/persistence/slot_files.hpp"
#include "runtime/input_script.hpp"
#include "runtime/settings.hpp"
#include "runtime_fixture.hpp"

namespace {

class FrontEndRun : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        std::ifstream in(std::string(RIFTGUARD_SOURCE_DIR) + "/tests/scenes/frontend_path.json");
        std::string error;
        ASSERT_TRUE(script.Parse(nlohmann::json::parse(in), error)) << error;
        ASSERT_NE(runtime->LoadSceneNow("Start"), nullptr);
    }
    // Plays up to and including frame `last`, feeding the script.
    void PlayTo(uint64_t last) {
        for (; frame <= last; ++frame) {
            script.Feed(runtime->GetInput(), frame);
            runtime->Frame(1.0 / 60.0);
        }
    }
    bool Shown(const std::string& name) {
        rg::SceneObject* o = runtime->FindByName(name);
        return o && o->ActiveInHierarchy();
    }

    rg::InputScript script;
    uint64_t frame = 1;
};

TEST_F(FrontEndRun, FromTheStartSceneToLevelOneWithScriptedInputOnly) {
    PlayTo(25);
    EXPECT_TRUE(Shown("ChooseNameSavePannel")) << "slot 1 is new: it asks for a name";
    PlayTo(100);
    ASSERT_NE(runtime->FindScene("IntroScene"), nullptr) << "a new slot goes through the intro";
    game::GameSettings settings(runtime->GetSettings());
    EXPECT_EQ(settings.PrivateName("Slot1"), "Ada");
    EXPECT_EQ(settings.TutorialTime("Slot1"), 1);
    PlayTo(125);
    EXPECT_NE(runtime->FindScene("Level - Tutorial"), nullptr) << "the intro leads to the tutorial";
    PlayTo(200);
    ASSERT_NE(runtime->FindScene("Menu"), nullptr);
    EXPECT_TRUE(Shown("PlayButtons")) << "back in the menu, the slot's play buttons";
    EXPECT_EQ(settings.TutorialTime("Slot1"), 0) << "skipped";
    PlayTo(520);
    ASSERT_NE(runtime->FindScene("Level - 1"), nullptr) << "the level loaded";
    ASSERT_NE(game::LevelManager::Instance(), nullptr);
    runtime->RunQuitHooks();

    std::optional<game::Slot> slot = game::SlotFiles(runtime->Log()).Read(dataDir / "Slot1.json");
    ASSERT_TRUE(slot.has_value());
    EXPECT_EQ(slot->Points, 10 - 2) << "the code's 10 points, less the Scatter Gun";
    EXPECT_EQ(slot->AbilityPoints, 20);
    EXPECT_EQ(slot->Gold, 100000) << "the code's gold: level 1 is free, a new slot has no gold to pay with";
    EXPECT_EQ(slot->GoldEarned, 100000);
    ASSERT_EQ(slot->WeaponsOwned.size(), 2u);
    EXPECT_EQ(slot->WeaponsOwned[0].idWeapon, 0) << "the default gun";
    EXPECT_EQ(slot->WeaponsOwned[1].idWeapon, 1) << "the Scatter Gun";
    EXPECT_EQ(slot->weaponSlots[0].weaponID, 1) << "moved into the first inventory slot";
    EXPECT_EQ(slot->weaponSlots[1].weaponID, -1) << "and out of the second";
    EXPECT_EQ(settings.FirstTime(), 0) << "the first press of play stored the default options";
    EXPECT_EQ(settings.SelectedMode(), "aimshoot");
}

} // namespace
