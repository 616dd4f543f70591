#pragma once

#include <cstddef>

namespace engine {

// A float as printf's "%f" and "%g" write it, without printf for the usual values: lines
// written on every touch or effect format floats, and printf's formatting was most of what a
// touch cost.

// Room for any float either way, and printf's closing NUL: a sign, 39 digits, the point and six
// decimals ("-340282346638528859811704183484516925440.000000").
inline constexpr std::size_t kFloatTextRoom = 48;

// Write `value` at `out`, which has kFloatTextRoom bytes, exactly as "%f" (six decimals) or
// "%g" (six significant digits) do, "-0", "inf" and "-nan" included; return the end of the
// text.
char* writeFixed(char* out, float value);
char* writeGeneral(char* out, float value);

}  // namespace engine
