// The main menu through the shipped "Menu" scene: slot captions, naming a new slot and its
// alert, loading and deleting slots, the play button's two presses, locks by LastLevel,
// entry fees and the minimum-gold panel, the gold line, and the colour helpers.
#include "game/frontend/ui_sound_manager.hpp"
#include "menu_fixture.hpp"
#include "runtime/audio/audio_source.hpp"
#include "runtime/render/sprite.hpp"
#include "runtime/ui/image.hpp"
#include "runtime/ui/input_field.hpp"
#include "runtime/ui/rect_transform.hpp"

namespace {

TEST_F(MenuTest, SlotButtonsShowTheirCaptionsAndOnlyNamedSlotsCanBeDeleted) {
    Settings().SetSlotCaption("Slot2", "Bob\n01/02/2026");
    OpenMenu();
    rg::SceneObject* one = Find("Slot1");
    rg::SceneObject* two = Find("Slot2");
    EXPECT_EQ(TextOf(Child(one, "Text")), "New Game");
    // Slot1 has no stored caption and Slot2 has nothing but one, as no slot was loaded, so the
    // caption alone decides both the text and the delete button.
    EXPECT_FALSE(Child(one, "DeleteButton")->ActiveSelf());
    EXPECT_EQ(TextOf(Child(two, "Text")), "Bob\n01/02/2026");
    EXPECT_TRUE(Child(two, "DeleteButton")->ActiveSelf());
}

TEST_F(MenuTest, ANewSlotAsksForANameAndGoesThroughTheIntro) {
    OpenMenu();
    Press(Find("Slot1"));
    ASSERT_TRUE(Shown("ChooseNameSavePannel"));
    auto* field = Find("NameInput")->GetComponent<rg::InputField>();
    // The field is still empty here, so this press has to stop at the alert, before a slot is
    // made.
    Press("CreateSave");
    EXPECT_EQ(LastAlert(), "Name field has to be atleast 1 character long.");
    EXPECT_EQ(game::Database::Instance()->CurrentSlot(), nullptr) << "nothing is created without a name";

    field->SetText("Ada");
    Press("CreateSave");
    EXPECT_FALSE(Shown("ChooseNameSavePannel"));
    EXPECT_EQ(field->GetText(), "");
    EXPECT_EQ(Settings().PrivateName("Slot1"), "Ada");
    // With position 0, rfind looks at the start of the string only, so 0 means that the caption
    // begins with the name and a line break. What follows is left unchecked.
    EXPECT_EQ(Settings().SlotCaption("Slot1").rfind("Ada\n", 0), 0u);
    EXPECT_EQ(Settings().TutorialTime("Slot1"), 1);
    EXPECT_EQ(NextScene(), "IntroScene");
}

TEST_F(MenuTest, ANamedSlotLoadsAtOnceAndShowsThePlayButtons) {
    Settings().SetSlotCaption("Slot3", "Cy\n01/02/2026");
    Settings().SetPrivateName("Slot3", "Cy");
    OpenMenu();
    Press(Find("Slot3")); // a slot with a caption loads without asking
    EXPECT_FALSE(Shown("ChooseNameSavePannel"));
    EXPECT_EQ(NextScene(), "IntroScene") << "a new slot file is made with its tutorial flag";

    // Clearing the flag stands in for playing the tutorial: the same button now leads to the play
    // buttons instead of the intro.
    Settings().SetTutorialTime("Slot3", 0);
    Press(Find("Slot3"));
    EXPECT_TRUE(Shown("PlayButtons"));
    EXPECT_FALSE(Shown("SaveButtons"));
    EXPECT_EQ(Find("LevelHolder")->GetTransform().Children().size(), 10u);
    game::Slot* slot = game::Database::Instance()->CurrentSlot();
    ASSERT_EQ(slot->WeaponsOwned.size(), 1u) << "the store gave the default gun";
    EXPECT_EQ(slot->weaponSlots[0].weaponID, 0);
    EXPECT_EQ(game::InventoryManager::Instance()->Entries().size(), 2u);
}

TEST_F(MenuTest, DeletingASlotRemovesItsFileAndCaption) {
    OpenMenu();
    LoadPlayedSlot("Slot2");
    ASSERT_TRUE(std::filesystem::exists(dataDir / "Slot2.json"));
    // The menu set up its slot buttons before Slot2 was loaded, so they have to be set up again
    // for the delete button to appear.
    menu->InitializeSlots();
    rg::SceneObject* remove = Child(Find("Slot2"), "DeleteButton");
    ASSERT_TRUE(remove->ActiveSelf());
    Press(remove);
    ASSERT_TRUE(Shown("DeleteSlotPanel"));
    Press("YesButton");
    EXPECT_FALSE(Shown("DeleteSlotPanel"));
    EXPECT_FALSE(std::filesystem::exists(dataDir / "Slot2.json"));
    EXPECT_EQ(TextOf(Child(Find("Slot2"), "Text")), "New Game");
    EXPECT_FALSE(remove->ActiveSelf());
}

TEST_F(MenuTest, TheFirstPlayPressStoresTheDefaultOptionsTheSecondOpensTheLevels) {
    OpenMenu();
    game::Slot& slot = LoadPlayedSlot();
    slot.LastLevel = 3;
    menu->InitializeLevels();
    // Sound is muted beforehand so that the 0 read after the press proves that the defaults
    // replace stored values and do not merely fill in absent ones.
    Settings().SetMuteSound(1);
    Settings().SetAimSensitivity(4);
    Press("PlayButton");
    EXPECT_FALSE(Shown("LevelSelection"));
    EXPECT_EQ(Settings().FirstTime(), 0);
    EXPECT_EQ(Settings().MuteSound(), 0);
    EXPECT_EQ(Settings().MuteMusic(), 0);
    EXPECT_EQ(Settings().Laser(), 0);
    EXPECT_FLOAT_EQ(Settings().AimSensitivityApplied(), 13);
    EXPECT_EQ(Settings().SelectedMode(), "aimshoot");

    Press("PlayButton");
    EXPECT_TRUE(Shown("LevelSelection"));
    EXPECT_FALSE(Shown("Buttons"));
    EXPECT_EQ(TextOf(Find("LevelText")), "Level 3");
    // Children count from 0, so index 2 is level 3, the value given to LastLevel above.
    auto* third = Find("LevelHolder")->GetTransform().Children()[2]->Object().GetComponent<rg::Image>();
    EXPECT_EQ(third->GetSprite(), menu->selectedLevel) << "the highest unlocked level is selected";
}

TEST_F(MenuTest, LevelsAboveLastLevelAreLockedAndHalfTransparent) {
    OpenMenu();
    game::Slot& slot = LoadPlayedSlot();
    slot.LastLevel = 3;
    menu->levels[5].alwaysOpen = true; // level 6 opens whatever the progress
    // The level buttons take their state from LastLevel and alwaysOpen when this runs, so both
    // changes have to be made before it.
    menu->InitializeLevels();
    const auto& buttons = Find("LevelHolder")->GetTransform().Children();
    for (int level = 1; level <= 10; ++level) {
        rg::SceneObject& b = buttons[size_t(level - 1)]->Object();
        // With LastLevel 3, levels 1 to 3 and 6 are open; 4, 5 and 7 to 10 show the lock and a
        // picture at alpha 0.5.
        const bool open = level <= 3 || level == 6;
        EXPECT_EQ(b.GetComponent<rg::Button>()->Interactable(), open) << "level " << level;
        EXPECT_EQ(b.FindChild("Lock")->ActiveSelf(), !open) << "level " << level;
        EXPECT_FLOAT_EQ(b.FindChild("Picture")->GetComponent<rg::Image>()->GetColor().a, open ? 1.0f : 0.5f);
    }
    EXPECT_EQ(game::MenuManager::EntryFees().size(), 10u);
    // The static fee list shares its index with the menu's levels, so 1 means level 2 on both
    // sides.
    EXPECT_EQ(game::MenuManager::EntryFees()[1], menu->levels[1].entryFee);
}

TEST_F(MenuTest, EntryFeesTakeTheGoldOrWarnOrRefuse) {
    OpenMenu();
    game::Slot& slot = LoadPlayedSlot();
    slot.LastLevel = 10;
    // The rows are a free level, a fee paid with gold above the minimum, a fee that is affordable
    // but leaves the player under the minimum (500 <= 700 < 900), and a fee one coin out of reach.
    // In the last row 1499 is below the minimum of 1500 as well, yet the alert is expected and not
    // the panel, so the fee has to be checked first.
    struct Case {
        int fee, minimum, gold;
        int goldAfter;     // -1: the minimum-gold panel opens
        const char* alert; // the alert shown, or empty
        const char* entryText;
    } cases[] = {
        {0, 0, 7, 7, "", "0<sprite=0>"},
        {500, 900, 1000, 500, "", "500<sprite=0>"},
        {500, 900, 700, -1, "", "500<sprite=0>"},
        {1500, 1500, 1499, 1499, "Not enough <sprite=0>", "1,500<sprite=0>"},
    };
    int level = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fee);
        game::LevelSelect& entry = menu->levels[size_t(level - 1)];
        entry.entryFee = c.fee;
        entry.minimumPlayGold = c.minimum;
        slot.Gold = c.gold;
        menu->InitializeLevels();
        menu->EntryFee(entry);
        EXPECT_EQ(TextOf(Find("EntryText")), c.entryText);
        // Clears the target left by the row before, so that NextScene() below tells what this
        // row's press did; a refused entry must leave it empty.
        game::SceneTransitionManager::ChangeScene(*runtime, "");
        Press("BuyButton");
        if (c.goldAfter < 0) {
            ASSERT_TRUE(Shown("MinimumCostPannel"));
            EXPECT_EQ(TextOf(Child(Find("MinimumCostPannel"), "Text")),
                      "Recommended: 900 <sprite=0>\nOwned: 700 <sprite=0>");
            EXPECT_EQ(slot.Gold, c.gold);
            Press("ContinueButton");
            // The fee is taken only once the player goes on in spite of the warning: 700 - 500 =
            // 200.
            EXPECT_EQ(slot.Gold, 200);
        } else {
            EXPECT_EQ(slot.Gold, c.goldAfter);
        }
        // LastAlert() reads whichever card is still showing, and no frames are played between
        // rows, so a row that expects no alert cannot come after the refusing one.
        EXPECT_EQ(LastAlert(), c.alert);
        EXPECT_EQ(NextScene(), *c.alert ? "" : "Level - " + std::to_string(level));
        ++level;
    }
}

