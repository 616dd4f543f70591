/*
 * Tests the title screen from outside: each test plays a short script through GameRun and checks
 * the scenes, sounds, log lines and dumps that come out. Scripts wait for the entry animation to
 * end unless the movement itself is under test. Positions are in design units, with y growing
 * upwards. Where a test needs a moving position, it measures it in one run and uses it in the
 * next.
 */
#include <gtest/gtest.h>

#include "tests/support/GameRun.h"

namespace {

using testing_support::GameRun;

TEST(TitleScreen, LaunchPlaysTheMusicAndShowsTheTitleFirst) {
    const GameRun run = GameRun::play("");
    // Stops the test before the indexing below could go past the end.
    ASSERT_GE(run.lines().size(), 3u);
    EXPECT_EQ(run.lines()[0].text, "android: D/main: engine_android_app_init");
    EXPECT_EQ(run.texts("audio"), std::vector<std::string>{"playMusic BGM.mp3 loop=1"});
    EXPECT_EQ(run.first("scene").frame, 0);
    EXPECT_EQ(run.first("scene").text, "HelloWorld");

    // The same launch with the flag off gives no audio line at all, not even for the music.
    const GameRun silent = GameRun::play("", {"--flags", "MUSIC=0"});
    EXPECT_EQ(silent.count("audio"), 0);
}

struct RestingCase {
    const char* frameSize;
    double x;  // design x 384 on this screen
    double scale;
};

class TitleResting : public ::testing::TestWithParam<RestingCase> {};

TEST_P(TitleResting, EntryAnimationsEndWhereTheDesignSaysAfterOneSecond) {
    const RestingCase c = GetParam();
    const GameRun run =
        GameRun::play("wait 0.5\ndump\nwait 0.5\ndump\n", {"--frame-size", c.frameSize});
    const auto dumps = run.dumps();
    ASSERT_EQ(dumps.size(), 2u);
    const auto& midway = dumps[0]["fields"];
    // Shows that the title is still moving at half a second, so the checks after a full second
    // prove an arrival and not just a fixed place.
    EXPECT_NE(midway["titleSprite"]["y"], 618);
    const auto& f = dumps[1]["fields"];
    EXPECT_DOUBLE_EQ(f["titleSprite"]["x"], c.x);
    EXPECT_DOUBLE_EQ(f["titleSprite"]["y"], 618);
    EXPECT_DOUBLE_EQ(f["playButton"]["x"], c.x);
    EXPECT_DOUBLE_EQ(f["playButton"]["y"], 162);
    EXPECT_DOUBLE_EQ(f["backgroundSprite"]["sx"], c.scale);
    EXPECT_DOUBLE_EQ(f["backgroundSprite"]["sy"], 1.0);
    EXPECT_EQ(f["backgroundSprite"]["z"], 0);
    EXPECT_EQ(f["playButton"]["z"], 2);
    ASSERT_EQ(dumps[1]["emitters"].size(), 1u);
    EXPECT_EQ(dumps[1]["emitters"][0]["file"], "star_color_bg.plist");
    EXPECT_DOUBLE_EQ(dumps[1]["emitters"][0]["y"], 512);
}

// The expected values follow from fitting the height of 1024: 1920 / 1024 is 1.875, so a width of
// 1080 shows 1080 / 1.875 = 576 design units. Their middle is 288, and 576 / 768 gives the
// background scale 0.75.
INSTANTIATE_TEST_SUITE_P(Screens, TitleResting,
                         ::testing::Values(RestingCase{"768x1024", 384, 1.0},
                                           RestingCase{"1080x1920", 288, 0.75}),
                         [](const auto& info) {
                             return "Frame" + std::string(info.param.frameSize);
                         });

// The first run measures the button at 0.5 s and the later runs tap at that same moment, which
// relies on every run moving alike.
TEST(TitleScreen, ThePlayButtonIsHitWhereItIsDuringItsRise) {
    const GameRun probe = GameRun::play("wait 0.5\ndump\n");
    const auto button = probe.lastDump()["fields"]["playButton"];
    const double y = button["y"];
    // The position is the button's centre, so half the height leads to its upper edge. That edge
    // must lie below 162 for the later tap at the resting place to be a real miss.
    const double top = y + button["h"].get<double>() / 2;
    ASSERT_LT(top, 162) << "still below its resting place at 0.5 s";
    const std::string here = "tap 384 " + std::to_string(y) + "\n";

    const GameRun hit = GameRun::play("wait 0.5\n" + here + "wait 0.6\n");
    EXPECT_EQ(hit.count("audio", "playEffect Tap_Sound.mp3"), 1);
    EXPECT_EQ(hit.channel("scene").back().text, "Level_Screen");

    const GameRun miss = GameRun::play("wait 0.5\ntap 384 162\nwait 0.6\n");
    EXPECT_EQ(miss.count("audio", "playEffect"), 0);
    // The one scene line is the title's own at launch.
    EXPECT_EQ(miss.count("scene"), 1);
}

// One gesture, whether it should open the level screen, and a name that becomes part of the test's
// name, so it may hold only letters, digits and underscores.
struct TouchCase {
    const char* name;
    const char* script;
    bool switches;
};

class TitleTouch : public ::testing::TestWithParam<TouchCase> {};

TEST_P(TitleTouch, OnlyWhereTheFingerIsLiftedCounts) {
    // 1.2 s lets the button reach its resting place, and the closing 0.6 s outlasts the
    // half-second switch.
    const GameRun run = GameRun::play(std::string("wait 1.2\n") + GetParam().script + "wait 0.6\n");
    EXPECT_EQ(run.count("scene", "Level_Screen"), GetParam().switches ? 1 : 0);
    EXPECT_EQ(run.count("log", "x==>"), 1) << "one touch end, one log line";
}

// The first two cases mirror each other: a finger that lands elsewhere and lifts on the button
// switches, one that lands on the button and lifts elsewhere does not. Each script lifts the
// finger once, which the log check counts.
INSTANTIATE_TEST_SUITE_P(
    Touches, TitleTouch,
    ::testing::Values(TouchCase{"DownElsewhereUpOnButton",
                                "down 50 900\nmove 300 500\nup 384 162\n", true},
                      TouchCase{"DownOnButtonUpElsewhere", "down 384 162\nup 50 900\n", false},
                      TouchCase{"ElsewhereOnly", "tap 700 1000\n", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TitleScreen, PlaySwitchesThroughAHalfSecondFadeAndLogsTheTouch) {
    const GameRun run = GameRun::play("wait 1.2\ntap 384 162\nwait 0.25\ndump\nwait 0.35\ndump\n");
    EXPECT_EQ(run.first("log", "x==>").text, "x==>384.000000,y==>162.000000");
    const auto tap = run.first("audio", "playEffect");
    EXPECT_EQ(tap.text, "playEffect Tap_Sound.mp3 loop=0 pitch=1 pan=0 gain=1");
    // 1.2 s at 60 frames a second is frame 72, and the half-second fade adds 30. The dumps fall at
    // frame 87, inside the fade, and at 108, after the change at 102.
    EXPECT_EQ(tap.frame, 72);
    EXPECT_EQ(run.channel("scene").back().frame, 72 + 30);
    const auto dumps = run.dumps();
    EXPECT_TRUE(dumps[0]["transition"]);
    // During the fade the dump still names the scene being left.
    EXPECT_EQ(dumps[0]["scene"], "HelloWorld");
    EXPECT_FALSE(dumps[1]["transition"]);
    EXPECT_EQ(dumps[1]["scene"], "Level_Screen");
}

TEST(TitleScreen, WithSoundOffTheTapIsSilentButStillSwitches) {
    const GameRun run = GameRun::play("wait 1.2\ntap 384 162\nwait 0.6\n", {"--flags", "MUSIC=0"});
    EXPECT_EQ(run.count("audio"), 0);
    EXPECT_EQ(run.channel("scene").back().text, "Level_Screen");
}

// Only the two named back presses give a host line; the keys sent as numbers 4 and 0 add none, and
// no press starts a scene or a tap sound.
TEST(TitleScreen, TheBackKeyGoesToTheHostEveryTimeAndNeverSwitches) {
    const GameRun run =
        GameRun::play("wait 1\nkey back\nwait 0.1\nkey back\nkey 4\nkey 0\nwait 0.6\n");
    EXPECT_EQ(run.texts("host"),
              (std::vector<std::string>{"BackButtonClicked missing", "BackButtonClicked missing"}));
    EXPECT_EQ(run.count("scene"), 1);
    EXPECT_EQ(run.count("audio", "playEffect"), 0);
}

}  // namespace
