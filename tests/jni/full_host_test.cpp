// The bridge against a real Java VM whose host activity has every method.
#include "app/AdCall_Jni.h"
#include "engine/host/HostLookup.h"
#include "engine/host/NativeHost.h"
#include "engine/jni/StaticMethodLookup.h"
#include "tests/jni/HostTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>

namespace {

using host_test::kBeforeLine;
using host_test::kCalledLine;
using host_test::kLoadedLine;
using host_test::kVoidOperations;
using host_test::LogCapture;
using host_test::takeHostRecord;
using Strings = std::vector<std::string>;

// Shares one VM across the suite, so host state outlives a test. SetUp therefore resets the answer
// and the throwing switch, and reads the record to discard calls left by an earlier test.
class FullHostTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { ASSERT_TRUE(host_test::attachCheckedJvm(PP_FULL_HOST_JAR)); }

    void SetUp() override {
        host_test::setHostAnswer(false);
        host_test::setHostThrowing(false);
        takeHostRecord();
    }

    void TearDown() override {
        // Observers and table functions in these tests capture locals by reference, so both are
        // dropped before the next test can trigger them.
        engine::host::setLookupObserver({});
        engine::host::clearNativeHost();
    }
};

TEST_F(FullHostTest, EveryVoidOperationReachesItsHostMethodSilently) {
    for (const auto& operation : kVoidOperations) {
        const LogCapture log;
        operation.call();
        // Reading the record also empties it, which is why each round expects one entry. The log
        // is checked afterwards, so the lookup of takeRecord has to be silent as well.
        EXPECT_EQ(takeHostRecord(), Strings{std::string(operation.hostMethod)});
        EXPECT_THAT(log.lines(), testing::IsEmpty()) << operation.hostMethod;
    }
}

TEST_F(FullHostTest, FullPageAdAvailabilityIsTheHostsAnswer) {
    struct Case {
        bool hostAnswer;
        bool hostThrows;
        bool expected;
        Strings lines;
    };
    // The third case throws although the host's answer is true: the result is false and the loaded
    // line is missing. The fourth repeats the first to show that the cleared exception does not
    // affect a later query.
    const Case cases[] = {
        {true,
         false,
         true,
         {std::string(kBeforeLine), std::string(kCalledLine), std::string(kLoadedLine)}},
        {false, false, false, {std::string(kBeforeLine), std::string(kCalledLine)}},
        {true,
         true,
         false,
         {std::string(kBeforeLine), std::string(kCalledLine),
          "host: isInterstitialAvailable threw; cleared"}},
        {true,
         false,
         true,
         {std::string(kBeforeLine), std::string(kCalledLine), std::string(kLoadedLine)}},
    };
    for (const Case& testCase : cases) {
        host_test::setHostAnswer(testCase.hostAnswer);
        host_test::setHostThrowing(testCase.hostThrows);
        // The capture starts after the setters, so it covers the query and not the preparation.
        const LogCapture log;
        EXPECT_EQ(AdCall_Jni::isFull_PageAdAvailable(), testCase.expected);
        EXPECT_EQ(log.lines(), testCase.lines);
        // The host notes the call before it throws, so the throwing case expects the same record
        // as the others.
        EXPECT_EQ(takeHostRecord(), Strings{"isInterstitialAvailable"});
    }
}

TEST_F(FullHostTest, AThrowingHostMethodIsClearedAndTheNextCallWorks) {
    for (const auto& operation : kVoidOperations) {
        const std::string method(operation.hostMethod);
        host_test::setHostThrowing(true);
        {
            // The inner scope ends this capture before the second one starts, keeping the "threw;
            // cleared" line out of the check on the working call.
            const LogCapture log;
            operation.call();
            EXPECT_EQ(log.lines(), Strings{"host: " + method + " threw; cleared"});
        }
        host_test::setHostThrowing(false);
        const LogCapture log;
        operation.call();
        EXPECT_THAT(log.lines(), testing::IsEmpty()) << method;
        // The record was not read in between, so it holds both the call that threw and the one
        // that succeeded.
        EXPECT_EQ(takeHostRecord(), (Strings{method, method}));
    }
}

