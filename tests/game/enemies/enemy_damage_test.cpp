/*
 * Hits, freezes and buffs a single enemy through direct calls and checks its health, pictures,
 * sounds and speed as frames pass. An enemy has one slot for its current effect, while being
 * frozen and being buffed are states of their own, so much of the checking is about which timer
 * ends which state. Some results must be there as soon as the call returns, others only after a
 * frame or when an animation has ended; where Frames stands between call and check is therefore
 * part of what is tested. Overlays and auras come from pooled templates and are followed until
 * they are back in the pool.
 */
#include "enemy_fixture.hpp"
#include "game/battlefield/lever.hpp"

using game::BulletEffect;
using game::EnemyController;
using game::Node;

// Holds the clip and the effect templates in members, so that tests can compare what an enemy
// plays or carries with what it was given.
class EnemyDamageTest : public EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        sounds = MakeSounds();
        hitClip = Clip("sounds/enemy_hit.wav");
        start = MakeNode("Start", {0, 0, 0});
        overlay = OverlayTemplate("freeze");
        aura = OverlayTemplate("aura");
    }
    // An effect template with "Start", "Idle" (looping) and a 0.4 s "End".
    const rg::Template* OverlayTemplate(const std::string& name) {
        // Only "Idle" loops. "End" has to run out, because its end sends the overlay back to the
        // pool. The name becomes part of the asset path, which keeps the freeze overlay and the
        // aura apart.
        rg::SceneObject* root = Prototype(name, nullptr);
        root->AddComponent<rg::SpriteRenderer>();
        root->AddComponent<game::SpriteAnimator>()->animations = {
            Sequence("Start", 2), Sequence("Idle", 2, 10, true), Sequence("End", 4)};
        return runtime->GetAssets().Add("templates/" + name + ".json", std::make_unique<rg::Template>(root));
    }
    EnemyController* Standing(const std::string& name = "walker") {
        const rg::Template* t = EnemyTemplate(name);
        // The values go on the template, so they must be set before Spawn copies it. An attackRate
        // of 3 rather than 1 makes the division by a buff easy to see.
        auto* prototype = t->Root().GetComponent<EnemyController>();
        prototype->freezeEffect = overlay;
        prototype->hitSound = hitClip;
        prototype->attackRate = 3;
        return Spawn(t, start);
    }
    std::vector<rg::Component*> Overlays() const {
        // The search also finds the enemy's own animator and any aura, so only objects made from
        // the freeze template are kept. Overlays resting in the pool are not found.
        std::vector<game::SpriteAnimator*> all;
        runtime->FindObjectsOfType(all);
        std::vector<rg::Component*> out;
        for (auto* a : all)
            if (a->Object().Origin() == overlay) out.push_back(a);
        return out;
    }

    game::EnemySoundController* sounds = nullptr;
    const rg::AudioClip* hitClip = nullptr;
    Node* start = nullptr;
    const rg::Template* overlay = nullptr;
    const rg::Template* aura = nullptr;
};

TEST_F(EnemyDamageTest, AHitPlaysTheSoundFlinchesAndFillsTheBar) {
    auto* player = Make("Player")->AddComponent<TestPlayer>();
    EnemyController* e = Standing();
    Frames(1);
    e->Damage(25, BulletEffect::None, 0);
    EXPECT_EQ(sounds->source->Clip(), hitClip);
    EXPECT_TRUE(sounds->source->IsPlaying());
    EXPECT_FLOAT_EQ(e->CurrentHealth(), 75);
    // 25 off 100 health leaves 0.75 of the bar.
    EXPECT_FLOAT_EQ(Fill(e, "HealthUI")->FillAmount(), 0.75f);
    EXPECT_TRUE(e->Object().FindChild("HealthUI")->ActiveSelf());
    EXPECT_EQ(Playing(e), "Hit");
    EXPECT_EQ(player->LastHitEnemy(), e);
    Frames(20);
    EXPECT_EQ(Playing(e), "Idle"); // Hit is followed by Idle
}

