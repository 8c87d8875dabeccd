#include "runtime/render/gradient.hpp"

#include <algorithm>

#include "runtime/field_traits.hpp"

namespace rg {

Color Gradient::Evaluate(float t) const {
    if (keys.empty()) return Color::White();
    // Keys may be authored in any order; a gradient has few, so a linear scan is enough.
    const GradientKey* below = nullptr;
    const GradientKey* above = nullptr;
    for (const GradientKey& k : keys) {
        if (k.time <= t && (!below || k.time >= below->time)) below = &k;
        if (k.time >= t && (!above || k.time < above->time)) above = &k;
    }
    if (!below) return above->color;
    if (!above) return below->color;
    if (above->time <= below->time) return below->color;
    return Color::Lerp(below->color, above->color, (t - below->time) / (above->time - below->time));
}

RG_REGISTER_TYPE(GradientKey, "GradientKey") {
    type.Field("time", &GradientKey::time).Field("color", &GradientKey::color);
}

RG_REGISTER_TYPE(Gradient, "Gradient") {
    type.Field("keys", &Gradient::keys);
}

} // namespace rg
