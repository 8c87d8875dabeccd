// Power-up boxes: the schedule places them, their time bar runs out or a shot opens them,
// the icon flies to the button, and each box goes back to the pool exactly once.
#include "powerup_fixture.hpp"

using game::PopupType;

// At 60 frames a second the boxes are due after 60 and 150 frames. MakeManager has already run one
// frame, so the first check comes at frame 58 and the second at 61. Neither record has a
// disappearing time, so the first box is still there when the second arrives.
TEST_F(PowerUpTest, TheScheduleSpawnsEachBoxAtItsTimeHalfAUnitAboveItsPlace) {
    game::Popup* ammo = Kind(PopupType::InfinityAmmo);
    game::Popup* slow = Kind(PopupType::TimeSlowsDown);
    MakeManager({{ammo, 1.0f, {2, 0, 0}}, {slow, 2.5f, {-3, 1, 0}}});
    EXPECT_EQ(timerText->GetText(), "") << "the button starts empty";
    EXPECT_EQ(ButtonLook(), emptyLook);
    Frames(57);
    EXPECT_TRUE(Boxes().empty());
    Frames(3);
    ASSERT_EQ(Boxes().size(), 1u);
    game::PopupController* first = Boxes()[0];
    EXPECT_EQ(Pos(first), glm::vec3(2, 0.5f, 0));
    EXPECT_EQ(first->holdingPopup, ammo);
    EXPECT_FLOAT_EQ(first->currentHealth, 20);
    EXPECT_FALSE(first->healthUI->ActiveSelf()) << "hidden until the first hit";
    EXPECT_TRUE(first->Object().GetComponent<rg::Collider>()->Enabled());
    Frames(90);
    ASSERT_EQ(Boxes().size(), 2u);
    EXPECT_EQ(Pos(Boxes()[1]), glm::vec3(-3, 1.5f, 0));
    EXPECT_EQ(Boxes()[1]->holdingPopup, slow);
}

// MakeManager always supplies a box template, so the level, the button and the manager are put
// together by hand here. The schedule asks for a box after 0.1 s, and 60 frames leave ample time
// for it to appear if the missing template were ignored.
TEST_F(PowerUpTest, WithoutABoxTemplateTheLevelHasNoPowerUpsAndTheButtonKeepsItsLook) {
    game::Popup* ammo = Kind(PopupType::InfinityAmmo);
    LevelWith({Rifle()});
    MakePlayer();
    button = UiChild(runtime->FindWithTag("Canvas"), "PopButton", {900, 60}, {100, 100});
    button->SetTag("PopButton");
    const rg::Sprite* authored = Look("sprites/authored");
    button->GetComponent<rg::Image>()->SetSprite(authored);
    auto* o = Make("PowerUps");
    o->SetActive(false);
    auto* bare = o->AddComponent<game::PopupManager>();
    bare->popups = {{ammo, 0.1f, {0, 0, 0}}};
    o->SetActive(true);
    Frames(60);
    EXPECT_EQ(game::PopupManager::Instance(), bare);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(ButtonLook(), authored);
}

// The time bar shrinks with the game seconds; a box of timeDisappear 0 waits for ever.
TEST_F(PowerUpTest, AnUnopenedBoxVanishesWhenItsTimeRunsOutUnlessItHasNone) {
    MakeManager();
    // The last argument is timeDisappear: 2 s is 120 frames, so the bar is half full after 60 and
    // the box is gone by 122. The free count of 1 shows that it went back to the pool once.
    game::PopupController* timed = SpawnBox(Kind(PopupType::AttackRate, 3, 2));
    game::PopupController* forever = SpawnBox(Kind(PopupType::AttackRate, 3, 0), {-2, 0, 0});
    Frames(60);
    EXPECT_NEAR(timed->timeFill->FillAmount(), 0.5f, 0.01f);
    Frames(62);
    EXPECT_FALSE(timed->Object().ActiveSelf());
    EXPECT_EQ(runtime->GetPool().FreeCount(*BoxTemplate()), 1u);
    Frames(1800);
    EXPECT_TRUE(forever->Object().ActiveSelf());
    EXPECT_FLOAT_EQ(forever->timeFill->FillAmount(), 1);
    EXPECT_FALSE(popups->hasPop) << "nothing reached the button";
}

