// The same bridge served by a desktop host table of C++ functions, without any Java VM.
#include "app/AdCall_Jni.h"
#include "engine/host/HostLookup.h"
#include "engine/host/NativeHost.h"
#include "tests/jni/HostTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using engine::host::NativeHostMethod;
using host_test::kBeforeLine;
using host_test::kCalledLine;
using host_test::kVoidOperations;
using host_test::LogCapture;
using Strings = std::vector<std::string>;

// Registers a full table of C++ functions that log their names in the fixture, so a test reads
// calls_ where the JVM tests read the Java record. The functions hold a pointer to the fixture, so
// the table must be cleared before the fixture is destroyed; TearDown does that.
class NativeHostTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::vector<NativeHostMethod> methods;
        for (const auto& operation : kVoidOperations) {
            methods.push_back(NativeHostMethod::voidMethod(
                std::string(operation.hostMethod),
                [this, name = std::string(operation.hostMethod)] { called(name); }));
        }
        methods.push_back(NativeHostMethod::booleanMethod("isInterstitialAvailable", [this] {
            called("isInterstitialAvailable");
            return answer_;
        }));
        engine::host::registerNativeHost(AdCall_Jni::kHostClassPath, std::move(methods));
    }

    void TearDown() override {
        engine::host::clearNativeHost();
        engine::host::setLookupObserver({});
    }

    void called(const std::string& method) {
        // The name is stored before the throw, so a call that fails still counts as having reached
        // the host.
        calls_.push_back(method);
        if (throwing_) {
            throw std::runtime_error(method + " was told to throw");
        }
    }

    Strings calls_;
    bool answer_ = false;
    bool throwing_ = false;
};

TEST_F(NativeHostTest, EveryVoidOperationReachesItsTableFunctionSilently) {
    for (const auto& operation : kVoidOperations) {
        // The fixture lives through the whole loop, so the calls of the previous operation have to
        // be removed for the one-entry check to hold.
        calls_.clear();
        const LogCapture log;
        operation.call();
        EXPECT_EQ(calls_, Strings{std::string(operation.hostMethod)});
        EXPECT_THAT(log.lines(), testing::IsEmpty()) << operation.hostMethod;
    }
}

TEST_F(NativeHostTest, FullPageAdAvailabilityIsTheTablesAnswer) {
    struct Case {
        bool answer;
        bool throws;
        bool expected;
        Strings lines;
    };
    // The third case answers true but throws first, so the bridge reports false and logs the
    // cleared exception instead of the loaded line. The last case then runs without throwing and
    // must log only the two usual lines, with nothing carried over.
    const Case cases[] = {
        {true,
         false,
         true,
         {std::string(kBeforeLine), std::string(kCalledLine), std::string(host_test::kLoadedLine)}},
        {false, false, false, {std::string(kBeforeLine), std::string(kCalledLine)}},
        {true,
         true,
         false,
         {std::string(kBeforeLine), std::string(kCalledLine),
          "host: isInterstitialAvailable threw; cleared"}},
        {false, false, false, {std::string(kBeforeLine), std::string(kCalledLine)}},
    };
    for (const Case& testCase : cases) {
        answer_ = testCase.answer;
        throwing_ = testCase.throws;
        calls_.clear();
        const LogCapture log;
        EXPECT_EQ(AdCall_Jni::isFull_PageAdAvailable(), testCase.expected);
        EXPECT_EQ(log.lines(), testCase.lines);
        EXPECT_EQ(calls_, Strings{"isInterstitialAvailable"});
    }
}

// Every operation is called twice, first throwing and then not. The C++ exception must stop at the
// bridge and leave one log line; the second call must be silent.
TEST_F(NativeHostTest, AThrowingTableFunctionIsClearedAndTheNextCallWorks) {
    for (const auto& operation : kVoidOperations) {
        const std::string method(operation.hostMethod);
        calls_.clear();
        throwing_ = true;
        {
            const LogCapture log;
            operation.call();
            EXPECT_EQ(log.lines(), Strings{"host: " + method + " threw; cleared"});
        }
        throwing_ = false;
        const LogCapture log;
        operation.call();
        EXPECT_THAT(log.lines(), testing::IsEmpty()) << method;
        // Both calls are listed because calls_ was cleared only at the start of the round.
        EXPECT_EQ(calls_, (Strings{method, method}));
    }
}

TEST_F(NativeHostTest, ATableWithoutAMethodActsAsAHostWithoutIt) {
    // This second registration for the same class path replaces the table from SetUp:
    // showInterstitial was in that one and is now reported missing. isInterstitialAvailable is
    // present but registered as void, so the boolean lookup does not accept it, just as a JNI
    // lookup would refuse a different return type.
    engine::host::registerNativeHost(
        AdCall_Jni::kHostClassPath,
        {NativeHostMethod::voidMethod("BackButtonClicked", [this] { called("BackButtonClicked"); }),
         NativeHostMethod::voidMethod("isInterstitialAvailable", [] {})});
    std::vector<std::pair<std::string, bool>> seen;
    engine::host::setLookupObserver(
        [&](std::string_view methodName, bool found) { seen.emplace_back(methodName, found); });
    const LogCapture log;
    AdCall_Jni::showFullScreenAd();
    EXPECT_FALSE(AdCall_Jni::isFull_PageAdAvailable());
    AdCall_Jni::BackButtonClicked();

    EXPECT_EQ(calls_, Strings{"BackButtonClicked"});
    // Both lines come from the availability query. The missing void operation and the working
    // BackButtonClicked write nothing.
    EXPECT_EQ(log.lines(),
              (Strings{std::string(kBeforeLine), std::string(host_test::kNotAvailableLine)}));
    // The observer is told about each lookup in call order, including failed ones, and the wrongly
    // typed method counts as not found.
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, bool>>{{"showInterstitial", false},
                                                               {"isInterstitialAvailable", false},
                                                               {"BackButtonClicked", true}}));
}

}  // namespace