TEST_F(EnemyDamageTest, AHitOfZeroShowsNothingButStillCountsAndApplies) {
    auto* player = Make("Player")->AddComponent<TestPlayer>();
    EnemyController* e = Standing();
    Frames(1);
    std::string before = Playing(e);
    // A hit may carry nothing but an effect. Only the bar and the flinch depend on the damage
    // being above 0.
    e->Damage(0, BulletEffect::Fire, 2);
    EXPECT_FALSE(e->Object().FindChild("HealthUI")->ActiveSelf());
    EXPECT_EQ(Playing(e), before);
    EXPECT_EQ(sounds->source->Clip(), hitClip);
    EXPECT_EQ(player->LastHitEnemy(), e);
    EXPECT_EQ(e->CurrentEffect(), BulletEffect::Fire);
}

TEST_F(EnemyDamageTest, EffectsDoNotStackAndEveryTimerClearsWhateverIsCurrent) {
    EnemyController* e = Standing();
    Frames(1);
    e->Damage(1, BulletEffect::Fire, 1);
    Frames(30);
    e->Damage(1, BulletEffect::Fire, 1); // already current: neither restarts nor extends
    // Frame 61 since the first hit. Had the second hit restarted the second of fire, it would burn
    // until frame 90.
    Frames(31);
    EXPECT_EQ(e->CurrentEffect(), BulletEffect::None);

    e->Damage(1, BulletEffect::Fire, 1);
    Frames(30);
    // The fire timer started 30 frames ago and keeps running although its effect has been
    // replaced. It fires at frame 60 and empties the slot without asking what is in it; the freeze
    // has its own timer and ends at frame 30 + 120 = 150.
    e->Damage(1, BulletEffect::Freeze, 2); // replaces the fire and freezes
    EXPECT_EQ(e->CurrentEffect(), BulletEffect::Freeze);
    EXPECT_TRUE(e->IsFreezed());
    Frames(31); // the fire timer runs out: the slot empties, the freeze stays
    EXPECT_EQ(e->CurrentEffect(), BulletEffect::None);
    EXPECT_TRUE(e->IsFreezed());
    Frames(90);
    EXPECT_FALSE(e->IsFreezed());
}

TEST_F(EnemyDamageTest, APlainHitClearsTheEffectButNotTheFreezeAndARefreezeShowsNoSecondOverlay) {
    EnemyController* e = Standing();
    Frames(1);
    e->Damage(1, BulletEffect::Freeze, 1);
    EXPECT_TRUE(e->IsFreezed());
    EXPECT_TRUE(e->Animator()->stop); // the picture holds its frame
    ASSERT_NE(e->currentEffectAnimation, nullptr);
    EXPECT_EQ(e->currentEffectAnimation->GetComponent<game::SpriteAnimator>()->PlayingAnimation()->name,
              "Start");
    Frames(30);
    e->Damage(1, BulletEffect::None, 0);
    EXPECT_EQ(e->CurrentEffect(), BulletEffect::None);
    EXPECT_TRUE(e->IsFreezed());
    // The plain hit emptied the slot, so this counts as a new effect and starts a timer of 5 s,
    // though the enemy is still frozen and already wears its overlay.
    e->Damage(1, BulletEffect::FreezePierce, 5); // a second timer, the same overlay
    EXPECT_EQ(Overlays().size(), 1u);
    // Frame 61 since the first freeze, whose 1 s timer ends the state for both. The second timer,
    // with about 4.5 s left, does not hold it.
    Frames(31); // the first freeze timer thaws it
    EXPECT_FALSE(e->IsFreezed());
    EXPECT_FALSE(e->Animator()->stop);
    // The overlay outlives the thaw, because it still has to play "End".
    ASSERT_NE(e->currentEffectAnimation, nullptr);
    EXPECT_EQ(e->currentEffectAnimation->GetComponent<game::SpriteAnimator>()->PlayingAnimation()->name,
              "End");
    Frames(30); // "End" lasts 0.4 s, then the overlay goes back to the pool
    EXPECT_EQ(e->currentEffectAnimation, nullptr);
    EXPECT_TRUE(Overlays().empty());
    EXPECT_EQ(runtime->GetPool().FreeCount(*overlay), 1u);
}