TEST_F(MenuTest, NoLevelStartsAndNoFeeIsTakenWithAnEmptyInventory) {
    OpenMenu();
    game::Slot& slot = LoadPlayedSlot();
    for (game::WeaponSlot& ws : slot.weaponSlots)
        ws.RemoveFromSlot();
    // The gold covers the fee and there is no minimum, so the emptied weapon slots are the only
    // thing left that can stop the level.
    slot.Gold = 1000;
    menu->levels[0].entryFee = 100;
    menu->levels[0].minimumPlayGold = 0;
    menu->EntryFee(menu->levels[0]);
    Press("BuyButton");
    EXPECT_EQ(slot.Gold, 1000);
    EXPECT_EQ(NextScene(), "");
}

TEST_F(MenuTest, TappingTheSelectedLevelDoesNothing) {
    OpenMenu();
    LoadPlayedSlot();
    game::UiSoundManager* sounds = game::UiSoundManager::Instance();
    ASSERT_NE(sounds, nullptr);
    rg::SceneObject& first = Find("LevelHolder")->GetTransform().Children()[0]->Object();
    Press(&first);
    EXPECT_TRUE(sounds->uiSoundPlayer->IsPlaying()) << "choosing a level clicks";
    sounds->uiSoundPlayer->Stop();
    // A marker text: selecting the level again would overwrite it, and the player was stopped
    // above so that a second click would be noticed too.
    Find("LevelText")->GetComponent<rg::Text>()->SetText("untouched");
    Press(&first);
    EXPECT_EQ(TextOf(Find("LevelText")), "untouched");
    EXPECT_FALSE(sounds->uiSoundPlayer->IsPlaying());
}

