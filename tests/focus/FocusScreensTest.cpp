/*
 * Runs the game from scripts and checks which sprite has the focus, and whether its ring shows,
 * while buttons slide in, thumbnails page, a level ends, or keys and fingers take turns. The state
 * is dumped at chosen frames and the checks pick dumps by position, often just the first and the
 * last. One parameterized test instead plays a key script and a finger script and compares the
 * output of the two runs line by line.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/focus/FocusDumps.h"
#include "tests/support/GameRun.h"

// Where the focus goes while the screens move their sprites, and when its ring shows.
namespace {

using focus_tests::expectFocusOnlyOnShownSprites;
using focus_tests::focus;
using focus_tests::focusIs;
using testing_support::GameRun;

std::string repeat(const std::string& piece, int times) {
    std::string script;
    for (int i = 0; i < times; ++i) {
        script += piece;
    }
    return script;
}

TEST(FocusFollowsTheScreen, TheTitleFocusWaitsUntilThePlayButtonIsOnScreen) {
    // The arrow is pressed while the button is still off screen, so keys are in use from the start
    // and yet the ring has to wait. The dumps then follow the slide for 75 frames, three at a
    // time.
    const GameRun run = GameRun::play("key up\n" + repeat("frames 3\ndump\n", 25));
    const auto dumps = run.dumps();
    EXPECT_TRUE(focus(dumps.front())["field"].is_null()) << "the button starts below the screen";
    EXPECT_EQ(focus(dumps.front())["ring"], false);
    EXPECT_TRUE(focusIs(dumps.back(), "playButton"));
    EXPECT_EQ(focus(dumps.back())["ring"], true);
    expectFocusOnlyOnShownSprites(run);
}

TEST(FocusFollowsTheScreen, AThumbnailPagedAwayHandsTheFocusToTheNewCentreThumbnail) {
    // The tap pages the carousel from thumbnail 0 to thumbnail 1. A dump every third frame over 36
    // frames also catches the states in between.
    const GameRun run = GameRun::play("dump\ntap 698 324\n" + repeat("frames 3\ndump\n", 12),
                                      {"--start-scene", "Level_Screen"});
    const auto dumps = run.dumps();
    EXPECT_TRUE(focusIs(dumps.front(), "categoryThumbnails", 0));
    for (const auto& dump : dumps) {
        // Holds in the middle of the slide too: the focus may change thumbnails but may not drop
        // out or go to a button.
        EXPECT_EQ(focus(dump)["field"], "categoryThumbnails") << dump["focus"];
    }
    EXPECT_TRUE(focusIs(dumps.back(), "categoryThumbnails", 1));
    EXPECT_DOUBLE_EQ(focus(dumps.back())["x"], 384.0);
    expectFocusOnlyOnShownSprites(run);
}

TEST(FocusFollowsTheScreen, TheButtonsLeavingAtLevelCompletionHandTheFocusToTheNextButton) {
    // Down four times from the first card reaches the home button; then fingers finish the level.
    const char* const kPairTaps[] = {"tap 160 743\ntap 310 427\n", "tap 610 743\ntap 460 427\n",
                                     "tap 310 585\ntap 160 270\n", "tap 460 585\ntap 610 270\n"};
    // Five presses make four moves, because the first one only shows the ring.
    std::string script = "wait 0.1\nkey down\nkey down\nkey down\nkey down\nkey down\ndump\n";
    for (const char* pair : kPairTaps) {
        script += std::string(pair) + "wait 0.6\n";
    }
    // Watches 150 frames, long enough for the panel's button to arrive. The first dump was already
    // taken before any tap, so it shows the state reached by keys alone.
    script += repeat("frames 6\ndump\n", 25);
    const GameRun run = GameRun::play(script, {"--start-scene", "Level_1", "--random", "0,0"});
    const auto dumps = run.dumps();
    EXPECT_TRUE(focusIs(dumps.front(), "homeButton")) << dumps.front()["focus"];
    EXPECT_TRUE(focusIs(dumps.back(), "nextButton")) << dumps.back()["focus"];
    EXPECT_EQ(focus(dumps.back())["ring"], false) << "fingers played last";
    expectFocusOnlyOnShownSprites(run);
}

TEST(FocusRing, ATouchHidesItAndTheNextArrowShowsItWhereTheFocusWasWithoutMoving) {
    const GameRun run = GameRun::play(
        "dump\nkey up\ndump\nkey up\ndump\ntap 700 950\ndump\n"
        "key down\ndump\nkey down\ndump\n",
        {"--start-scene", "Level_Screen"});
    const auto dumps = run.dumps();
    ASSERT_EQ(dumps.size(), 6u);
    // One row per dump: at the start; after the first up, which shows the ring; after the second,
    // which moves; after the tap, which hides the ring but keeps the focus; after the first down,
    // which only brings the ring back; and after the second, which moves again.
    const struct {
        const char* field;
        int index;
        bool ring;
    } expected[] = {{"categoryThumbnails", 0, false}, {"categoryThumbnails", 0, true},
                    {"levelButtons", 1, true},        {"levelButtons", 1, false},
                    {"levelButtons", 1, true},        {"categoryThumbnails", 0, true}};
    for (std::size_t i = 0; i < dumps.size(); ++i) {
        EXPECT_TRUE(focusIs(dumps[i], expected[i].field, expected[i].index))
            << i << dumps[i]["focus"];
        EXPECT_EQ(focus(dumps[i])["ring"], expected[i].ring) << i;
    }
}

struct Leaving {
    const char* name;
    // One script line that leaves the title screen through its play button.
    const char* press;
    bool ringAfter;
};

class RingIntoTheNextScreen : public ::testing::TestWithParam<Leaving> {};

TEST_P(RingIntoTheNextScreen, ShowsOnlyWhenKeysWereInUse) {
    // The first wait gives the play button time to slide in, since it starts below the screen. The
    // second lets the next screen come up before the dump.
    const GameRun run =
        GameRun::play(std::string("wait 1.2\n") + GetParam().press + "\nwait 0.6\ndump\n");
    const auto dump = run.lastDump();
    EXPECT_EQ(dump["scene"], "Level_Screen");
    EXPECT_TRUE(focusIs(dump, "categoryThumbnails", 0)) << "the centre thumbnail first";
    EXPECT_EQ(focus(dump)["ring"], GetParam().ringAfter);
}

INSTANTIATE_TEST_SUITE_P(Ways, RingIntoTheNextScreen,
                         ::testing::Values(Leaving{"Enter", "key enter", true},
                                           Leaving{"Finger", "tap 384 162", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Enter on the focused sprite and a finger on its centre give the same game. The first arrow of a
// screen only shows the ring.
struct SameTouch {
    const char* name;
    std::vector<std::string> arguments;
    // Both scripts must make their press on the same frame, because the test compares frame
    // numbers as well as texts. A wait in one therefore needs the same wait in the other.
    std::string byKeys;
    std::string byFinger;
};

class EnterIsAFingerTap : public ::testing::TestWithParam<SameTouch> {};

// The lines of one channel without the host bridge's start-up notes, which only the first run in
// a process writes.
std::vector<testing_support::OutputLine> gameLines(const GameRun& run, std::string_view name) {
    std::vector<testing_support::OutputLine> found;
    for (const auto& line : run.channel(name)) {
        // Only lines that begin with one of these prefixes are dropped; the same words further
        // into a line don't count.
        if (line.text.rfind("host: ", 0) != 0 && line.text.rfind("android: ", 0) != 0) {
            found.push_back(line);
        }
    }
    return found;
}

TEST_P(EnterIsAFingerTap, SameLogSoundsAndScenesFrameByFrame) {
    // The same tail for both runs, so that sounds and scene changes that follow the press are
    // compared too.
    const std::string rest = "wait 1.5\n";
    const GameRun keys = GameRun::play(GetParam().byKeys + rest, GetParam().arguments);
    const GameRun finger = GameRun::play(GetParam().byFinger + rest, GetParam().arguments);
    for (const char* channel : {"log", "audio", "scene"}) {
        const auto a = gameLines(keys, channel);
        const auto b = gameLines(finger, channel);
        // Has to stop the test on a difference, as the loop below uses the indices of a for b as
        // well.
        ASSERT_EQ(a.size(), b.size()) << channel << ": " << a.back().text;
        for (std::size_t i = 0; i < a.size(); ++i) {
            EXPECT_EQ(a[i].frame, b[i].frame) << channel << ": " << a[i].text;
            EXPECT_EQ(a[i].text, b[i].text) << channel;
        }
    }
    // Two runs in which nothing was pressed would be equal too, so the log must also show that a
    // touch arrived.
    EXPECT_GT(keys.count("log", "x==>"), 0) << "the press went through the screen's touch handler";
}

INSTANTIATE_TEST_SUITE_P(
    Screens, EnterIsAFingerTap,
    ::testing::Values(SameTouch{"Title", {}, "wait 1.2\nkey enter\n", "wait 1.2\ntap 384 162\n"},
                      SameTouch{"LevelButton",
                                {"--start-scene", "Level_Screen"},
                                "key up\nkey up\nkey enter\n",
                                "tap 385 660\n"},
                      SameTouch{"Card",
                                {"--start-scene", "Level_1", "--random", "0,0"},
                                "wait 0.1\nkey right\nkey enter\n",
                                "wait 0.1\ntap 160 743\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EnterWhileAFingerIsDown, PressesNothing) {
    // Enter comes between the down and the up of a finger. The second of waiting afterwards would
    // bring out a late scene change or sound.
    const GameRun run =
        GameRun::play("wait 1.2\ndown 100 900\nkey enter\nup 100 900\nwait 1\ndump\n");
    EXPECT_EQ(run.texts("scene"), std::vector<std::string>{"HelloWorld"});
    EXPECT_EQ(run.count("audio", "playEffect"), 0);
}

}  // namespace
