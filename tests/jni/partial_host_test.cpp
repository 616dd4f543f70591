// The bridge against a real Java VM whose host activity lacks methods or has them with
// another signature.
#include "app/AdCall_Jni.h"
#include "tests/jni/HostTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using host_test::LogCapture;
using host_test::takeHostRecord;
using Strings = std::vector<std::string>;

// Uses a host that has BackButtonClicked and takeRecord but not the other bridge methods in a
// usable form. The record is not reset between tests; each test that reads it also empties it.
class PartialHostTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { ASSERT_TRUE(host_test::attachCheckedJvm(PP_PARTIAL_HOST_JAR)); }
};

TEST_F(PartialHostTest, AVoidOperationWithoutItsMethodDoesNothingSilently) {
    for (const auto& operation : host_test::kVoidOperations) {
        // This is the one void operation the partial host does provide, so it would show up in the
        // record that has to be empty below.
        if (operation.hostMethod == "BackButtonClicked") {
            continue;
        }
        const LogCapture log;
        operation.call();
        EXPECT_THAT(log.lines(), testing::IsEmpty()) << operation.hostMethod;
    }
    EXPECT_THAT(takeHostRecord(), testing::IsEmpty());
}

TEST_F(PartialHostTest, FullPageAdAvailabilityReportsTheMissingMethod) {
    const LogCapture log;
    EXPECT_FALSE(AdCall_Jni::isFull_PageAdAvailable());
    EXPECT_EQ(log.lines(), (Strings{std::string(host_test::kBeforeLine),
                                    std::string(host_test::kNotAvailableLine)}));
    EXPECT_THAT(takeHostRecord(), testing::IsEmpty());
}

TEST_F(PartialHostTest, AMethodTheHostHasStillWorksAfterMissingOnes) {
    const LogCapture log;
    AdCall_Jni::showFullScreenAd();
    AdCall_Jni::isFull_PageAdAvailable();
    AdCall_Jni::BackButtonClicked();
    // The two failed lookups come first on purpose: a Java exception left pending by either would
    // get in the way of the BackButtonClicked call. Only that call may appear in the record.
    EXPECT_EQ(takeHostRecord(), Strings{"BackButtonClicked"});
}

}  // namespace
