#pragma once
#include <cstdint>

namespace rg {

// Game time (scaled by the time scale) and real time, in seconds.
// Times are doubles so that long runs keep sub-millisecond precision.
class Clock {
public:
    static constexpr double kFixedStep = 0.02;         // game seconds per fixed step
    static constexpr double kMaxFrameTime = 1.0 / 3.0; // cap on one frame's real time
    static constexpr double kEpsilon = 1e-7;           // tolerance when comparing accumulated times

    // Advances one frame by the given real seconds; returns the scaled delta.
    void BeginFrame(double realDelta);

    float DeltaTime() const { return float(delta_); }
    float UnscaledDeltaTime() const { return float(realDelta_); }
    float FixedDeltaTime() const { return float(kFixedStep); }
    double Time() const { return time_; }
    double RealTime() const { return realTime_; }
    double FixedTime() const { return fixedTime_; }
    float TimeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    uint64_t FrameCount() const { return frameCount_; }
    bool InFixedStep() const { return inFixedStep_; }

    // Fixed-step bookkeeping, driven by the runtime's frame.
    bool TakeFixedStep();
    void SetInFixedStep(bool v) { inFixedStep_ = v; }

private:
    double delta_ = 0, realDelta_ = 0, time_ = 0, realTime_ = 0, fixedTime_ = 0;
    double accumulator_ = 0;
    float timeScale_ = 1;
    uint64_t frameCount_ = 0;
    bool inFixedStep_ = false;
};

} // namespace rg
