/*
 * Advances scaled and real time once per frame and pays scaled time out in fixed steps, so at time
 * scale 0 no new steps build up.
 */
#include "runtime/clock.hpp"

#include <algorithm>

namespace rg {

void Clock::BeginFrame(double realDelta) {
    realDelta_ = std::clamp(realDelta, 0.0, kMaxFrameTime);
    delta_ = realDelta_ * timeScale_;
    realTime_ += realDelta_;
    time_ += delta_;
    accumulator_ += delta_;
    ++frameCount_;
}

bool Clock::TakeFixedStep() {
    if (accumulator_ + kEpsilon < kFixedStep) return false;
    accumulator_ -= kFixedStep;
    // The tolerance can release a step up to 1e-7 s early; the tiny negative remainder is dropped
    // here.
    if (accumulator_ < 0) accumulator_ = 0;
    fixedTime_ += kFixedStep;
    return true;
}

} // namespace rg