TEST_F(PowerUpTest, AShotShowsTheHealthBarAndTheOpeningShotSendsTheIconAndThePowerUpToTheButton) {
    game::Popup* pop = Kind(PopupType::InfinityAmmo, 3, 10, 20);
    MakeManager();
    game::PopupController* box = SpawnBox(pop, {2, 0, 0});
    // 5 of 20 health leaves 15 / 20 = 0.75 of the bar. The next 15 bring it to exactly zero, which
    // already opens the box.
    box->Damage(5, game::BulletEffect::Freeze, 3);
    EXPECT_TRUE(box->healthUI->ActiveSelf());
    EXPECT_FLOAT_EQ(box->healthFill->FillAmount(), 0.75f);
    EXPECT_EQ(ButtonLook(), emptyLook);
    box->Damage(15, game::BulletEffect::None, 0);
    EXPECT_TRUE(box->Opened());
    EXPECT_FALSE(box->Object().GetComponent<rg::Collider>()->Enabled()) << "no bullet reaches it any more";
    EXPECT_EQ(PlayingOn(box->Object().GetComponent<game::SpriteAnimator>()), "Death");
    EXPECT_TRUE(popups->hasPop);
    EXPECT_EQ(ButtonLook(), pop->buttonLook);
    auto icons = Flying<game::PopupIconFlight>();
    ASSERT_EQ(icons.size(), 1u);
    EXPECT_EQ(Pos(icons[0]), glm::vec3(2, 0.5f, 0));
    auto* iconLook = icons[0]->Object().GetComponent<rg::SpriteRenderer>();
    EXPECT_EQ(iconLook->GetSprite(), pop->icon);
    // The box template draws at order 9.
    EXPECT_EQ(iconLook->sortingOrder, 10) << "over the box";

    // Flames and areas may still touch it: it opens once.
    box->Damage(50, game::BulletEffect::Fire, 1);
    EXPECT_EQ(Flying<game::PopupIconFlight>().size(), 1u);

    // The icon lands on the point of the field under the button and goes back.
    glm::vec3 target;
    // The button covers pixels 900 to 1000 by 60 to 160, so the field point must project back to
    // its centre, (950, 110), within one pixel.
    ASSERT_TRUE(game::PopupIconFlight::ButtonInField(*runtime, target));
    EXPECT_NEAR(glm::length(glm::vec2(Screen(glm::vec2(target))) - glm::vec2(950, 110)), 0, 1);
    float before = glm::length(Pos(icons[0]) - target);
    // The flight takes 0.5 s, or 30 frames: 15 is halfway, and 16 more take it just past the end.
    // The pooled icon is only deactivated, so its final position can still be read.
    Frames(15);
    EXPECT_LT(glm::length(Pos(icons[0]) - target), before);
    Frames(16);
    EXPECT_FALSE(icons[0]->Object().ActiveSelf());
    EXPECT_NEAR(glm::length(Pos(icons[0]) - target), 0, 1e-3f);

    Frames(60); // 1.5 s after opening in all
    EXPECT_FALSE(box->Object().ActiveSelf());
}

