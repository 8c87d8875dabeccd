#pragma once

namespace rg {

// The double that `value` prints as with the fewest digits that still read back as the
// same float (0.1f gives 0.1, not 0.100000001490116). Saved files write floats through it,
// so that they read as a person wrote them. The same on every compiler and C++ library.
double ShortestDecimal(float value);

} // namespace rg