TEST_F(EnemyDamageTest, AFrozenEnemyNeitherWalksNorStrikes) {
    start->nextNode = MakeNode("Far", {10, 0, 0});
    EnemyController* e = Standing();
    e->Damage(1, BulletEffect::Freeze, 1);
    glm::vec3 at = Pos(e);
    // 50 frames stay inside the freeze of 60. The 30 that follow pass its end and leave about 20
    // for walking.
    Frames(50);
    EXPECT_TRUE(VectorsEqual(Pos(e), at));
    Frames(30);
    EXPECT_GT(Pos(e).x, at.x);
}

TEST_F(EnemyDamageTest, AKillingFreezeThawsAtOnceSoTheDeathPlaysUnpaused) {
    EnemyController* e = Standing();
    Frames(1);
    // The thaw has to happen in this same call: a freeze leaves the animator stopped, and "Death"
    // would hang on a frame until the timer ran out.
    e->Damage(500, BulletEffect::Freeze, 3);
    EXPECT_TRUE(e->Dead());
    EXPECT_FALSE(e->IsFreezed());
    EXPECT_FALSE(e->Animator()->stop);
    EXPECT_EQ(e->CurrentEffect(), BulletEffect::None);
    EXPECT_EQ(e->currentEffectAnimation, nullptr);
    EXPECT_EQ(Playing(e), "Death");
}

TEST_F(EnemyDamageTest, ApplyEffectReportsWhetherTheCallerMustEndIt) {
    EnemyController* e = Standing();
    Frames(1);
    EXPECT_FALSE(e->ApplyEffect(BulletEffect::None));
    // True means that the effect was taken and that the caller has to end it with UnApplyEffect.
    // None, an effect that is already current and a freeze on an inactive enemy give false, so
    // there is nothing to end.
    EXPECT_TRUE(e->ApplyEffect(BulletEffect::Lightning));
    EXPECT_FALSE(e->ApplyEffect(BulletEffect::Lightning));
    EXPECT_TRUE(e->ApplyEffect(BulletEffect::Freeze));
    EXPECT_TRUE(e->IsFreezed());
    // 10 s without a change show that ApplyEffect, unlike Damage, starts no timer.
    Frames(600); // no timer
    EXPECT_TRUE(e->IsFreezed());
    e->UnApplyEffect(BulletEffect::Freeze);
    EXPECT_FALSE(e->IsFreezed());
    e->Object().SetActive(false);
    EXPECT_FALSE(e->ApplyEffect(BulletEffect::FreezePierce)); // inactive: Freeze refuses
    EXPECT_FALSE(e->IsFreezed());
}

TEST_F(EnemyDamageTest, WithStopWhenHitEachHitRestartsTheLeverPullOneSecondLater) {
    Node* leverNode = MakeNode("LeverNode", {0, 0.2f, 0});
    start->nextLeverNode = leverNode;
    auto* lever = Make("Lever")->AddComponent<game::Lever>();
    lever->actions = {Make("Target")->AddComponent<RecordingAction>()};
    leverNode->lever = lever;
    const rg::Template* t = EnemyTemplate("puller", 1, true);
    t->Root().GetComponent<EnemyController>()->stopWhenHit = true;
    EnemyController* e = Spawn(t, start);
    FramesUntil([&] { return lever->IsLeverBeingPulled(); });
    Frames(60);
    rg::SceneObject* cast = e->Object().FindChild("CastUI");
    // The pull takes 2 s, so 60 of 120 frames fill half the bar.
    EXPECT_NEAR(Fill(e, "CastUI")->FillAmount(), 0.5f, 0.02f);
    e->Damage(1, BulletEffect::None, 0);
    EXPECT_FALSE(cast->ActiveSelf());
    // 59 frames stay just short of the 1 s delay and the next 2 pass it, which pins the restart to
    // that second.
    Frames(59);
    EXPECT_FALSE(cast->ActiveSelf());
    Frames(2);
    EXPECT_TRUE(cast->ActiveSelf());
    EXPECT_LT(Fill(e, "CastUI")->FillAmount(), 0.05f); // from zero again
    int frames = FramesUntil([&] { return lever->IsLeverDown(); });
    // A whole pull of 120 frames, not the 60 that were left when the hit came.
    EXPECT_NEAR(frames, 120, 3);
}

