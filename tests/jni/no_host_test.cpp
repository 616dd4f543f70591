// Without a Java VM and without a desktop host table every lookup fails and the game runs on.
#include "app/AdCall_Jni.h"
#include "engine/host/HostLookup.h"
#include "engine/host/NativeHost.h"
#include "tests/jni/HostTestSupport.h"

#include <gtest/gtest.h>

namespace {

using Strings = std::vector<std::string>;

TEST(NoHostTest, EveryLookupFailsAndTheHostAbsentLineIsWrittenOnce) {
    // The lookups fall back to the JVM only when no table is registered, so the table is cleared
    // to make both kinds of host absent.
    engine::host::clearNativeHost();
    int foundLookups = 0;
    int missingLookups = 0;
    // The conditional yields a reference to one of the two counters, and the increment applies to
    // that one.
    engine::host::setLookupObserver(
        [&](std::string_view, bool found) { ++(found ? foundLookups : missingLookups); });
    const host_test::LogCapture log;
    for (const auto& operation : host_test::kVoidOperations) {
        operation.call();
    }
    EXPECT_FALSE(AdCall_Jni::isFull_PageAdAvailable());
    EXPECT_EQ(engine::host::findHostMethod(AdCall_Jni::kHostClassPath, "showInterstitial",
                                           engine::host::HostReturn::Void),
              nullptr);
    engine::host::setLookupObserver({});

    EXPECT_EQ(foundLookups, 0);
    // Six void operations, one availability query and one direct lookup make eight. All eight
    // miss, but the absent line below appears once, ahead of the query's lines because the void
    // operations ran first.
    EXPECT_EQ(missingLookups, 8);
    EXPECT_EQ(
        log.lines(),
        (Strings{"host: no Java VM and no desktop host table, running without the host",
                 std::string(host_test::kBeforeLine), std::string(host_test::kNotAvailableLine)}));
}

}  // namespace
