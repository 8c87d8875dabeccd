#pragma once
#include <vector>

#include "runtime/color.hpp"

namespace rg {

// One colour of a gradient at a place `time` in 0..1.
struct GradientKey {
    float time = 0;
    Color color;
};

// Colours along 0..1, blended linearly between keys (the aiming laser, colour over a
// particle's life). No keys means white; one key means that colour everywhere.
class Gradient {
public:
    std::vector<GradientKey> keys;

    Gradient() = default;
    Gradient(Color start, Color end) : keys{{0, start}, {1, end}} {}

    Color Evaluate(float t) const;
    Color StartColor() const { return Evaluate(0); }
    Color EndColor() const { return Evaluate(1); }
    bool operator==(const Gradient&) const = default;
};

} // namespace rg
