#include "engine/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace engine {
namespace {

// Below this, a float times a million is a whole number of millionths that fits 64 bits.
constexpr double kMaxMillionthsFloat = 9e12;
// Below this, "%g" writes a whole number as its plain digits.
constexpr double kMaxPlainWholeNumber = 1e6;

char* printed(char* out, const char* format, float value) {
    const int length = std::snprintf(out, kFloatTextRoom, format, static_cast<double>(value));
    return out + (length > 0 ? length : 0);
}

char* writeSign(char* out, float value) {
    if (std::signbit(value)) {
        *out++ = '-';
    }
    return out;
}

char* writeWhole(char* out, std::uint64_t value) {
    return std::to_chars(out, out + kFloatTextRoom, value).ptr;
}

}  // namespace

char* writeFixed(char* out, float value) {
    // A float has 24 significant bits and a million 20, so a float times a million is exact
    // in a double, and rounding it to a whole number (to even, as printf does) gives the six
    // decimals; printf is left only the rare huge values, infinities and NaN.
    const double magnitude = std::fabs(static_cast<double>(value));
    if (!(magnitude < kMaxMillionthsFloat)) {
        return printed(out, "%f", value);
    }
    const auto millionths = static_cast<std::uint64_t>(std::nearbyint(magnitude * 1e6));
    out = writeWhole(writeSign(out, value), millionths / 1000000);
    *out++ = '.';
    auto fraction = static_cast<std::uint32_t>(millionths % 1000000);
    for (int digit = 5; digit >= 0; --digit) {
        out[digit] = static_cast<char>('0' + fraction % 10);
        fraction /= 10;
    }
    return out + 6;
}

char* writeGeneral(char* out, float value) {
    // Effects are played at whole pitches, pans and gains: those are their plain digits.
    const double magnitude = std::fabs(static_cast<double>(value));
    if (magnitude < kMaxPlainWholeNumber && magnitude == std::trunc(magnitude)) {
        return writeWhole(writeSign(out, value), static_cast<std::uint64_t>(magnitude));
    }
    return printed(out, "%g", value);
}

}  // namespace engine
