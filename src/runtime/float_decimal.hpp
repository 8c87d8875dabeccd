#pragma once

namespace rg {

// The double that `value` prints as with the fewest digits that still read back as the
// same float (0.1f gives 0.1, not 0.100000001490116), or a whole number with all its digits
// where that is no longer (134217728). The same numbers as std::to_chars's shortest form,
// which not every C++ library has for floats; saved files write floats through it, so that
// they read as a person wrote them.
double ShortestDecimal(float value);

} // namespace rg
