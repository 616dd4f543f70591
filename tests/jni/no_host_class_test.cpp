// The bridge against a real Java VM whose class path has no host activity class.
#include "app/AdCall_Jni.h"
#include "tests/jni/HostTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using host_test::LogCapture;
using Strings = std::vector<std::string>;

class NoHostClassTest : public ::testing::Test {
  protected:
    // Attaching succeeds here because a VM starts without the host class; the failure appears only
    // when a method is looked up.
    static void SetUpTestSuite() { ASSERT_TRUE(host_test::attachCheckedJvm(PP_EMPTY_CLASS_PATH)); }
};

TEST_F(NoHostClassTest, EveryVoidOperationDoesNothingSilently) {
    for (const auto& operation : host_test::kVoidOperations) {
        const LogCapture log;
        operation.call();
        EXPECT_THAT(log.lines(), testing::IsEmpty()) << operation.hostMethod;
    }
}

TEST_F(NoHostClassTest, FullPageAdAvailabilityReportsTheMissingMethod) {
    // The second round shows that the not-available line is written for each query, unlike the
    // host-absent line that appears once, and that the failed class lookup leaves nothing behind
    // to disturb the next one.
    for (int call = 0; call < 2; ++call) {
        const LogCapture log;
        EXPECT_FALSE(AdCall_Jni::isFull_PageAdAvailable());
        EXPECT_EQ(log.lines(), (Strings{std::string(host_test::kBeforeLine),
                                        std::string(host_test::kNotAvailableLine)}));
    }
}

}  // namespace
