/*
 * Takes a moving collider through one visit to a trigger zone and checks that the animator state,
 * the count of objects inside and the enter sound follow it. The cue shares its object with the
 * collider, animator and audio source it works with. Positions are set directly, so frames must
 * run after each move before the results can be read.
 */
#include <gtest/gtest.h>

#include "runtime/audio/audio.hpp"
#include "runtime/audio/audio_clip.hpp"
#include "runtime/audio/audio_source.hpp"
#include "runtime/physics/box_collider_2d.hpp"
#include "runtime/physics/circle_collider_2d.hpp"
#include "runtime/render/animator.hpp"
#include "runtime/render/contact_cue.hpp"
#include "runtime_fixture.hpp"

namespace {

// A trigger zone that lights up while something is inside, and an object moved by code.
TEST_F(RuntimeTest, ContactCueFollowsWhatEntersAndLeavesATrigger) {
    auto* zone = Make("Zone");
    zone->AddComponent<rg::BoxCollider2D>()->isTrigger = true;
    auto* animator = zone->AddComponent<rg::Animator>();
    animator->states = {{"Idle", {}, 12, true, 1, "", {}}, {"Lit", {}, 12, true, 1, "", {}}};
    animator->transitions = {{"Idle", "Lit", "Enter", false}, {"Lit", "Idle", "Exit", false}};
    animator->Play("Idle");
    zone->AddComponent<rg::AudioSource>();
    auto* cue = zone->AddComponent<rg::ContactCue>();
    // Both names must match the trigger names in the animator's transitions above, or a contact
    // would leave the state as it is.
    cue->enterTrigger = "Enter";
    cue->exitTrigger = "Exit";
    // The explicit length 44 keeps the zero bytes in the header, where a plain C string would end.
    const std::string wav =
        std::string(
            "RIFF\x2c\0\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0\x64\0\0\0\x64\0\0\0\x01\0\x08\0data\x64\0\0\0",
            44) +
        std::string(100, char(128));
    rg::AudioClipInfo info;
    std::string error;
    ASSERT_TRUE(rg::ReadAudioClipInfo(wav, info, error)) << error;
    cue->enterSound =
        runtime->GetAssets().Add("sounds/chime.wav", std::make_unique<rg::AudioClip>(info, wav));

    auto* mover = Make("Orb");
    mover->AddComponent<rg::CircleCollider2D>()->radius = 0.2f;
    mover->GetTransform().SetPosition({3, 0, 0});
    Frames(3);
    EXPECT_TRUE(animator->IsInState("Idle"));

    mover->GetTransform().SetPosition({0.2f, 0, 0});
    Frames(3);
    EXPECT_TRUE(animator->IsInState("Lit"));
    EXPECT_EQ(cue->Inside(), 1);
    EXPECT_EQ(runtime->Service<rg::Audio>().PlayingCount(), 1) << "the enter sound";

    // The orb jumps from 0.2 to -3 without passing the edge in small steps, and leaving must still
    // be noticed.
    mover->GetTransform().SetPosition({-3, 0, 0});
    Frames(3);
    EXPECT_TRUE(animator->IsInState("Idle"));
    EXPECT_EQ(cue->Inside(), 0);
}

} // namespace
