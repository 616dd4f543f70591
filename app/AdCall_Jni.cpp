#include "app/AdCall_Jni.h"

#include "engine/Log.h"
#include "engine/jni/PendingException.h"
#include "engine/jni/StaticMethodLookup.h"

namespace {

// A pending exception would break the next JNI call of whoever comes after the host.
bool clearHostException(JNIEnv& env, const char* methodName) {
    if (!engine::jni::clearPendingException(env)) {
        return false;
    }
    engine::log("host: %s threw; cleared", methodName);
    return true;
}

void callHostVoidMethod(const char* methodName) {
    engine::jni::StaticMethodInfo info;
    if (!engine::jni::getStaticMethodInfo(info, AdCall_Jni::kHostClassPath, methodName, "()V")) {
        return;
    }
    info.env->CallStaticVoidMethod(info.classID, info.methodID);
    clearHostException(*info.env, methodName);
    info.env->DeleteLocalRef(info.classID);
}

}  // namespace

bool AdCall_Jni::isFull_PageAdAvailable() {
    constexpr const char* kMethodName = "isInterstitialAvailable";
    engine::log(" Befor ..... AdCall-jni Method Called on .....");
    engine::jni::StaticMethodInfo info;
    if (!engine::jni::getStaticMethodInfo(info, kHostClassPath, kMethodName, "()Z")) {
        engine::log("Static Method Not Available in Java Class.. Plz Define ");
        return false;
    }
    engine::log("AdCall-jni Method Called on .....");
    const jboolean answer = info.env->CallStaticBooleanMethod(info.classID, info.methodID);
    const bool loaded = !clearHostException(*info.env, kMethodName) && answer != JNI_FALSE;
    if (loaded) {
        engine::log(" Full Page is Loaded ");
    }
    info.env->DeleteLocalRef(info.classID);
    return loaded;
}

void AdCall_Jni::showFullScreenAd() {
    callHostVoidMethod("showInterstitial");
}

void AdCall_Jni::showSmallBanner() {
    callHostVoidMethod("bannerEnabled");
}

void AdCall_Jni::showChartboostSmallInterstitial() {
    callHostVoidMethod("showChartboostInterstitial");
}

void AdCall_Jni::showChartBoostRewardVideo() {
    callHostVoidMethod("showChartBoostRewardVideo");
}

void AdCall_Jni::showAppLovinInterstitial() {
    callHostVoidMethod("showAppLovinInterstitial");
}

void AdCall_Jni::BackButtonClicked() {
    callHostVoidMethod("BackButtonClicked");
}
