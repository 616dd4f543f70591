/*
 * Starts the Java VM that the JNI tests share and steers the Java test host through static methods
 * looked up by name and signature. The setters prepare what the host will do, a test then calls a
 * bridge operation from the table, and takeHostRecord reports which host methods were reached. The
 * VM has to be attached before the setters or the record are used, because each of them begins
 * with a JNI lookup. Local references obtained here are deleted here, since a native thread has no
 * returning Java frame to free them.
 */
#include "tests/jni/HostTestSupport.h"

#include "app/AdCall_Jni.h"
#include "engine/Log.h"
#include "engine/host/DesktopJvm.h"
#include "engine/jni/PendingException.h"
#include "engine/jni/StaticMethodLookup.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

namespace host_test {

const std::vector<VoidOperation> kVoidOperations = {
    {"showInterstitial", &AdCall_Jni::showFullScreenAd},
    {"bannerEnabled", &AdCall_Jni::showSmallBanner},
    {"showChartboostInterstitial", &AdCall_Jni::showChartboostSmallInterstitial},
    {"showChartBoostRewardVideo", &AdCall_Jni::showChartBoostRewardVideo},
    {"showAppLovinInterstitial", &AdCall_Jni::showAppLovinInterstitial},
    {"BackButtonClicked", &AdCall_Jni::BackButtonClicked},
};

bool attachCheckedJvm(const std::string& classPath) {
    // The static local runs the attach once per process, so a failed first attempt is also the
    // answer to later calls, whatever class path they pass.
    static const bool attached = [&] {
        setenv("JAVA_HOME", PP_TEST_JAVA_HOME, 1);
        return engine::host::attachDesktopJvm(classPath, {"-Xcheck:jni"});
    }();
    return attached;
}

std::vector<std::string> takeHostRecord() {
    engine::jni::StaticMethodInfo info;
    if (!engine::jni::getStaticMethodInfo(info, AdCall_Jni::kHostClassPath, "takeRecord",
                                          "()Ljava/lang/String;")) {
        ADD_FAILURE() << "the Java test host has no takeRecord";
        return {};
    }
    JNIEnv& env = *info.env;
    const auto calls =
        static_cast<jstring>(env.CallStaticObjectMethod(info.classID, info.methodID));
    // An exception has to be cleared before the string calls below, which JNI forbids while one is
    // pending.
    EXPECT_FALSE(engine::jni::clearPendingException(env));
    std::vector<std::string> record;
    if (calls != nullptr) {
        if (const char* joined = env.GetStringUTFChars(calls, nullptr)) {
            std::istringstream stream(joined);
            // The record is comma-joined: "a,b" gives two entries, and an empty string gives none
            // because the first getline already fails.
            for (std::string call; std::getline(stream, call, ',');) {
                record.push_back(call);
            }
            env.ReleaseStringUTFChars(calls, joined);
        }
        env.DeleteLocalRef(calls);
    }
    env.DeleteLocalRef(info.classID);
    return record;
}

namespace {

void callHostSetter(const char* name, bool value) {
    engine::jni::StaticMethodInfo info;
    // ASSERT_TRUE returns from this helper only; the calling test carries on with the failure
    // recorded.
    ASSERT_TRUE(engine::jni::getStaticMethodInfo(info, AdCall_Jni::kHostClassPath, name, "(Z)V"))
        << name;
    info.env->CallStaticVoidMethod(info.classID, info.methodID,
                                   static_cast<jboolean>(value ? JNI_TRUE : JNI_FALSE));
    EXPECT_FALSE(engine::jni::clearPendingException(*info.env)) << name;
    info.env->DeleteLocalRef(info.classID);
}

}  // namespace

void setHostAnswer(bool interstitialAvailable) {
    callHostSetter("setInterstitialAvailable", interstitialAvailable);
}

void setHostThrowing(bool throwing) {
    callHostSetter("setThrowing", throwing);
}

}  // namespace host_test
