/*
 * Checks that a long series of round trips leaves the engine holding exactly what it held after a
 * short warm-up. The callback given to runSoak copies the figures of the warm-up trip, and the
 * report supplies those of the last one. Resident memory is compared too, with some slack, where
 * the build allows it.
 */
#include <gtest/gtest.h>

#include "tests/reliability/SoakRun.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kMemoryIsMeasurable = false;  // the sanitizer keeps freed memory in quarantine
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// The test is nested because a compiler without __has_feature could not parse the call inside a
// combined condition.
constexpr bool kMemoryIsMeasurable = false;
#else
constexpr bool kMemoryIsMeasurable = true;
#endif
#else
constexpr bool kMemoryIsMeasurable = true;
#endif

// Past these the allocator and the picture cache have settled.
constexpr long kWarmTrips = 5;
constexpr long kTrips = 100;
// Spread over the 95 trips after the warm-up, a steady growth of 22 KiB a trip (2090 KiB) already
// exceeds this.
constexpr long kResidentSlackKiB = 2048;

TEST(Soak, HundredRoundTripsThroughEveryLevelLeaveNothingBehind) {
    std::optional<reliability::SoakFigures> warm;
    const reliability::SoakReport report =
        reliability::runSoak(kTrips, [&](const reliability::SoakFigures& f) {
            if (f.trip == kWarmTrips) {
                warm = f;
            }
        });
    ASSERT_FALSE(report.failure) << *report.failure;
    ASSERT_EQ(report.trips, kTrips);
    ASSERT_TRUE(warm);
    // The trip count asserted above guarantees that last holds a value.
    const reliability::SoakFigures& last = *report.last;
    EXPECT_EQ(last.nodes, warm->nodes);
    EXPECT_EQ(last.textures, warm->textures);
    EXPECT_EQ(last.pendingCallbacks, warm->pendingCallbacks);
    EXPECT_EQ(last.listeners, warm->listeners);
    EXPECT_EQ(last.actions, warm->actions);
    if (kMemoryIsMeasurable) {
        EXPECT_LE(last.residentKiB, warm->residentKiB + kResidentSlackKiB)
            << "resident memory grew from " << warm->residentKiB << " KiB at trip " << kWarmTrips;
    }
}

}  // namespace
