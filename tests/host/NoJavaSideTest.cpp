// The browser's host bridge: no Java VM can be had, the desktop host table still serves, and the
// log says what a desktop without a JDK says.
#include "engine/host/DesktopJvm.h"
#include "engine/host/HostLookup.h"
#include "engine/host/NativeHost.h"
#include "tests/support/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using engine::host::findHostMethod;
using engine::host::HostReturn;
using engine::host::NativeHostMethod;
using testing_support::LogCapture;
using Strings = std::vector<std::string>;
using Lookups = std::vector<std::pair<std::string, bool>>;

constexpr const char* kHostClassPath = "com/picturepairs/game/PicturePairsActivity";
// The expected numbers of lookups are computed from the length of this list, so a name can be
// added without changing the checks.
const char* const kHostMethods[] = {
    "isInterstitialAvailable",    "showInterstitial",          "bannerEnabled",
    "showChartboostInterstitial", "showChartBoostRewardVideo", "showAppLovinInterstitial",
    "BackButtonClicked"};

// Records each lookup that the host code reports as a pair of method name and whether it was
// found. The observer and the host table are set through free functions and would outlast a test,
// so the destructor takes both away.
class NoJavaSideTest : public ::testing::Test {
  protected:
    NoJavaSideTest() {
        // The lambda holds this, so the observer must not stay in place once the fixture is gone.
        engine::host::setLookupObserver([this](std::string_view methodName, bool found) {
            // The name arrives as a view and is stored as a string, which keeps it readable after
            // the callback.
            lookups_.emplace_back(methodName, found);
        });
    }
    ~NoJavaSideTest() override {
        engine::host::setLookupObserver({});
        engine::host::clearNativeHost();
    }

    Lookups lookups_;
};

TEST_F(NoJavaSideTest, AskedForAJavaVmItSaysOnceThatThereIsNoneAndEveryLookupFails) {
    // Has to exist before the first attempt, or the line written there would not be captured.
    const LogCapture log;
    EXPECT_FALSE(engine::host::attachDesktopJvm("/host"));
    // A second attempt, even with options for the VM, must fail without writing the line again.
    EXPECT_FALSE(engine::host::attachDesktopJvm("/host", {"-Xcheck:jni"}));
    for (const char* method : kHostMethods) {
        EXPECT_EQ(findHostMethod(kHostClassPath, method, HostReturn::Void), nullptr) << method;
    }
    // The whole log is compared, which also shows that the failed lookups add nothing once an
    // attempt to attach has explained the lack of a host.
    EXPECT_EQ(log.lines(), (Strings{"host: no Java VM (no libjvm.so under $JAVA_HOME, beside javac "
                                    "or java on PATH, or in /usr/lib/jvm), running without the "
                                    "host"}));
    EXPECT_EQ(lookups_.size(), std::size(kHostMethods));
}

TEST_F(NoJavaSideTest, WithoutATableEveryLookupFailsAndTheHostAbsentLineIsWrittenOnce) {
    const LogCapture log;
    for (const char* method : kHostMethods) {
        EXPECT_EQ(findHostMethod(kHostClassPath, method, HostReturn::Void), nullptr) << method;
        EXPECT_EQ(findHostMethod(kHostClassPath, method, HostReturn::Boolean), nullptr) << method;
    }
    // Without a class path the lookup fails like the others and is still reported to the observer,
    // hence the + 1 in the count below.
    EXPECT_EQ(findHostMethod(nullptr, "showInterstitial", HostReturn::Void), nullptr);
    EXPECT_EQ(log.lines(),
              Strings{"host: no Java VM and no desktop host table, running without the host"});
    // Seven names asked for with two return types each, plus the one without a class path, make
    // 15.
    EXPECT_EQ(lookups_.size(), 2 * std::size(kHostMethods) + 1);
    // The second half of each pair is the found flag.
    EXPECT_THAT(lookups_, testing::Each(testing::Field(&Lookups::value_type::second, false)));
}

TEST_F(NoJavaSideTest, TheDesktopHostTableServesItsMethodsByNameAndReturnType) {
    Strings calls;
    bool answer = false;
    // The lambdas refer to calls and answer, which are locals of this test, so the table may not
    // be used after the body ends. The fixture's destructor clears it.
    engine::host::registerNativeHost(
        kHostClassPath,
        {NativeHostMethod::voidMethod("BackButtonClicked", [&] { calls.emplace_back("back"); }),
         NativeHostMethod::voidMethod("showInterstitial",
                                      [&] { throw std::runtime_error("the ad broke"); }),
         NativeHostMethod::booleanMethod("isInterstitialAvailable", [&] { return answer; })});
    struct Case {
        const char* method;
        HostReturn returns;
        // Put into the captured variable before the lookup. The two Boolean rows differ only in
        // this value, so they show that the method runs on each call and doesn't give a stored
        // answer.
        bool answerBefore;
        bool found;
        // threw and answer are compared only when the method was found.
        bool threw;
        bool answer;
    };
    // The return type is part of the lookup: BackButtonClicked is registered as void, so asking
    // for it as Boolean finds nothing. The method that throws is found as usual, and its exception
    // has to come back as a flag in the result instead of leaving call().
    const Case cases[] = {
        {"BackButtonClicked", HostReturn::Void, false, true, false, false},
        {"BackButtonClicked", HostReturn::Boolean, false, false, false, false},
        {"showInterstitial", HostReturn::Void, false, true, true, false},
        {"isInterstitialAvailable", HostReturn::Boolean, true, true, false, true},
        {"isInterstitialAvailable", HostReturn::Boolean, false, true, false, false},
        {"isInterstitialAvailable", HostReturn::Void, true, false, false, false},
        {"bannerEnabled", HostReturn::Void, false, false, false, false},
    };
    const LogCapture log;
    for (const Case& testCase : cases) {
        answer = testCase.answerBefore;
        const auto method = findHostMethod(kHostClassPath, testCase.method, testCase.returns);
        ASSERT_EQ(method != nullptr, testCase.found) << testCase.method;
        if (method) {
            const auto result = method->call();
            EXPECT_EQ(result.threw, testCase.threw) << testCase.method;
            EXPECT_EQ(result.answer, testCase.answer) << testCase.method;
        }
    }
    EXPECT_EQ(calls, Strings{"back"});
    // Failed lookups and the exception stay out of the log once a table is registered.
    EXPECT_THAT(log.lines(), testing::IsEmpty());
    // Found or not, each case is reported once, and calling a method adds no further lookup.
    EXPECT_EQ(lookups_.size(), std::size(cases));
}

}  // namespace
