/*
 * Plays whole stretches of the game with key presses: each test builds a driver script, runs it
 * through GameRun and then reads the dumps and output channels of that run. Dumps are matched by
 * position, so adding or removing a dump command in a script shifts the indices used by the
 * checks. The arrow paths fit one card layout only, which is why the random values are fixed.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/focus/FocusDumps.h"
#include "tests/support/GameRun.h"

// Whole games played with the arrows and Enter only, through the driver.
namespace {

using focus_tests::expectFocusOnlyOnShownSprites;
using focus_tests::focus;
using focus_tests::focusIs;
using testing_support::GameRun;

// "up right" → "key up\nkey right\n".
std::string keys(const std::string& names) {
    std::istringstream in(names);
    std::string script;
    // Splitting on whitespace turns an empty string into an empty script. The first turn relies on
    // this, as it presses Enter where the focus already is.
    for (std::string name; in >> name;) {
        script += "key " + name + "\n";
    }
    return script;
}

std::vector<std::string> sceneNames(const GameRun& run) {
    return run.texts("scene");
}

// Level_1 with `--random 0,0` puts the cards in reading order:
//   0 (160, 743)                1 (610, 743)
//          2 (310, 585)  3 (460, 585)
//          4 (310, 427)  5 (460, 427)
//   6 (160, 270)                7 (610, 270)
// and pair p is cards p and p + 4.
struct Turn {
    const char* arrows;  // from the card turned before
    // Index into foodSprites.
    int card;
};
// Two entries in a row turn a pair: 0 and 4, 1 and 5, 2 and 6, 7 and 3. Each path starts from the
// card of the entry before, so entries can't be reordered on their own. "up right up", for
// example, goes from card 4 to 2, then 3, then 1.
constexpr Turn kLevel1Turns[] = {
    {"", 0},        {"down down", 4}, {"up right up", 1}, {"down down", 5},
    {"up left", 2}, {"down left", 6}, {"right", 7},       {"up up", 3},
};

TEST(KeysOnly, Level1FromTheFirstCardToTheNextButtonAndOn) {
    // The focus starts on the first card; the first arrow only shows the ring.
    std::string script = "wait 0.1\nkey right\n";
    for (std::size_t t = 0; t < std::size(kLevel1Turns); ++t) {
        script += keys(kLevel1Turns[t].arrows) + "dump\nkey enter\n";
        // An odd t is the second card of a pair, so the wait comes once per pair.
        if (t % 2 == 1) {
            script += "wait 0.6\n";
        }
    }
    // Adds two dumps to the eight of the turns: one of the completion panel and one after Enter on
    // its button.
    script += "wait 2.2\ndump\nkey enter\nwait 0.6\ndump\n";
    const GameRun run = GameRun::play(script, {"--start-scene", "Level_1", "--random", "0,0"});

    const auto dumps = run.dumps();
    ASSERT_EQ(dumps.size(), std::size(kLevel1Turns) + 2);
    for (std::size_t t = 0; t < std::size(kLevel1Turns); ++t) {
        EXPECT_TRUE(focusIs(dumps[t], "foodSprites", kLevel1Turns[t].card))
            << t << dumps[t]["focus"];
        EXPECT_EQ(focus(dumps[t])["ring"], true);
    }
    // Eight cards turned and four pairs completed. The last Enter, on the panel's button, adds no
    // click.
    EXPECT_EQ(run.count("audio", "playEffect Click.mp3"), 8);
    EXPECT_EQ(run.count("audio", "playEffect Complete.mp3"), 4);

    const auto panel = dumps[std::size(kLevel1Turns)];
    EXPECT_EQ(panel["fields"]["pairActive"], nlohmann::json({0, 0, 0, 0}));
    EXPECT_EQ(panel["fields"]["popupPanel"]["visible"], true);
    EXPECT_TRUE(focusIs(panel, "nextButton")) << "the panel's button takes the focus";
    EXPECT_EQ(focus(panel)["ring"], true);
    EXPECT_EQ(sceneNames(run), (std::vector<std::string>{"Level_1", "Level_Screen"}));
    expectFocusOnlyOnShownSprites(run);
}

TEST(KeysOnly, TitleToLevel3WithToysOnTheLevelSelectScreen) {
    // The dumps come on the third level button, on the carousel's next button once that level is
    // chosen, on the fifth thumbnail, and in the level. The four Enters between the second and the
    // third dump bring categoryIndex to 4.
    const std::string script = "wait 1.2\nkey enter\nwait 0.6\n" +  // title: play
                               keys("up right") + "dump\nkey enter\n" + keys("down") + "dump\n" +
                               "key enter\nwait 0.6\nkey enter\nwait 0.6\n" +
                               "key enter\nwait 0.6\nkey enter\nwait 0.6\n" +  // to the fifth
                               keys("left") + "dump\nkey enter\nwait 0.6\ndump\n";
    const GameRun run = GameRun::play(script, {"--random", "0,0"});

    const auto dumps = run.dumps();
    ASSERT_EQ(dumps.size(), 4u);
    EXPECT_TRUE(focusIs(dumps[0], "levelButtons", 2)) << dumps[0]["focus"];
    EXPECT_TRUE(focusIs(dumps[1], "carouselNext")) << dumps[1]["focus"];
    EXPECT_EQ(dumps[1]["fields"]["levelTicks"][2]["visible"], true) << "level 3 chosen";
    EXPECT_TRUE(focusIs(dumps[2], "categoryThumbnails", 4)) << dumps[2]["focus"];
    EXPECT_EQ(dumps[2]["fields"]["categoryIndex"], 4);
    // The middle of the 768 wide screen, so the chosen thumbnail has arrived at the centre.
    EXPECT_DOUBLE_EQ(focus(dumps[2])["x"], 384.0);

    const auto level = dumps[3];
    EXPECT_EQ(sceneNames(run), (std::vector<std::string>{"HelloWorld", "Level_Screen", "Level_3"}));
    EXPECT_EQ(level["flags"]["L3"], 1);
    EXPECT_EQ(level["flags"]["TOY"], 1);
    for (const auto& card : level["fields"]["foodSprites"]) {
        // rfind from position 0 can match only at the start, which makes this a prefix test.
        EXPECT_EQ(card["file"].get<std::string>().rfind("toy_", 0), 0u) << card["file"];
    }
    EXPECT_TRUE(focusIs(level, "foodSprites", 0));
    EXPECT_EQ(focus(level)["ring"], true) << "keys stay in use from screen to screen";
    expectFocusOnlyOnShownSprites(run);
}

}  // namespace
