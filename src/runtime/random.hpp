#pragma once
#include <cstdint>
#include <random>

namespace rg {

// The run's random source; seedable so that headless runs repeat exactly.
class Random {
public:
    explicit Random(uint64_t seed = 12345) : engine_(seed) {}
    void Seed(uint64_t seed) { engine_.seed(seed); }
    // Uniform in [min, max], both ends included.
    float Range(float min, float max);
    // Uniform in [min, max): the upper bound is excluded; returns min when max <= min.
    int Range(int min, int max);
    // Uniform in [0, 1].
    float Value() { return Range(0.0f, 1.0f); }

private:
    std::mt19937_64 engine_;
};

} // namespace rg
