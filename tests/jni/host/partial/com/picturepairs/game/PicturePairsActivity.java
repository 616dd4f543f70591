package com.picturepairs.game;

import java.util.ArrayList;
import java.util.List;

/**
 * A host activity that lacks most of the game's methods: only BackButtonClicked is there as
 * the game calls it; isInterstitialAvailable has the wrong return type and showInterstitial
 * is not static, so neither matches what the game looks up.
 */
public final class PicturePairsActivity {
    private static final List<String> record = new ArrayList<>();

    public static synchronized String takeRecord() {
        final String calls = String.join(",", record);
        record.clear();
        return calls;
    }

    public static synchronized void BackButtonClicked() {
        record.add("BackButtonClicked");
    }

    public static synchronized int isInterstitialAvailable() {
        record.add("isInterstitialAvailable");
        return 1;
    }

    public void showInterstitial() {
        synchronized (PicturePairsActivity.class) {
            record.add("showInterstitial");
        }
    }
}