TEST_F(MenuTest, TheGoldLineGroupsAndMovesTheCoinBackground) {
    OpenMenu();
    game::Slot& slot = LoadPlayedSlot();
    slot.Gold = 12345;
    menu->UpdateCurrencyInLevelSelect();
    EXPECT_EQ(TextOf(Find("GoldText")), "12,345");
    // The background moves 40 for each digit, and the comma does not count: 12345 has five, giving
    // 120 - 200 = -80.
    EXPECT_FLOAT_EQ(menu->normalCoinBg->OffsetMin().x, 120 - 40 * 5);
    // Zero has to be written as a digit, since grouping must not leave the text empty.
    slot.Gold = 0;
    menu->UpdateCurrencyInLevelSelect();
    EXPECT_EQ(TextOf(Find("GoldText")), "0");
}

// Channels are scaled to 255 and written as two hex digits: 0.4 gives 102, which is 66, then 0
// gives 00 and 1 gives FF. Alpha is left out, so a fully transparent white is still FFFFFF.
TEST(MenuText, ColoredTextWritesSixUpperCaseDigits) {
    EXPECT_EQ(game::MenuManager::ColoredText("5", rg::Color(0.4f, 0, 1, 1)), "<color=#6600FF>5</color>");
    EXPECT_EQ(game::MenuManager::ColorToHex(rg::Color(1, 1, 1, 0)), "FFFFFF");
}

} // namespace
