#pragma once

// The game's calls to the host activity: each operation calls one static method of the host
// activity class without arguments, through the engine's host lookup. No state:
// every call looks its method up again, and a host that lacks it leaves the game unchanged.
// A host method that throws has its exception cleared, with one log line.
class AdCall_Jni {
  public:
    static constexpr const char* kHostClassPath = "com/picturepairs/game/PicturePairsActivity";

    AdCall_Jni() = delete;

    // Whether the host has a full-screen ad loaded; false when it lacks the method or throws.
    static bool isFull_PageAdAvailable();
    static void showFullScreenAd();
    static void showSmallBanner();
    static void showChartboostSmallInterstitial();
    static void showChartBoostRewardVideo();
    static void showAppLovinInterstitial();
    static void BackButtonClicked();
};
