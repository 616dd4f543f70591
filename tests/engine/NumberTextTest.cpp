/*
 * Checks that writeFixed and writeGeneral give the very text of printf's %f and %g. The helpers
 * fixed and general turn the writers' output into strings, and printed gives the reference from
 * snprintf. Chosen edge values come first, then a long seeded run of random ones.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

#include "engine/NumberText.h"

namespace {

using Limits = std::numeric_limits<float>;

// The widening to double is exact, so it does not change the digits. The longest text, -FLT_MAX as
// %f, takes 47 characters, which leaves room in the 64.
std::string printed(const char* format, float value) {
    char text[64];
    std::snprintf(text, sizeof text, format, static_cast<double>(value));
    return text;
}

// Braced initialisers are evaluated left to right and before the string is built, so the buffer is
// filled by the time it is copied. The writer's result marks the end of the text, so no closing
// NUL is needed.
std::string fixed(float value) {
    char text[engine::kFloatTextRoom];
    return {text, engine::writeFixed(text, value)};
}

std::string general(float value) {
    char text[engine::kFloatTextRoom];
    return {text, engine::writeGeneral(text, value)};
}

// The values where a formatter most likely parts from printf: signs of zero, ties of the
// sixth decimal (2^-7 is 0.0078125), the ends of the fast range and of float, NaN and
// infinities.
const float kEdges[] = {0.0f,
                        -0.0f,
                        384.0f,
                        -162.5f,
                        0.0078125f,
                        0.0234375f,
                        -0.0000004f,
                        0.0000005f,
                        0.9999995f,
                        1.0f / 3.0f,
                        1.0f,
                        999999.0f,
                        1000000.0f,
                        -100000.0f,
                        8999999995904.0f,
                        9000000061440.0f,
                        4294967680.0f,
                        Limits::max(),
                        -Limits::max(),
                        Limits::min(),
                        Limits::denorm_min(),
                        Limits::infinity(),
                        -Limits::infinity(),
                        Limits::quiet_NaN(),
                        -Limits::quiet_NaN()};

// Text is compared, not floats, so NaN can match and the two zeros stay distinct. The bits in the
// message identify a value whose printed form does not.
TEST(NumberText, EdgesAsPrintfWritesThem) {
    for (const float value : kEdges) {
        EXPECT_EQ(fixed(value), printed("%f", value))
            << "bits " << std::bit_cast<std::uint32_t>(value);
        EXPECT_EQ(general(value), printed("%g", value))
            << "bits " << std::bit_cast<std::uint32_t>(value);
    }
    // A sign, 39 digits, the point and six decimals make 47 characters, so the room must be
    // exactly 48.
    EXPECT_EQ(fixed(-Limits::max()).size(), engine::kFloatTextRoom - 1) << "the longest float";
}

// Every kind of float: random bit patterns, screen coordinates and whole numbers.
TEST(NumberText, RandomFloatsAsPrintfWritesThem) {
    // The fixed seed makes a failing draw repeatable, though the standard leaves the algorithm of
    // uniform_real_distribution open, so another library may draw other coordinates.
    constexpr std::uint32_t kSeed = 25;
    std::mt19937 random(kSeed);
    std::uniform_real_distribution<float> screen(-5000.0f, 5000.0f);
    for (int i = 0; i < 200000; ++i) {
        // Even draws take any 32 bits as a float, so subnormals, NaN and huge values occur too.
        // Both kinds share one generator; to reach a given draw, replay all the draws before it.
        const float value = i % 2 == 0 ? std::bit_cast<float>(static_cast<std::uint32_t>(random()))
                                       : screen(random);
        ASSERT_EQ(fixed(value), printed("%f", value))
            << "seed " << kSeed << ", draw " << i << ", bits "
            << std::bit_cast<std::uint32_t>(value);
        ASSERT_EQ(general(value), printed("%g", value))
            << "seed " << kSeed << ", draw " << i << ", bits "
            << std::bit_cast<std::uint32_t>(value);
    }
}

}  // namespace