TEST_F(FullHostTest, MissingClassesAndMethodsFailCleanly) {
    struct Case {
        const char* classPath;
        const char* methodName;
        const char* signature;
    };
    // One missing class, one missing name, and two existing names with the wrong return type. JNI
    // matches the full signature, so "()Z" does not find a method declared "()V".
    const Case cases[] = {
        {"com/picturepairs/game/NoSuchActivity", "showInterstitial", "()V"},
        {AdCall_Jni::kHostClassPath, "noSuchMethod", "()V"},
        {AdCall_Jni::kHostClassPath, "showInterstitial", "()Z"},
        {AdCall_Jni::kHostClassPath, "isInterstitialAvailable", "()V"},
    };
    for (const Case& testCase : cases) {
        engine::jni::StaticMethodInfo info;
        EXPECT_FALSE(engine::jni::getStaticMethodInfo(info, testCase.classPath, testCase.methodName,
                                                      testCase.signature));
        EXPECT_EQ(info.env, nullptr);
        EXPECT_EQ(info.classID, nullptr);
        EXPECT_EQ(info.methodID, nullptr);
        // A failed class or method lookup leaves a Java exception pending in JNI. A normal call
        // straight afterwards reaches the host only if the failed lookup cleared it.
        AdCall_Jni::showFullScreenAd();
        EXPECT_EQ(takeHostRecord(), Strings{"showInterstitial"}) << testCase.methodName;
    }
}

TEST_F(FullHostTest, TheLookupObserverSeesFoundAndMissingMethods) {
    // The names are stored as strings because the observer is handed a string_view, which need not
    // outlive the callback.
    std::vector<std::pair<std::string, bool>> seen;
    engine::host::setLookupObserver(
        [&](std::string_view methodName, bool found) { seen.emplace_back(methodName, found); });
    AdCall_Jni::showFullScreenAd();
    EXPECT_EQ(engine::host::findHostMethod(AdCall_Jni::kHostClassPath, "noSuchMethod",
                                           engine::host::HostReturn::Void),
              nullptr);
    // With the observer removed, the BackButtonClicked call below must leave no third entry in the
    // list.
    engine::host::setLookupObserver({});
    AdCall_Jni::BackButtonClicked();
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, bool>>{{"showInterstitial", true},
                                                               {"noSuchMethod", false}}));
}

TEST_F(FullHostTest, AThreadUnknownToTheJvmIsAttachedForItsCall) {
    // A JNIEnv belongs to one thread, and a new std::thread has none until it is attached. The
    // join makes sure the call is over before the record is read.
    std::thread([] { AdCall_Jni::BackButtonClicked(); }).join();
    EXPECT_EQ(takeHostRecord(), Strings{"BackButtonClicked"});
}

// A registered table replaces the JVM for its class path as a whole, not method by method.
// BackButtonClicked is absent from the table and still does not fall through to Java, so the Java
// record stays empty. Once the table is cleared, the same bridge call reaches Java again and the
// table's counter stays at 1.
TEST_F(FullHostTest, ADesktopHostTableForTheClassPathWinsOverTheJvm) {
    int tableCalls = 0;
    engine::host::registerNativeHost(
        AdCall_Jni::kHostClassPath,
        {engine::host::NativeHostMethod::voidMethod("showInterstitial", [&] { ++tableCalls; })});
    AdCall_Jni::showFullScreenAd();
    AdCall_Jni::BackButtonClicked();
    engine::host::clearNativeHost();
    EXPECT_EQ(tableCalls, 1);
    EXPECT_THAT(takeHostRecord(), testing::IsEmpty());

    AdCall_Jni::showFullScreenAd();
    EXPECT_EQ(takeHostRecord(), Strings{"showInterstitial"});
    EXPECT_EQ(tableCalls, 1);
}

}  // namespace
