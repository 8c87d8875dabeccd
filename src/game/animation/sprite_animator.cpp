/*
 * Plays frame sequences as routines that set the renderer's sprite and wait. The Play overloads
 * end in the two-argument one, which checks the request, stops what runs and starts Playing; a
 * pass of Playing then starts the next one itself. playingAnimation names the current pass and
 * decides how a repeated request is treated.
 */
#include "game/animation/sprite_animator.hpp"

#include "runtime/field_traits.hpp"
#include "runtime/render/sprite.hpp"
#include "runtime/runtime.hpp"

namespace game {

RG_REGISTER_TYPE(SpriteAnimation, "SpriteAnimation") {
    type.Field("name", &SpriteAnimation::name)
        .Field("animation", &SpriteAnimation::animation)
        .Field("fps", &SpriteAnimation::fps)
        .Field("loop", &SpriteAnimation::loop);
}

RG_REGISTER_TYPE(SpriteAnimator, "SpriteAnimator") {
    type.Field("playOnEnable", &SpriteAnimator::playOnEnable)
        .Field("graphics", &SpriteAnimator::graphics)
        .Field("animations", &SpriteAnimator::animations)
        .Field("speed", &SpriteAnimator::speed)
        .State("playingAnimation", &SpriteAnimator::playingAnimation)
        .State("stop", &SpriteAnimator::stop);
}

void SpriteAnimator::OnCreate() {
    if (!graphics) graphics = Object().GetComponentInChildren<rg::SpriteRenderer>();
    if (!graphics) GetRuntime().Log().Error(Object().Name() + " Don't have sprite renderer attached to it.");
}

void SpriteAnimator::OnEnable() {
    if (playOnEnable && !animations.empty()) Play(animations[0], nullptr);
}

void SpriteAnimator::OnDisable() {
    Stop();
}

void SpriteAnimator::Stop() {
    StopAllRoutines();
    playingAnimation = nullptr;
}

AnimationRef SpriteAnimator::GetAnimationByName(const std::string& name) const {
    for (const AnimationRef& a : animations)
        if (a && a->name == name) return a;
    return nullptr;
}

AnimationRef SpriteAnimator::Play(const AnimationRef& animation) {
    Play(animation, nullptr);
    return animation;
}

AnimationRef SpriteAnimator::Play(const std::string& name) {
    AnimationRef found = GetAnimationByName(name);
    Play(found, nullptr);
    return found;
}

void SpriteAnimator::Play(const AnimationRef& firstIn, const AnimationRef& secondIn) {
    if (!firstIn || !Object().ActiveSelf()) return;
    AnimationRef first = firstIn, second = secondIn;
    // Asked again for the running sequence: with a second one, that plays now and the running one
    // follows; a loop alone carries on rather than restarting at frame 0, while a one-shot
    // restarts.
    if (first == playingAnimation) {
        if (second)
            std::swap(first, second);
        else if (first->loop)
            return;
    }
    // A sequence without frames or with no positive rate would never wait; refuse it.
    if (first->animation.empty() || first->fps <= 0 || speed <= 0) {
        GetRuntime().Log().Error(Object().Name() + ": animation '" + first->name +
                                 "' needs at least one frame, an fps above 0 and a speed above 0.");
        return;
    }
    if (!graphics) return;
    // Ends the old chain first, or two routines would write the same sprite.
    StopAllRoutines();
    StartRoutine(Playing(first, second));
}

rg::Routine SpriteAnimator::Playing(AnimationRef first, AnimationRef second) {
    playingAnimation = first;
    // At 8 fps and speed 2 a frame lasts 1 / 8 / 2 = 0.0625 s; a speed change takes hold from the
    // next pass.
    const float frameTime = 1.0f / float(first->fps) / speed;
    for (size_t i = 0; i < first->animation.size(); ++i) {
        graphics->sprite = first->animation[i];
        co_await rg::WaitSeconds(frameTime);
        while (stop)
            co_await rg::EndOfFrame();
    }
    playingAnimation = nullptr;
    // A one-shot hands over to second. A loop without second repeats; a looping second replaces
    // it, and a one-shot second runs once and then returns to first through after.
    AnimationRef next, after;
    if (!first->loop) {
        next = second;
    } else if (!second) {
        next = first;
    } else {
        next = second;
        if (!second->loop) after = first;
    }
    // Play checked only first, so second is checked here; a bad one ends the chain without a log
    // entry.
    if (next && !next->animation.empty() && next->fps > 0) StartRoutine(Playing(next, after));
}

} // namespace game
