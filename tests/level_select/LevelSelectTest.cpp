/*
 * Plays scripted touches and keys against the Level_Screen scene and compares what each run leaves
 * behind: timed text lines in named channels such as audio and scene, and JSON dumps of flags and
 * fields. A script is a list of commands, one per line; time passes through wait and frames at 60
 * frames a second, so wait 0.5 is 30 frames, and commands with no wait between them share a frame.
 * The tests count frames by hand from the script and use the result to look up a dump or a sound.
 * Several start with flags opposite to the expected outcome, so a screen that wrote nothing would
 * fail.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/levels/LevelScripts.h"
#include "tests/support/GameRun.h"

namespace {

using level_tests::dumpAt;
using level_tests::textsAt;
using testing_support::GameRun;

// These points hold for a frame whose horizontal ratio is 1. On a narrower frame x must be scaled
// first, as the narrow screen test does with 698 * 0.75 = 523.5; y stays as it is.
constexpr char kTapHome[] = "tap 384 90\n";
constexpr char kTapLevel1[] = "tap 146 660\n";
constexpr char kTapLevel2[] = "tap 385 660\n";
constexpr char kTapLevel3[] = "tap 624 660\n";
constexpr char kTapNext[] = "tap 698 324\n";
constexpr char kTapBack[] = "tap 73 324\n";
constexpr char kTapThumbnail[] = "tap 384 324\n";
// Compared as a whole line, so a change of loop, pitch, pan or gain fails a test just as a wrong
// file name would.
constexpr char kTapSound[] = "playEffect Tap_Sound.mp3 loop=0 pitch=1 pan=0 gain=1";
constexpr char kCleanSound[] = "playEffect CleanSound.mp3 loop=0 pitch=1 pan=0 gain=1";

// The list is taken by value, so putting the fixed options in front changes a copy and leaves the
// caller's list alone. The fixed random values also keep the level that a thumbnail opens the same
// from run to run.
GameRun playScreen(const std::string& script, std::vector<std::string> arguments = {}) {
    arguments.insert(arguments.begin(), {"--start-scene", "Level_Screen", "--random", "0,0"});
    return GameRun::play(script, arguments);
}

// ratioX is the visible width over 768 when the height is fitted to 1024. For 1080x1920 the width
// is 1080 / 1920 * 1024 = 576, and 576 / 768 = 0.75.
struct ScreenCase {
    const char* name;
    const char* frameSize;
    double ratioX;
};

class Opening : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(Opening, AsksForOneAdAndStartsAtLevelOneAndTheFirstCategory) {
    const ScreenCase c = GetParam();
    // L1 and VEGETABLE start at 0, so finding them at 1 shows that the screen wrote them. The
    // others start at 1, so a screen that cleared them on opening would be noticed. MUSIC is not
    // passed and still appears as 1 in the dump.
    const GameRun run =
        playScreen("dump\n", {"--frame-size", c.frameSize, "--flags",
                              "L1=0,L2=1,L3=1,VEGETABLE=0,FRUIT=1,TOY=1,CHOCOLATE=1,FOOD=1"});
    // Comparing the whole channel, not just its first entry, is what proves that a second request
    // was not made.
    EXPECT_EQ(run.texts("host"), std::vector<std::string>{"showInterstitial missing"});
    EXPECT_EQ(run.first("host").frame, 0);
    const auto dump = run.lastDump();
    EXPECT_EQ(dump["flags"], nlohmann::json::parse(R"({"MUSIC":1,"L1":1,"L2":1,"L3":1,"CHOCOLATE":1,
        "FOOD":1,"FRUIT":1,"TOY":1,"VEGETABLE":1})"))
        << "L1 and VEGETABLE are set, everything else keeps its value";
    const auto& f = dump["fields"];
    EXPECT_EQ(f["categoryIndex"], 0);
    const double rx = c.ratioX;

    // Positions are in design units for a 768 by 1024 screen. The waiting thumbnails stand at 1152
    // = 384 + 768, one design width to the right of the centre, so they are out of sight until a
    // page brings them in.
    struct Placed {
        nlohmann::json sprite;
        const char* file;
        double x, y;
    };
    const Placed placed[] = {
        {f["backgroundSprite"], "bg.png", 384, 512},
        {f["homeButton"], "home.png", 384, 90},
        {f["levelButtons"][0], "01.png", 146, 660},
        {f["levelButtons"][1], "02.png", 385, 660},
        {f["levelButtons"][2], "03.png", 624, 660},
        {f["categoryThumbnails"][0], "levelscreen_level_01.png", 384, 324},
        {f["categoryThumbnails"][1], "levelscreen_level_02.png", 1152, 324},
        {f["categoryThumbnails"][2], "levelscreen_level_03.png", 1152, 324},
        {f["categoryThumbnails"][3], "levelscreen_level_04.png", 1152, 324},
        {f["categoryThumbnails"][4], "levelscreen_level_05.png", 1152, 324},
        {f["carouselNext"], "next.png", 698, 324},
        {f["carouselBack"], "back.png", 73, 324},
        {f["levelTicks"][0], "right_small.png", 146, 660},
        {f["levelTicks"][1], "right_small.png", 385, 660},
        {f["levelTicks"][2], "right_small.png", 624, 660},
    };
    // Horizontal values take the ratio and vertical ones do not. The products are exact in binary,
    // for example 146 * 0.75 = 109.5, so a comparison in double precision holds even for values
    // that were kept as floats.
    for (const Placed& p : placed) {
        SCOPED_TRACE(p.file);
        EXPECT_EQ(p.sprite["file"], p.file);
        EXPECT_DOUBLE_EQ(p.sprite["x"], p.x * rx);
        EXPECT_DOUBLE_EQ(p.sprite["y"], p.y);
        EXPECT_DOUBLE_EQ(p.sprite["sx"], rx);
        EXPECT_DOUBLE_EQ(p.sprite["sy"], 1.0);
    }
    // Opacity 100 marks the button that has no page left on its side; on the first category that
    // is the back button.
    EXPECT_EQ(f["carouselBack"]["opacity"], 100);
    EXPECT_EQ(f["carouselNext"]["opacity"], 255);
    // L2 and L3 were started at 1, yet their ticks are hidden. On opening, the ticks therefore
    // show level one as chosen and do not mirror the stored flags.
    EXPECT_EQ(f["levelTicks"][0]["visible"], true);
    EXPECT_EQ(f["levelTicks"][1]["visible"], false);
    EXPECT_EQ(f["levelTicks"][2]["visible"], false);

    EXPECT_EQ(f["selectLevelTitle"]["file"], "select-level.png");
}

INSTANTIATE_TEST_SUITE_P(Screens, Opening,
                         ::testing::Values(ScreenCase{"ThreeByFour", "768x1024", 1.0},
                                           ScreenCase{"NineBySixteen", "1080x1920", 0.75}),
                         [](const auto& info) { return std::string(info.param.name); });

struct HeadingCase {
    const char* frameSize;
    float x;  // the ratio times 398.974976 in double precision, then rounded to float
};

class Heading : public ::testing::TestWithParam<HeadingCase> {};

// Compares floats for exact equality, because the point is the last bit of the rounding. A width
// of 672 gives the ratio 0.875, and 0.875 * 398.974976 = 349.103104 lies almost midway between the
// neighbouring floats 349.103088 and 349.103119, so the precision of the product decides which one
// comes out.
TEST_P(Heading, StandsWhereTheDoublePrecisionProductPutsIt) {
    const auto title = playScreen("dump\n", {"--frame-size", GetParam().frameSize})
                           .lastDump()["fields"]["selectLevelTitle"];
    // The dump's nine digits carry a float exactly.
    EXPECT_EQ(static_cast<float>(title["x"].get<double>()), GetParam().x);
    EXPECT_EQ(static_cast<float>(title["y"].get<double>()), 884.388367f);
}

// At a visible width of 672 the product taken in single precision would be 349.103088.
INSTANTIATE_TEST_SUITE_P(Screens, Heading,
                         ::testing::Values(HeadingCase{"1080x1920", 299.231232f},
                                           HeadingCase{"672x1024", 349.103119f},
                                           HeadingCase{"768x1024", 398.974976f}),
                         [](const auto& info) {
                             std::string name = info.param.frameSize;
                             // Turns 1080x1920 into the test name Frame1080_1920. A frame size
                             // must contain an x, since find would otherwise return npos and the
                             // index would lie outside the string.
                             name[name.find('x')] = '_';
                             return "Frame" + name;
                         });

// ticks and levelFlags list levels one to three in order. taps must hold one tap per line, because
// the test counts its line ends to learn how many sounds to expect.
struct ChoiceCase {
    const char* name;
    std::string taps;
    std::vector<bool> ticks;
    std::vector<int> levelFlags;
    const char* opens;
};

class LevelChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(LevelChoice, TheTickedLevelIsTheOneTheThumbnailOpens) {
    const ChoiceCase c = GetParam();
    // The level taps, the dump and the thumbnail tap share frame 0. The dump comes before the
    // thumbnail tap, so it shows the choice while the level screen is still at rest.
    const GameRun run = playScreen(c.taps + "dump\n" + kTapThumbnail + "wait 0.5\n");
    const auto chosen = run.dumps().front();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(chosen["fields"]["levelTicks"][i]["visible"], c.ticks[i]) << "tick " << i;
    }
    EXPECT_EQ(chosen["flags"]["L1"], c.levelFlags[0]);
    EXPECT_EQ(chosen["flags"]["L2"], c.levelFlags[1]);
    EXPECT_EQ(chosen["flags"]["L3"], c.levelFlags[2]);
    EXPECT_EQ(chosen["scene"], "Level_Screen");
    EXPECT_FALSE(chosen["transition"]) << "a level button changes no scene";
    // ThreeThenTwo has two line ends and expects two tap sounds; NoTap has none and expects an
    // empty list. The thumbnail also sounds in frame 0, but with another file, so the Tap_Sound
    // prefix keeps it out of the comparison.
    const long levelTaps = static_cast<long>(std::count(c.taps.begin(), c.taps.end(), '\n'));
    EXPECT_EQ(textsAt(run, "audio", 0, "playEffect Tap_Sound"),
              std::vector<std::string>(levelTaps, kTapSound));
    EXPECT_EQ(run.channel("scene").back().text, c.opens);
    // The change of scene takes 0.5 s, so a thumbnail tapped at frame 0 puts the new scene in the
    // channel at frame 30.
    EXPECT_EQ(run.channel("scene").back().frame, 30);
}

INSTANTIATE_TEST_SUITE_P(
    Choices, LevelChoice,
    ::testing::Values(ChoiceCase{"NoTap", "", {true, false, false}, {1, 0, 0}, "Level_1"},
                      ChoiceCase{"Three", kTapLevel3, {false, false, true}, {0, 0, 1}, "Level_3"},
                      ChoiceCase{"ThreeThenTwo",
                                 std::string(kTapLevel3) + kTapLevel2,
                                 {false, true, false},
                                 {0, 1, 0},
                                 "Level_2"},
                      ChoiceCase{"TwoThenOne",
                                 std::string(kTapLevel2) + kTapLevel1,
                                 {true, false, false},
                                 {1, 0, 0},
                                 "Level_1"}),
    [](const auto& info) { return std::string(info.param.name); });

// thumbnail doubles as the number of pages to turn before that picture is centred: index 4 needs
// four taps on the next button.
struct CategoryCase {
    int thumbnail;
    const char* flag;
    const char* pictures;  // Level_1's first picture with that category
};

class CategoryChoice : public ::testing::TestWithParam<CategoryCase> {};

TEST_P(CategoryChoice, TheCentredThumbnailSetsItsFlagAloneAndOpensTheLevel) {
    const CategoryCase c = GetParam();
    std::string pages;
    // Each page waits out its slide of 0.5 s, since a tap during the slide would not be delivered
    // and the count of pages would fall short.
    for (int i = 0; i < c.thumbnail; ++i) {
        pages += std::string(kTapNext) + "wait 0.5\n";
    }
    // Four category flags start at 1 and the screen sets VEGETABLE itself on opening, so four
    // flags have to be cleared by the tap for the check below to pass.
    const GameRun run = playScreen(pages + kTapThumbnail + "dump\nwait 0.5\ndump\n",
                                   {"--flags", "CHOCOLATE=1,FOOD=1,FRUIT=1,TOY=1"});
    // Each page costs 30 frames and the taps cost none. For the toy thumbnail, index 4, the tap
    // falls at frame 120 and the level appears at 150.
    const long tap = 30L * c.thumbnail;
    const auto tapped = dumpAt(run, tap);
    for (const char* flag : {"CHOCOLATE", "FOOD", "FRUIT", "TOY", "VEGETABLE"}) {
        EXPECT_EQ(tapped["flags"][flag], std::string(flag) == c.flag ? 1 : 0) << flag;
    }
    EXPECT_EQ(textsAt(run, "audio", tap, "playEffect"), std::vector<std::string>{kCleanSound});
    EXPECT_EQ(run.channel("scene").back().text, "Level_1");
    EXPECT_EQ(run.channel("scene").back().frame, tap + 30);
    // The last dump is taken as the change of scene ends, so its fields belong to Level_1. The
    // picture shows that the flag written here is the one the level reads.
    EXPECT_EQ(run.lastDump()["fields"]["foodSprites"][0]["file"], c.pictures);
}

INSTANTIATE_TEST_SUITE_P(Thumbnails, CategoryChoice,
                         ::testing::Values(CategoryCase{0, "VEGETABLE", "vegetable_09.png"},
                                           CategoryCase{1, "FRUIT", "fruit_09.png"},
                                           CategoryCase{2, "CHOCOLATE", "chocolate_09.png"},
                                           CategoryCase{3, "FOOD", "food_09.png"},
                                           CategoryCase{4, "TOY", "toy_09.png"}),
                         [](const auto& info) { return std::string(info.param.flag); });

// The six 0.1 s steps of a carousel button's squash, as (x, y) multiples of the design ratios.
void expectSquash(const GameRun& run, long tap, const char* button, double rx = 1.0) {
    // The last pair, (1, 1), brings the button back to its resting size; without it, repeated taps
    // could leave a button deformed.
    const std::pair<double, double> steps[] = {{0.7, 1}, {1, 0.7}, {0.7, 1},
                                               {1, 0.7}, {1, 0.7}, {1, 1}};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(std::string(button) + " after step " + std::to_string(i + 1));
        // A step of 0.1 s is 6 frames, so step i is read at its end: tap + 6 for the first, tap +
        // 36 for the last. The script must have a dump at each of these frames.
        const auto sprite = dumpAt(run, tap + 6 * (i + 1))["fields"][button];
        // A null here has no scale to read, so the helper stops. ASSERT leaves this helper alone;
        // the calling test carries on after it.
        ASSERT_FALSE(sprite.is_null());
        EXPECT_FLOAT_EQ(sprite["sx"], static_cast<float>(steps[i].first * rx));
        EXPECT_FLOAT_EQ(sprite["sy"], static_cast<float>(steps[i].second));
    }
}

// Yields dumps 6 to 36 frames after the point where it is appended, the frames expectSquash reads
// when the button was tapped at that point.
std::string squashDumps() {
    std::string script;
    for (int i = 0; i < 6; ++i) {
        script += "frames 6\ndump\n";
    }
    return script;
}

TEST(LevelSelect, FourPagesForwardBringTheLastThumbnailInAndAFifthOnlySquashes) {
    std::string script;
    for (int i = 0; i < 4; ++i) {
        script += std::string(kTapNext) + "wait 0.5\n";
    }
    // The fifth tap at frame 120 pauses nothing: the back button answers in the next frame.
    script += std::string("dump\n") + kTapNext + "frames 1\n" + kTapBack + "frames 5\ndump\n" +
              squashDumps();
    // The dumps fall at frames 120, 126 and then 132 to 162 in steps of six. The one at 126 serves
    // as the first squash step: the 1 + 5 frames around the back tap add up to one step of 0.1 s.
    const GameRun run = playScreen(script);
    const auto four = dumpAt(run, 120);
    EXPECT_EQ(four["fields"]["categoryIndex"], 4);
    // A thumbnail that has left to the left rests at 384 - 768 = -384.
    for (int i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(four["fields"]["categoryThumbnails"][i]["x"], -384) << "thumbnail " << i;
    }
    EXPECT_DOUBLE_EQ(four["fields"]["categoryThumbnails"][4]["x"], 384);
    EXPECT_EQ(four["fields"]["carouselNext"]["opacity"], 100);
    EXPECT_EQ(four["fields"]["carouselBack"]["opacity"], 255);
    EXPECT_EQ(run.count("audio", "playEffect Tap_Sound"), 5) << "four pages and the back tap";
    EXPECT_TRUE(textsAt(run, "audio", 120).empty()) << "the dimmed button is silent";
    EXPECT_EQ(textsAt(run, "audio", 121), std::vector<std::string>{kTapSound});
    // The index moves with the tap and not with the end of the slide, which runs from frame 121 to
    // 151 and is still under way here.
    EXPECT_EQ(dumpAt(run, 126)["fields"]["categoryIndex"], 3) << "only the back tap moved it";
    expectSquash(run, 120, "carouselNext");
}

TEST(LevelSelect, TheDimmedBackButtonOnTheFirstCategoryOnlySquashes) {
    const GameRun run =
        playScreen(std::string(kTapBack) + "dump\n" + squashDumps() + kTapNext + "dump\n");
    EXPECT_EQ(run.dumps().front()["fields"]["categoryIndex"], 0);
    EXPECT_TRUE(textsAt(run, "audio", 0, "playEffect").empty());
    expectSquash(run, 0, "carouselBack");
    // This dump shares frame 36 with the tap on the next button. The index has already gone to 1
    // while the first thumbnail has not yet moved from the centre.
    const auto last = run.lastDump()["fields"];
    EXPECT_DOUBLE_EQ(last["categoryThumbnails"][0]["x"], 384);
    EXPECT_EQ(last["categoryIndex"], 1) << "nothing was paused";
}

TEST(LevelSelect, TheSquashFollowsTheDesignRatiosOnANarrowScreen) {
    const GameRun run =
        playScreen("tap 523.5 324\n" + squashDumps(), {"--frame-size", "1080x1920"});
    // The horizontal ratio multiplies the squash, so the first step is 0.7 * 0.75 = 0.525 wide,
    // and the height stays free of it.
    expectSquash(run, 0, "carouselNext", 0.75);
}

TEST(LevelSelect, DuringTheSlideNeitherTouchesNorTheBackKeyAreDelivered) {
    // The slide runs from frame 0 to 30. Two taps and the back key are sent at frame 29, its last
    // blocked frame, and one tap at 30. The closing wait of 0.6 s outlasts a change of scene, so
    // one started by the key would show up in the channel.
    const GameRun run = playScreen(std::string(kTapNext) + "frames 29\n" + kTapNext + kTapLevel2 +
                                   "key back\ndump\nframes 1\n" + kTapNext + "dump\nwait 0.6\n");
    const auto blocked = dumpAt(run, 29)["fields"];
    EXPECT_EQ(blocked["categoryIndex"], 1);
    EXPECT_NE(blocked["categoryThumbnails"][1]["x"], 384) << "still sliding";
    EXPECT_EQ(dumpAt(run, 29)["flags"]["L2"], 0);
    EXPECT_TRUE(textsAt(run, "audio", 29).empty());
    EXPECT_TRUE(textsAt(run, "log", 29, "x==>").empty()) << "the touch never reached the screen";
    // The one entry is the start scene itself.
    EXPECT_EQ(run.count("scene"), 1);
    const auto after = dumpAt(run, 30)["fields"];
    EXPECT_EQ(after["categoryIndex"], 2) << "listeners are back once the slide is over";
    EXPECT_DOUBLE_EQ(after["categoryThumbnails"][0]["x"], -384);
    EXPECT_EQ(textsAt(run, "audio", 30), std::vector<std::string>{kTapSound});
}

TEST(LevelSelect, AThumbnailLeavingToTheRightParksFurtherOutThanTheWaitingOnes) {
    const GameRun run = playScreen(std::string(kTapNext) + "wait 0.5\n" + kTapBack +
                                   "wait 0.5\ndump\n" + kTapNext + "frames 15\ndump\n");
    // The first page ends at frame 30 and the page back at 60. Going out to the right adds 1000 to
    // the centre, 384 + 1000 = 1384, whereas thumbnails not yet shown wait at 1152. The next page
    // must start from 1384, which the half-way value at frame 75 confirms.
    const auto back = dumpAt(run, 60)["fields"];
    EXPECT_DOUBLE_EQ(back["categoryThumbnails"][0]["x"], 384);
    EXPECT_DOUBLE_EQ(back["categoryThumbnails"][1]["x"], 1384);
    for (int i = 2; i < 5; ++i) {
        EXPECT_DOUBLE_EQ(back["categoryThumbnails"][i]["x"], 1152) << "thumbnail " << i;
    }
    EXPECT_EQ(back["categoryIndex"], 0);
    EXPECT_EQ(back["carouselBack"]["opacity"], 100);
    EXPECT_EQ(back["carouselNext"]["opacity"], 255);
    // Half-way through a linear 0.5 s slide from 1384 to 384.
    EXPECT_NEAR(dumpAt(run, 75)["fields"]["categoryThumbnails"][1]["x"], 884, 0.01);
    // Half-way from 384 to -384 is 0. The tolerance allows for rounding while the slide adds up
    // its frame times.
    EXPECT_NEAR(dumpAt(run, 75)["fields"]["categoryThumbnails"][0]["x"], 0, 0.01);
}

TEST(LevelSelect, WithSoundOffNothingOnTheScreenSounds) {
    const GameRun run =
        playScreen(std::string(kTapNext) + "wait 0.5\n" + kTapBack + "wait 0.5\n" + kTapNext +
                       "wait 0.5\n" + kTapLevel2 + kTapThumbnail + "wait 0.5\ndump\n",
                   {"--flags", "MUSIC=0"});
    // Counts effects alone, because the level opened here logs its own pause calls when sound is
    // off. The home run below reaches no level, so there the whole audio channel must be empty.
    EXPECT_EQ(run.count("audio", "playEffect"), 0);
    EXPECT_EQ(run.channel("scene").back().text, "Level_2");
    EXPECT_EQ(run.lastDump()["flags"]["FRUIT"], 1);

    const GameRun home = playScreen(kTapHome + std::string("wait 0.5\n"), {"--flags", "MUSIC=0"});
    EXPECT_EQ(home.count("audio"), 0);
    EXPECT_EQ(home.channel("scene").back().text, "HelloWorld");
}

// opens tells whether the touch counts as a tap on the centred thumbnail, which then leads to
// Level_1.
struct TouchCase {
    const char* name;
    const char* script;
    bool opens;
};

class ThumbnailTouch : public ::testing::TestWithParam<TouchCase> {};

TEST_P(ThumbnailTouch, OnlyWhereTheFingerIsLiftedCounts) {
    // TOY starts at 1 as a witness: an accepted tap clears it in favour of VEGETABLE, and a
    // rejected one leaves it.
    const GameRun run =
        playScreen(std::string(GetParam().script) + "dump\nwait 0.5\n", {"--flags", "TOY=1"});
    EXPECT_EQ(run.count("scene", "Level_1"), GetParam().opens ? 1 : 0);
    EXPECT_EQ(run.lastDump()["flags"]["TOY"], GetParam().opens ? 0 : 1);
    EXPECT_EQ(run.count("audio", "playEffect"), GetParam().opens ? 1 : 0);
    // The end of the touch is logged in both cases, which shows that the rejected touch did reach
    // the screen.
    EXPECT_EQ(run.count("log", "x==>"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Touches, ThumbnailTouch,
    ::testing::Values(TouchCase{"OnThenOff", "down 384 324\nmove 384 600\nup 384 900\n", false},
                      TouchCase{"OffThenOn", "down 384 900\nmove 384 600\nup 384 324\n", true}),
    [](const auto& info) { return std::string(info.param.name); });

struct LeaveCase {
    const char* name;
    const char* input;
    long sounds;
};

class LeaveForTitle : public ::testing::TestWithParam<LeaveCase> {};

// Both ways out start at frame 6, after 0.1 s, and need another 30 frames, hence the title scene
// at 36. They differ in the sound alone.
TEST_P(LeaveForTitle, HomeTapsAndTheBackKeyIsSilent) {
    const LeaveCase c = GetParam();
    const GameRun run = playScreen(std::string("wait 0.1\n") + c.input + "wait 0.5\n");
    EXPECT_EQ(run.count("audio", "playEffect"), c.sounds);
    // With no sound expected there is no first entry to compare.
    if (c.sounds > 0) {
        EXPECT_EQ(run.first("audio", "playEffect").text, kTapSound);
    }
    ASSERT_EQ(run.count("scene"), 2);
    EXPECT_EQ(run.channel("scene").back().text, "HelloWorld");
    EXPECT_EQ(run.channel("scene").back().frame, 36);
}

INSTANTIATE_TEST_SUITE_P(Ways, LeaveForTitle,
                         ::testing::Values(LeaveCase{"Home", kTapHome, 1},
                                           LeaveCase{"BackKey", "key back\n", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LevelSelect, OtherKeysDoNothing) {
    // Waits longer than the 0.5 s a change of scene takes, so that a late one could not be missed.
    const GameRun run = playScreen("key 4\nkey 0\nkey 82\nwait 0.6\n");
    EXPECT_EQ(run.count("scene"), 1);
}

}  // namespace
