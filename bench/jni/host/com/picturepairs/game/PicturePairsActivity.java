package com.picturepairs.game;

/** A host activity that does nothing, so that only the bridge's own cost is measured. */
public final class PicturePairsActivity {
    private PicturePairsActivity() {}

    public static void showInterstitial() {}
}
