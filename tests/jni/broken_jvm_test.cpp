// A Java VM that cannot be had: one "host absent" line with the reason, and the game runs on.
#include "app/AdCall_Jni.h"
#include "engine/host/DesktopJvm.h"
#include "tests/jni/HostTestSupport.h"
#include "tests/support/ScratchFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

TEST(BrokenJvmTest, AVmThatCannotBeHadLeavesOneAbsentLineAndFailingLookups) {
    const testing_support::ScratchFolder folder("broken-jdk");
    const fs::path fakeJdk = folder.path() / "broken-jdk";
    fs::create_directories(fakeJdk / "lib" / "server");
    // A text file under the library's name makes the path exist while loading it still fails,
    // which is the reason expected in the first log line.
    std::ofstream(fakeJdk / "lib" / "server" / "libjvm.so") << "not a library\n";

    const host_test::LogCapture log;
    setenv("JAVA_HOME", fakeJdk.c_str(), 1);
    EXPECT_FALSE(engine::host::attachDesktopJvm(PP_FULL_HOST_JAR));
    setenv("JAVA_HOME", PP_TEST_JAVA_HOME, 1);
    // The real JDK is named this time, but the option is one the VM does not know, so this attempt
    // has to fail too.
    EXPECT_FALSE(engine::host::attachDesktopJvm(PP_FULL_HOST_JAR, {"-Xno-such-option"}));
    for (const auto& operation : host_test::kVoidOperations) {
        operation.call();
    }
    EXPECT_FALSE(AdCall_Jni::isFull_PageAdAvailable());

    const auto lines = log.lines();
    // Two failed attaches and seven bridge calls leave three lines: one absent line naming the
    // fake JDK, then two from the availability query. The six void operations add nothing. The
    // size is asserted because the lines are indexed below.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_THAT(lines[0], testing::StartsWith("host: no Java VM (cannot load " +
                                              (fakeJdk / "lib/server/libjvm.so").string() + ": "));
    EXPECT_THAT(lines[0], testing::EndsWith("), running without the host"));
    EXPECT_EQ(lines[1], host_test::kBeforeLine);
    EXPECT_EQ(lines[2], host_test::kNotAvailableLine);
}

}  // namespace
