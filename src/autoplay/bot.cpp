#include "autoplay/bot.hpp"

#include "autoplay/aim_at_leader.hpp"
#include "autoplay/power_ups.hpp"
#include "autoplay/tutorial_lessons.hpp"
#include "autoplay/weapon_skills.hpp"
#include "runtime/runtime.hpp"

namespace autoplay {

Bot::Bot() : Bot(std::vector<std::string>{}) {}

Bot::Bot(const std::vector<std::string>& weapons) {
    strategies_.push_back(std::make_unique<AimAtLeader>());
    strategies_.push_back(std::make_unique<ShootBoxes>());
    strategies_.push_back(std::make_unique<MoveToBestSpot>());
    strategies_.push_back(std::make_unique<UsePowerUps>());
    strategies_.push_back(std::make_unique<UseAbility>());
    strategies_.push_back(std::make_unique<SwitchWeapons>(weapons));
    strategies_.push_back(std::make_unique<TutorialLessons>());
}

void Bot::Release(rg::Runtime& runtime) {
    if (hand_ != Hand::Free) runtime.GetInput().FingerUp(kFinger, fingerAt_);
    hand_ = Hand::Free;
}

// A paused level takes taps only: the first strategy that wants one has it (down now, up
// next frame).
void Bot::TapWhilePaused(rg::Runtime& runtime) {
    for (auto& s : strategies_)
        if (std::optional<glm::vec2> tap = s->TapWhilePaused(view_, runtime.GetClock().RealTime())) {
            fingerAt_ = *tap;
            runtime.GetInput().FingerDown(kFinger, fingerAt_);
            hand_ = Hand::TapDown;
            return;
        }
}

void Bot::Step(rg::Runtime& runtime) {
    rg::Input& input = runtime.GetInput();
    observer_.Look(runtime, view_);
    for (auto& s : strategies_)
        s->Look(runtime);
    if (!view_.inLevel || view_.paused) {
        const bool lifting = hand_ == Hand::TapDown;
        Release(runtime);
        if (view_.inLevel && !lifting) TapWhilePaused(runtime);
        return;
    }
    // A tap: down on the spot last frame, up now.
    if (hand_ == Hand::TapDown) {
        input.FingerUp(kFinger, fingerAt_);
        hand_ = Hand::Free;
        return;
    }
    Plan plan;
    const double now = runtime.GetClock().Time();
    for (auto& s : strategies_)
        s->Decide(view_, now, plan);
    if (plan.tapAt) pendingTap_ = plan.tapAt;
    if (pendingTap_) {
        if (hand_ == Hand::Aiming) {
            input.FingerUp(kFinger, fingerAt_);
            hand_ = Hand::Free;
            return; // the tap starts next frame, as a new touch
        }
        fingerAt_ = *pendingTap_;
        pendingTap_.reset();
        input.FingerDown(kFinger, fingerAt_);
        hand_ = Hand::TapDown;
        return;
    }
    if (!plan.aimAt) {
        Release(runtime);
        return;
    }
    fingerAt_ = *plan.aimAt;
    if (hand_ == Hand::Aiming) {
        input.FingerMove(kFinger, fingerAt_);
        return;
    }
    // A press on a button would not aim: wait for the target to leave it.
    if (!view_.OnScreen(fingerAt_) || observer_.OnUi(runtime, fingerAt_)) return;
    input.FingerDown(kFinger, fingerAt_);
    hand_ = Hand::Aiming;
}

} // namespace autoplay
