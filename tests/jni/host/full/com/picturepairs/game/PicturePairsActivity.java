package com.picturepairs.game;

import java.util.ArrayList;
import java.util.List;

/**
 * Stands in for the Android host activity on the desktop: records every call the game makes,
 * prints it as "host-record: METHOD", answers isInterstitialAvailable as told and, when told,
 * throws from every host method.
 */
public final class PicturePairsActivity {
    private static final List<String> record = new ArrayList<>();
    private static boolean interstitialAvailable = false;
    private static boolean throwing = false;

    private PicturePairsActivity() {}

    public static synchronized void setInterstitialAvailable(boolean available) {
        interstitialAvailable = available;
    }

    public static synchronized void setThrowing(boolean throwFromEveryMethod) {
        throwing = throwFromEveryMethod;
    }

    /** The calls since the last take, oldest first, joined by commas. */
    public static synchronized String takeRecord() {
        final String calls = String.join(",", record);
        record.clear();
        return calls;
    }

    public static synchronized boolean isInterstitialAvailable() {
        called("isInterstitialAvailable");
        return interstitialAvailable;
    }

    public static void showInterstitial() {
        called("showInterstitial");
    }

    public static void bannerEnabled() {
        called("bannerEnabled");
    }

    public static void showChartboostInterstitial() {
        called("showChartboostInterstitial");
    }

    public static void showChartBoostRewardVideo() {
        called("showChartBoostRewardVideo");
    }

    public static void showAppLovinInterstitial() {
        called("showAppLovinInterstitial");
    }

    public static void BackButtonClicked() {
        called("BackButtonClicked");
    }

    private static synchronized void called(String method) {
        record.add(method);
        System.out.println("host-record: " + method);
        System.out.flush();
        if (throwing) {
            throw new IllegalStateException(method + " was told to throw");
        }
    }
}