TEST_F(EnemyDamageTest, ABuffSpeedsUpAndPulsesForItsTimeAndDoesNotStack) {
    EnemyController* e = Standing();
    Frames(1);
    e->Buff(5, 2, aura);
    EXPECT_TRUE(e->Buffed());
    EXPECT_FLOAT_EQ(e->speed, 2);
    // Speed is multiplied and attackRate divided: 1 * 2 = 2 and 3 / 2 = 1.5.
    EXPECT_FLOAT_EQ(e->attackRate, 1.5f);
    std::vector<game::SpriteAnimator*> auras;
    runtime->FindObjectsOfType(auras);
    rg::SceneObject* auraObject = nullptr;
    // Buff hands nothing back, so the aura is found by the template it came from.
    for (auto* a : auras)
        if (a->Object().Origin() == aura) auraObject = &a->Object();
    ASSERT_NE(auraObject, nullptr);
    EXPECT_EQ(auraObject->GetTransform().Parent(), &e->GetTransform());
    EXPECT_NEAR(auraObject->GetTransform().LocalScale().x, 1.2f, 1e-4); // collider width 1 + 0.2
    e->Buff(1, 4, aura);                                                // ignored
    float largest = 0;
    for (int i = 0; i < 290; ++i) {
        Frames(1);
        // The scale swings during the buff, so its peak is gathered frame by frame; a single look
        // could catch it anywhere.
        largest = std::max(largest, e->GetTransform().LocalScale().x);
    }
    // Frame 290 of 300. Had the second buff been taken, the speed would have become 4 or the buff
    // would have ended after 1 s.
    EXPECT_FLOAT_EQ(e->speed, 2);
    EXPECT_NEAR(largest, 1.2f, 1e-4);
    // Takes the count to 305, just past the 5 s of the first buff.
    Frames(15);
    EXPECT_FALSE(e->Buffed());
    EXPECT_FLOAT_EQ(e->speed, 1);
    EXPECT_FLOAT_EQ(e->attackRate, 3);
    EXPECT_TRUE(VectorsEqual(e->GetTransform().LocalScale(), {1, 1, 1}));
    EXPECT_FALSE(auraObject->ActiveSelf());
    EXPECT_EQ(runtime->GetPool().FreeCount(*aura), 1u);
}

TEST_F(EnemyDamageTest, AnEnemyKilledWhileBuffedGetsItsStartValuesBackAtTheEndOfThatFrame) {
    EnemyController* e = Standing();
    Frames(1);
    e->Buff(5, 2, aura);
    Frames(10);
    e->Damage(500, BulletEffect::None, 0);
    // Death does not undo the buff inside Damage. Speed, scale and aura are put back when the
    // frame runs, so code that looks at the enemy right after the killing hit still sees it
    // buffed.
    EXPECT_TRUE(e->Buffed());
    Frames(1);
    EXPECT_FALSE(e->Buffed());
    EXPECT_FLOAT_EQ(e->speed, 1);
    EXPECT_TRUE(VectorsEqual(e->GetTransform().LocalScale(), {1, 1, 1}));
    EXPECT_EQ(runtime->GetPool().FreeCount(*aura), 1u);
    e->Buff(5, 2, aura); // dead: nothing
    EXPECT_FALSE(e->Buffed());
}