// Opened in the last second of its time, the box is returned by its countdown; the return
// due 1.5 s after the opening must not take the box again once the pool has handed it out anew.
TEST_F(PowerUpTest, ABoxOpenedInItsLastSecondGoesBackExactlyOnce) {
    game::Popup* pop = Kind(PopupType::InfinityAmmo, 3, 2);
    MakeManager();
    game::PopupController* box = SpawnBox(pop);
    // The countdown ends at 2 s, while the return set by the opening is due at 1.6 + 1.5 = 3.1 s.
    // That leaves about a second in which the box can be spawned again with the old return still
    // ahead.
    Frames(96); // 1.6 s
    Open(box);
    float fill = box->timeFill->FillAmount();
    Frames(6);
    EXPECT_LT(box->timeFill->FillAmount(), fill) << "the time bar goes on during the opening";
    Frames(24); // 2.1 s: the countdown ran out
    EXPECT_FALSE(box->Object().ActiveSelf());
    EXPECT_EQ(runtime->GetPool().FreeCount(*BoxTemplate()), 1u);
    // The new power-up has timeDisappear 0, so no countdown of its own can remove the box. The 120
    // frames below run from 2.1 s to 4.1 s, past the old return at 3.1 s.
    game::PopupController* again = SpawnBox(Kind(PopupType::AttackRate, 3, 0));
    EXPECT_EQ(again, box) << "the pooled box";
    Frames(120);
    EXPECT_TRUE(again->Object().ActiveSelf());
    EXPECT_FALSE(again->Opened());
}

TEST_F(PowerUpTest, TheButtonHoldsTheBoxOpenedLastAndUsesItWhenTapped) {
    game::Popup* ammo = Kind(PopupType::InfinityAmmo);
    game::Popup* faster = Kind(PopupType::AttackRate);
    faster->attackRate = 2;
    MakeManager();
    Collect(ammo);
    Collect(faster);
    EXPECT_EQ(ButtonLook(), faster->buttonLook);
    // The second box must replace the first one's listener instead of adding to it, or one tap
    // would be handled twice.
    EXPECT_EQ(popups->popButton->onClick.ListenerCount(), 1u);
    // Opening the boxes may have made sounds too; clearing the list leaves only those of the tap.
    SoundSpy::spawned.clear();
    Tap();
    EXPECT_FALSE(popups->hasPop);
    ASSERT_EQ(popups->activePops.size(), 1u);
    EXPECT_EQ(popups->activePops[0], faster) << "the first box is lost";
    EXPECT_FALSE(manager->InfinityAmmo());
    EXPECT_EQ(OneShots(), std::vector<std::string>{"sounds/click.wav"});
    // Using the power-up removes the listener, so a further tap on the button does nothing.
    EXPECT_EQ(popups->popButton->onClick.ListenerCount(), 0u);
    auto flashes = Flying<game::TouchButtonFeedback>();
    ASSERT_EQ(flashes.size(), 1u);
    EXPECT_EQ(flashes[0]->image->GetColor(), (rg::Color{0, 0, 1, 0.3f}));
    EXPECT_EQ(ButtonLook(), faster->buttonLook) << "in use, the button keeps its look";
}

TEST_F(PowerUpTest, OnePowerUpAtATimeAndNoneWhileThePauseLasts) {
    game::Popup* ammo = Kind(PopupType::InfinityAmmo, 2);
    game::Popup* slow = Kind(PopupType::TimeSlowsDown, 2);
    MakeManager();
    Collect(ammo);
    // A tap during the pause must be refused without using up the power-up, so the same one works
    // after the pause with no new box.
    level->Pause(true);
    Tap();
    EXPECT_TRUE(popups->activePops.empty());
    EXPECT_TRUE(popups->hasPop) << "still held";
    level->Pause(false);
    Tap();
    EXPECT_TRUE(manager->InfinityAmmo());

    // A box opened while another power-up runs is held on the button. Enemy time staying at 1
    // shows that the refused tap did not start the slowdown.
    Collect(slow);
    Tap();
    EXPECT_EQ(popups->activePops.size(), 1u) << "one in use at a time";
    EXPECT_TRUE(popups->hasPop);
    EXPECT_EQ(level->EnemyTime(), 1);
    // The use time of 2 s is 120 frames, so one more puts the check just past the end. The next
    // tap then succeeds because nothing is active any more.
    Frames(121);
    EXPECT_FALSE(manager->InfinityAmmo());
    EXPECT_EQ(ButtonLook(), slow->buttonLook) << "the held one keeps the button";
    Tap();
    EXPECT_EQ(popups->activePops.size(), 1u);
    EXPECT_EQ(popups->activePops[0], slow);
}
