/*
 * Holds the animator's authored settings, its run-time state and the small accessors; the playing
 * itself is a routine that Stop, or a newly accepted Play, ends.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/animation/sprite_animation.hpp"
#include "runtime/component.hpp"
#include "runtime/render/sprite_renderer.hpp"

namespace game {

using AnimationRef = std::shared_ptr<SpriteAnimation>;

// Plays named frame sequences on a sprite renderer, one pass at a time, chaining a
// second sequence after the first where asked.
class SpriteAnimator final : public rg::Component {
public:
    bool playOnEnable = false;
    // Looked up from the object on creation when unset; while null, Play starts nothing.
    rg::SpriteRenderer* graphics = nullptr;
    std::vector<AnimationRef> animations;
    float speed = 1;
    AnimationRef playingAnimation;
    // Holds the routine at the current frame; neither Stop nor Play clears it, so Pause(false) is
    // needed to go on.
    bool stop = false;

    const std::vector<AnimationRef>& Animations() const { return animations; }
    void SetAnimations(std::vector<AnimationRef> list) { animations = std::move(list); }
    const AnimationRef& PlayingAnimation() const { return playingAnimation; }
    rg::SpriteRenderer* Graphics() const { return graphics; }

    // Does nothing when first is null or the object is inactive.
    void Play(const AnimationRef& first, const AnimationRef& second);
    AnimationRef Play(const AnimationRef& animation);
    AnimationRef Play(const std::string& name);
    AnimationRef GetAnimationByName(const std::string& name) const;
    bool HasAnimation(const std::string& name) const { return GetAnimationByName(name) != nullptr; }
    void Pause(bool info) { stop = info; }
    void Stop();

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    rg::Routine Playing(AnimationRef first, AnimationRef second);
};

} // namespace game
