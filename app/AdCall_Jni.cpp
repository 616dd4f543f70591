/*
 * Turns each public operation into a lookup of a static Java method by name and return type,
 * followed by a call. The void operations differ only in the name they give callHostVoidMethod;
 * the availability query does its own lookup because it needs a Boolean answer. Both paths pass
 * the call's result through saidItThrew, which logs a throw and reports it to its caller.
 */
#include "app/AdCall_Jni.h"

#include "engine/Log.h"
#include "engine/host/HostLookup.h"

namespace {

using engine::host::HostReturn;

bool saidItThrew(const engine::host::HostCallResult& result, const char* methodName) {
    if (result.threw) {
        engine::log("host: %s threw; cleared", methodName);
    }
    return result.threw;
}

void callHostVoidMethod(const char* methodName) {
    const auto method =
        engine::host::findHostMethod(AdCall_Jni::kHostClassPath, methodName, HostReturn::Void);
    // A method that was not found is skipped without a log line here, unlike in
    // isFull_PageAdAvailable.
    if (method) {
        saidItThrew(method->call(), methodName);
    }
}

}  // namespace

bool AdCall_Jni::isFull_PageAdAvailable() {
    constexpr const char* kMethodName = "isInterstitialAvailable";
    engine::log(" Befor ..... AdCall-jni Method Called on .....");
    const auto method =
        engine::host::findHostMethod(kHostClassPath, kMethodName, HostReturn::Boolean);
    if (!method) {
        engine::log("Static Method Not Available in Java Class.. Plz Define ");
        return false;
    }
    engine::log("AdCall-jni Method Called on .....");
    const auto result = method->call();
    // The throw test comes first, so the answer of a call that threw is not read.
    const bool loaded = !saidItThrew(result, kMethodName) && result.answer;
    if (loaded) {
        engine::log(" Full Page is Loaded ");
    }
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
