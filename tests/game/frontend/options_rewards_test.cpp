// The menu's options, codes and rewarded advert through the shipped "Menu" scene: options
// loaded, saved, reset and applied, the outside tap that closes without saving, both codes
// typed in capitals and a wrong one, and the advert finished, skipped, failed, not ready and
// pressed twice (the house adverts driven frame by frame).
#include "game/player/aim_mode.hpp"
#include "menu_fixture.hpp"
#include "runtime/ads/house_ads.hpp"
#include "runtime/audio/audio_source.hpp"
#include "runtime/ui/image.hpp"
#include "runtime/ui/input_field.hpp"
#include "runtime/ui/rect_transform.hpp"
#include "runtime/ui/slider.hpp"
#include "runtime/ui/toggle.hpp"

namespace {

// The tests store settings, open the menu scene, then work the widgets by name and compare three
// places: the widgets, the menu's own working values and the stored settings. The options panel
// edits a working copy: opening it loads the stored values, and saving is the step that writes
// them back. The advert tests build on the same fixture and turn the house adverts' load and show
// times into frames at 60 per second.
class OptionsTest : public MenuTest {
protected:
    // The found object is used without a check, so the name must exist in the scene.
    rg::Toggle* ToggleOf(const char* name) { return Find(name)->GetComponent<rg::Toggle>(); }
    rg::Slider* Sensitivity() { return Find("AimSensitivitySlider")->GetComponent<rg::Slider>(); }
    // A press of the left button at a screen point, as the window delivers it.
    void Click(glm::vec2 at) {
        // The pointer is moved first so that the press lands at the new point. Press and release
        // each get a frame, so the scene runs once with the button held and once with it up.
        runtime->GetInput().PointerMove(at);
        runtime->GetInput().PointerButton(0, true);
        Frames(1);
        runtime->GetInput().PointerButton(0, false);
        Frames(1);
    }
};

TEST_F(OptionsTest, OpeningShowsTheStoredOptionsAndAnOutsideTapClosesWithoutSaving) {
    Settings().SetLaser(1);
    Settings().SetMuteMusic(1);
    Settings().SetAimSensitivity(7.5f);
    Settings().SetSelectedMode("updown");
    OpenMenu();
    LoadPlayedSlot();
    menu->OpenCloseOptionsPannel();
    ASSERT_TRUE(Shown("OptionsPannel"));
    EXPECT_TRUE(ToggleOf("LaserAimAssist")->IsOn());
    // An "on" toggle means muted: the stored 1 turns the music toggle on, while the sound setting,
    // not set here, leaves its toggle off.
    EXPECT_TRUE(ToggleOf("MusicOnOff")->IsOn());
    EXPECT_FALSE(ToggleOf("MusicOnOff")->Object().GetComponent<rg::Image>()->Enabled())
        << "the note shows only while the music plays";
    EXPECT_FALSE(ToggleOf("SoundOnOff")->IsOn());
    EXPECT_FLOAT_EQ(Sensitivity()->Value(), 7.5f);
    EXPECT_EQ(menu->selectedAimMode, "updown");
    // The mode that is not selected has the disabled sprite at half opacity. With "updown" stored,
    // that is the button for "aimshoot".
    EXPECT_EQ(Find("AimAndShoot")->GetComponent<rg::Image>()->GetSprite(), menu->disabledAimModeButton);
    EXPECT_FLOAT_EQ(Find("AimAndShoot")->GetComponent<rg::Image>()->GetColor().a, 0.5f);

    // A toggle and a mode button are both changed, so that discarding is tried on a widget's value
    // and on the menu's own field. The field changes at once, before anything is stored.
    ToggleOf("LaserAimAssist")->SetIsOn(false);
    Press("AimAndShoot");
    EXPECT_EQ(menu->selectedAimMode, "aimshoot");
    Frames(1);
    Click({1270, 10}); // a corner far from the panel and the options button
    EXPECT_FALSE(Shown("OptionsPannel"));
    EXPECT_EQ(Settings().Laser(), 1) << "nothing was saved";
    EXPECT_EQ(Settings().SelectedMode(), "updown");
    menu->OpenCloseOptionsPannel();
    EXPECT_TRUE(ToggleOf("LaserAimAssist")->IsOn()) << "reopened, it shows the stored values again";
    EXPECT_EQ(menu->selectedAimMode, "updown");
}

TEST_F(OptionsTest, ATapInsideThePanelKeepsItOpen) {
    OpenMenu();
    LoadPlayedSlot();
    menu->OpenCloseOptionsPannel();
    Frames(1);
    glm::vec2 corners[4];
    menu->optionsPannel->GetComponent<rg::RectTransform>()->GetScreenCorners(corners);
    // Corners 0 and 2 lie opposite each other, so their mean is the middle of the panel.
    Click((corners[0] + corners[2]) * 0.5f);
    EXPECT_TRUE(Shown("OptionsPannel"));
}

TEST_F(OptionsTest, DefaultThenSaveStoresTheDefaultsAndAppliesTheSwitches) {
    Settings().SetMuteSound(1);
    Settings().SetMuteMusic(1);
    OpenMenu();
    LoadPlayedSlot();
    // The running game reads this flag, which is separate from the stored setting. Seeing it true
    // first gives the change to false after saving a meaning.
    EXPECT_TRUE(game::Database::MuteSound());
    menu->OpenCloseOptionsPannel();
    // The button only refills the panel, so the stored mute stays 1 until the save below.
    Press("DefaultButton");
    EXPECT_EQ(Settings().MuteSound(), 1) << "nothing is stored until saved";
    Press("SaveAndCloseButton");
    EXPECT_FALSE(Shown("OptionsPannel"));
    EXPECT_EQ(Settings().Laser(), 0);
    EXPECT_EQ(Settings().MuteMusic(), 0);
    EXPECT_EQ(Settings().MuteSound(), 0);
    EXPECT_FLOAT_EQ(Settings().AimSensitivityApplied(), 13);
    EXPECT_EQ(Settings().SelectedMode(), "aimshoot");
    EXPECT_FALSE(game::Database::MuteSound()) << "the sound switches are read again";
    EXPECT_TRUE(menu->musicPlayer->IsPlaying()) << "the menu music starts";
}

TEST_F(OptionsTest, StartingALevelAppliesTheStoredAimSettings) {
    OpenMenu();
    LoadPlayedSlot();
    game::PlayerSettings& player = game::PlayerSettings::Get();
    // Both values change after the menu is open, so the level can only get them if ChangeScene
    // reads the settings at that moment.
    Settings().SetSelectedMode("updown");
    Settings().SetAimSensitivity(5);
    menu->ChangeScene("Level - 1");
    EXPECT_EQ(player.AIM_MODE, game::AimMode::UpDown);
    EXPECT_FLOAT_EQ(player.AIM_SENSITIVITY, 5);
    EXPECT_FALSE(player.INVERTCONTROLLERS);
    EXPECT_EQ(NextScene(), "Level - 1");
}

TEST_F(OptionsTest, CodesAreComparedInLowerCase) {
    OpenMenu();
    game::Slot& slot = LoadPlayedSlot();
    auto* field = menu->cheatField;
    menu->cheatPannel->SetActive(true);
    // The code is typed in capitals only, so it matches only if the typed text is lowered before
    // the comparison.
    field->SetText("GIVE ME LOTS OF COINS");
    menu->EnterCode();
    EXPECT_EQ(LastAlert(), "Have fun, cheater!");
    EXPECT_EQ(slot.Points, 10);
    EXPECT_EQ(slot.AbilityPoints, 20);
    EXPECT_EQ(slot.Gold, 100000);
    EXPECT_EQ(slot.GoldEarned, 100000);
    EXPECT_EQ(TextOf(Find("GoldText")), "100,000");
    EXPECT_FALSE(menu->cheatPannel->ActiveSelf());
    EXPECT_EQ(field->GetText(), "");

    // The first code has closed the panel. EnterCode is called directly and still reads the field.
    field->SetText("Gold Rain For Me PLS");
    menu->EnterCode();
    EXPECT_EQ(slot.LastLevel, 10);
    EXPECT_EQ(slot.LastProjectileLevel, game::ProjectileLevel::Four);
    // Children are counted from 0, so index 9 is the tenth level, the one LastLevel 10 opens. Its
    // lock must go at once, without reloading the menu.
    EXPECT_FALSE(menu->levelHolder->GetTransform().Children()[9]->Object().FindChild("Lock")->ActiveSelf());

    // One letter short of the first code: the whole text must match, not just its beginning. A
    // wrong code clears the field too, and the gold stays as it was.
    field->SetText("give me lots of coin");
    menu->EnterCode();
    EXPECT_EQ(LastAlert(), "Code is not valid.");
    EXPECT_EQ(slot.Gold, 100000);
    EXPECT_EQ(field->GetText(), "");
}

class AdvertTest : public OptionsTest {
protected:
    // The cast is unchecked, so these tests need the house adverts to be the active provider.
    rg::HouseAds& House() { return static_cast<rg::HouseAds&>(runtime->Service<rg::Ads>().Provider()); }
    // Adding 0.5 before the cut to int rounds to the nearest frame, so 0.6 s gives 36 frames even
    // if the product falls just under 36.
    void Seconds(float s) { Frames(int(s * 60 + 0.5f)); }
};

TEST_F(AdvertTest, AWatchedAdvertPaysPerUnlockedLevelAndOnlyOneRunsAtATime) {
    OpenMenu();
    game::Slot& slot = LoadPlayedSlot();
    // The pay is 10,000 for each unlocked level, so 4 levels give the 40,000 expected below.
    slot.LastLevel = 4;
    menu->WatchAdForGold();
    EXPECT_EQ(LastAlert(), "No ad is ready to watch.") << "the house advert is still loading";
    Seconds(House().Settings().loadSeconds);
    menu->WatchAdForGold();
    ASSERT_TRUE(menu->CurrentlyWatchingAD);
    rg::SceneObject* overlay = House().Overlay();
    ASSERT_NE(overlay, nullptr);
    menu->WatchAdForGold(); // pressed twice
    EXPECT_EQ(House().Overlay(), overlay) << "one advert";
    // Stops 30 frames before the end to show that nothing is paid early. The next 36 frames cross
    // the end with 6 to spare.
    Seconds(House().Settings().advertSeconds - 0.5f);
    EXPECT_EQ(slot.Gold, 0);
    Seconds(0.6f);
    EXPECT_EQ(House().Overlay(), nullptr);
    EXPECT_EQ(slot.Gold, 40000);
    EXPECT_EQ(slot.GoldEarned, 40000);
    EXPECT_EQ(LastAlert(), "You got 40,000 <sprite=0> from watching the ad.");
    EXPECT_FALSE(menu->CurrentlyWatchingAD);
    EXPECT_FALSE(House().IsReady("rewardedVideo")) << "the next advert loads again";
}

TEST_F(AdvertTest, ClosingEarlySkipsAndATornDownAdvertFails) {
    OpenMenu();
    game::Slot& slot = LoadPlayedSlot();
    Seconds(House().Settings().loadSeconds);
    menu->WatchAdForGold();
    Frames(30);
    Press(House().Overlay()->FindChild("Close"));
    Frames(1);
    EXPECT_EQ(LastAlert(), "You have skipped the ad so you get nothing.");
    EXPECT_EQ(slot.Gold, 0);
    EXPECT_FALSE(menu->CurrentlyWatchingAD);

    // A shown advert is not ready again at once, so the loading time has to pass a second time.
    Seconds(House().Settings().loadSeconds);
    menu->WatchAdForGold();
    // The overlay is removed from outside, with no close press and no normal end. This path must
    // clear the watching flag too, since a press made while an advert runs starts no other.
    runtime->Destroy(House().Overlay());
    Frames(1);
    EXPECT_EQ(LastAlert(), "Ad display has failed.");
    EXPECT_FALSE(menu->CurrentlyWatchingAD);
    EXPECT_EQ(slot.Gold, 0);
}

} // namespace
