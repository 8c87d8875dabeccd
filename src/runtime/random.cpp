#include "runtime/random.hpp"

namespace rg {

float Random::Range(float min, float max) {
    if (max < min) std::swap(min, max);
    // 24 random bits over [0, 2^24] so that both ends can be drawn.
    uint64_t bits = engine_() % ((1ull << 24) + 1);
    return min + (max - min) * float(double(bits) / double(1ull << 24));
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    uint64_t span = uint64_t(int64_t(max) - int64_t(min));
    return int(int64_t(min) + int64_t(engine_() % span));
}

} // namespace rg
