// The small scenes around the levels: the ending (its video decoded and played, the skip
// button, the tutorial branch, a file that cannot be played), the intro's timeline, the aim
// training's mode switch, the click of the UI buttons and the scrolling backdrop.
#include <fstream>

#include "game/frontend/aim_test_scene.hpp"
#include "game/frontend/ending_scene.hpp"
#include "game/frontend/intro_controller.hpp"
#include "game/frontend/ui_sound_manager.hpp"
#include "game/frontend/ui_tile_animation.hpp"
#include "game/player/aim_mode.hpp"
#include "game/tutorial/tutorial.hpp"
#include "menu_fixture.hpp"
#include "runtime/audio/audio_clip.hpp"
#include "runtime/audio/audio_source.hpp"
#include "runtime/render/sprite.hpp"
#include "runtime/render/sprite_renderer.hpp"
#include "runtime/ui/image.hpp"
#include "runtime/video/video_clip.hpp"
#include "runtime/video/video_player.hpp"

namespace {

// These tests start small scenes or single components, run them for whole frames and check where
// they lead. The ending, the intro and the menu are loaded as real scenes, while the aim training
// and the backdrop are put together by hand on the plain runtime fixture. Fields that steer a
// scene, such as the video's url or the tutorial choice, are set after loading but before the
// first frames run. NextScene() or LoadingScene() then tells which scene was asked for.
class EndingTest : public MenuTest {
protected:
    // Gives null when the scene does not load, which the first test turns into a failure before it
    // uses the pointer.
    game::EndingScene* OpenEnding() {
        if (!runtime->LoadSceneNow("EndingScene")) return nullptr;
        return runtime->FindObjectOfType<game::EndingScene>();
    }
};

TEST_F(EndingTest, TheVideoPlaysWithItsSoundAndLeadsBackToTheMenu) {
    game::EndingScene* ending = OpenEnding();
    ASSERT_NE(ending, nullptr);
    rg::VideoPlayer* video = ending->videoPlayer;
    // The player gets a few frames to open the file and start; its error and playing state are
    // read only after them.
    Frames(3);
    ASSERT_FALSE(video->HasError()) << video->Error();
    ASSERT_TRUE(video->IsPlaying());
    EXPECT_FALSE(ending->fakeLoading->ActiveSelf());
    EXPECT_NE(video->clip->sound, nullptr) << "the file's own sound track";
    EXPECT_GT(video->clip->Length(), 5.0);
    EXPECT_EQ(video->CurrentSprite()->rect.z, 640);
    EXPECT_EQ(NextScene(), "");
    int frames = 0;
    // The limit of 1,200 frames, 20 seconds at 60 per second, ends the loop if the video never
    // stops.
    while (video->IsPlaying() && frames < 60 * 20) {
        Frames(1);
        ++frames;
    }
    // A clip of 6 seconds would take about 360 frames. The tolerance of 3 leaves room for the
    // three frames run before the count began.
    EXPECT_NEAR(frames, video->clip->Length() * 60, 3) << "it plays its whole length";
    EXPECT_EQ(NextScene(), "Menu") << "and leads back to the menu";
}

TEST_F(EndingTest, SkipLeavesAtOnceForTheMenuOrTheTutorial) {
    game::EndingScene* ending = OpenEnding();
    Frames(3);
    Press(&ending->skipButton->Object());
    EXPECT_FALSE(ending->videoPlayer->IsPlaying());
    EXPECT_EQ(NextScene(), "Menu");

    // The scene is loaded again, so the pointer is fetched again too; the old one belongs to the
    // earlier load.
    ending = OpenEnding();
    ending->isPlayTutorial = true;
    Frames(3);
    ending->Skip();
    EXPECT_EQ(NextScene(), "Level - Tutorial");
    EXPECT_TRUE(game::Tutorial::IsTutorialRunning());
    EXPECT_EQ(Settings().Laser(), 0);
}

TEST_F(EndingTest, AVideoThatCannotBePlayedSaysWhyAndCanBeSkipped) {
    const auto extra = dataDir / "content";
    std::filesystem::create_directories(extra / "videos");
    // The text begins with "OggS", the mark that opens an Ogg page, so the file exists and looks
    // right at first, and the failure has to come from reading its content. The missing file
    // covers the other case, where there is nothing to open.
    std::ofstream(extra / "videos/broken.ogv") << "OggS but not really a video";
    runtime->GetAssets().AddRoot(extra);
    for (const char* file : {"videos/missing.ogv", "videos/broken.ogv"}) {
        SCOPED_TRACE(file);
        game::EndingScene* ending = OpenEnding();
        // The url is replaced before the first frame, so the player's start meets the bad file and
        // not the scene's own video.
        ending->videoPlayer->url = file;
        Frames(3);
        EXPECT_TRUE(ending->videoPlayer->HasError());
        EXPECT_FALSE(ending->videoPlayer->IsPlaying());
        ASSERT_TRUE(ending->errorText->Object().ActiveInHierarchy());
        // With a start position of 0, rfind can match only at the very beginning, so this checks
        // that the text starts with the message.
        EXPECT_EQ(ending->errorText->GetText().rfind("The ending video cannot be played:\n", 0), 0u);
        EXPECT_NE(ending->errorText->GetText().find(file), std::string::npos) << ending->errorText->GetText();
        ending->Skip();
        EXPECT_EQ(NextScene(), "Menu");
    }
}

TEST_F(MenuTest, TheIntroRunsItsTimelineAndStartsTheTutorial) {
    ASSERT_NE(runtime->LoadSceneNow("IntroScene"), nullptr);
    auto* timeline = runtime->FindObjectOfType<game::IntroTimeline>();
    ASSERT_NE(timeline, nullptr);
    game::IntroController* intro = timeline->controller;
    // One second in, the text shown must be that of the event at index 1, with music and voice
    // both running.
    Frames(60);
    EXPECT_TRUE(intro->bgMusic->IsPlaying());
    EXPECT_EQ(intro->storyText->GetText(), timeline->events[1].text);
    EXPECT_TRUE(intro->narratorVoice->IsPlaying());
    EXPECT_EQ(NextScene(), "");
    // The second already played comes on top of the last event's time. If that were 30 s, the
    // timeline would stand at 31 s here, safely past its end.
    Frames(int(timeline->events.back().time * 60));
    EXPECT_EQ(NextScene(), "Level - Tutorial");
    EXPECT_TRUE(game::Tutorial::IsTutorialRunning());
    // NextScene() names only the target. These frames let the change happen, so that the loaded
    // scene can be found.
    Frames(30);
    EXPECT_NE(runtime->FindScene("Level - Tutorial"), nullptr) << "the tutorial scene is in the game";
}

// The aim training's scene needs the player; its component is tried on a small fixture.
class AimTestSceneTest : public RuntimeTest {
protected:
    // This Make hides the base class's Make(name), so the calls inside must name RuntimeTest. The
    // references are filled in before any frame runs, as the component sets the text and the image
    // from them.
    game::AimTestScene* Make() {
        rg::SceneObject* o = RuntimeTest::Make("AimTest");
        auto* scene = o->AddComponent<game::AimTestScene>();
        scene->changeAimText = RuntimeTest::Make("Text")->AddComponent<rg::Text>();
        scene->changeAimImage = RuntimeTest::Make("Image")->AddComponent<rg::Image>();
        scene->circle = &circle;
        scene->touchShoot = &touch;
        return scene;
    }
    rg::Sprite circle, touch;
};

TEST_F(AimTestSceneTest, TheButtonNamesTheOtherModeAndSwitchingStoresItAndReloads) {
    // The mode is set before the component starts, since the button's label is worked out from it:
    // in AimShoot the button offers "Circle", the other mode.
    game::PlayerSettings::Get().AIM_MODE = game::AimMode::AimShoot;
    game::AimTestScene* scene = Make();
    Frames(1);
    EXPECT_TRUE(game::AimTestScene::TESTING_AIM());
    EXPECT_EQ(scene->changeAimText->GetText(), "Circle");
    EXPECT_EQ(scene->changeAimImage->GetSprite(), &circle);
    // One switch has to reach three places: the live mode, the stored setting and the request to
    // load the training scene again.
    scene->ChangeAim();
    EXPECT_EQ(game::PlayerSettings::Get().AIM_MODE, game::AimMode::UpDown);
    EXPECT_EQ(game::GameSettings(runtime->GetSettings()).SelectedMode(), "updown");
    EXPECT_EQ(game::SceneTransitionManager::LoadingScene(), "Level - AimTest");

    game::AimTestScene* reloaded = Make(); // the scene again, in the stored mode
    Frames(1);
    EXPECT_EQ(reloaded->changeAimText->GetText(), "Touch-Shoot");
    EXPECT_EQ(reloaded->changeAimImage->GetSprite(), &touch);
    reloaded->ChangeAim();
    EXPECT_EQ(game::GameSettings(runtime->GetSettings()).SelectedMode(), "aimshoot");
    reloaded->ExitTraining();
    // The flag is read without an object, so it is not tied to one component; leaving the training
    // has to clear it.
    EXPECT_FALSE(game::AimTestScene::TESTING_AIM());
    EXPECT_EQ(game::SceneTransitionManager::LoadingScene(), "Menu");
}

TEST_F(MenuTest, UiButtonsClickUnlessTheSoundIsMuted) {
    OpenMenu();
    game::UiSoundManager* sounds = game::UiSoundManager::Instance();
    ASSERT_NE(sounds, nullptr);
    ASSERT_FALSE(sounds->allButtons.empty());
    Press(Find("Slot1"));
    EXPECT_TRUE(sounds->uiSoundPlayer->IsPlaying());
    // The first click is stopped by hand, so a sound playing after the next press could only come
    // from that press.
    sounds->uiSoundPlayer->Stop();
    // MuteSound() gives a reference, so this changes the live flag without touching the stored
    // setting. The second press must notice it although the scene is already running.
    game::Database::MuteSound() = true;
    Press("CancelButton");
    EXPECT_FALSE(sounds->uiSoundPlayer->IsPlaying());
}

TEST_F(RuntimeTest, TheBackdropScrollsWithTheFrameTime) {
    rg::SceneObject* o = Make("Backdrop");
    auto* renderer = o->AddComponent<rg::SpriteRenderer>();
    auto* tile = o->AddComponent<game::UITileAnimation>();
    tile->speed = 0.5f;
    tile->direction = {1, 0.5f};
    // One second at speed 0.5 along (1, 0.5) moves the offset by 0.5 and 0.25.
    Frames(60);
    EXPECT_NEAR(renderer->GetMaterial()->mainTextureOffset.x, 0.5f, 1e-3f);
    EXPECT_NEAR(renderer->GetMaterial()->mainTextureOffset.y, 0.25f, 1e-3f);
    // With game time stopped, another 60 frames must add nothing; on real time x would reach 1.
    runtime->GetClock().SetTimeScale(0);
    Frames(60);
    EXPECT_NEAR(renderer->GetMaterial()->mainTextureOffset.x, 0.5f, 1e-3f) << "game time";
}

} // namespace
