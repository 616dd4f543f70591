/*
 * Checks how a level ends, from the last matching pair through the presentation and its ad request
 * to the level select screen. A matching second card starts a chain of callbacks: its
 * Food_Complete after 30 frames, IsComplete 60 frames later and, once the board is done,
 * Restart_Game another 30 frames on, which shows the panel. The tests drive this chain with
 * scripted taps at chosen distances and read dumps and channel lines at the frames where a step is
 * due.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/levels/LevelScripts.h"
#include "tests/support/GameRun.h"

namespace {

using level_tests::dumpAt;
using level_tests::kLevel1;
using level_tests::LevelKind;
using level_tests::tapCard;
using level_tests::textsAt;
using testing_support::GameRun;

// The field must be in the dump: operator[] on a const json object cannot add a missing key and
// has no defined result for one.
double y(const nlohmann::json& dump, const char* field) {
    return dump["fields"][field]["y"];
}

TEST(LevelComplete, TheLastPairsTimelineRunsFromItsSecondCard) {
    // Pairs 0 to 2 are done and their level checks have run before card 7 is tapped at T.
    constexpr long T = 174;
    // The waits make 6 + 3 * 36 + 60 = 174 frames. The extra second is needed because pair 2 goes
    // up at frame 78 and its level check is due at 78 + 90 = 168, shortly before T.
    std::string script = "wait 0.1\n";
    for (int p = 0; p < 3; ++p) {
        script += tapCard(kLevel1, p) + tapCard(kLevel1, p + 4) + "wait 0.6\n";
    }
    script += "wait 1\n" + tapCard(kLevel1, 3) + tapCard(kLevel1, 7);
    long at = T;
    // Dumps fall on both sides of the steps. The `frames` command counts from the current
    // position, which `at` carries along: 29, then 1, then 59 and so on.
    for (long frame :
         {T + 29, T + 30, T + 89, T + 90, T + 119, T + 120, T + 123, T + 141, T + 163}) {
        script += "frames " + std::to_string(frame - at) + "\ndump\n";
        at = frame;
    }
    const GameRun run = GameRun::play(script, {"--start-scene", "Level_1", "--random", "0,0"});
    // Anchors the offsets below. If the waits no longer added up to T, the test would stop here
    // and not fail later with puzzling differences.
    ASSERT_EQ(run.channel("log", "x==>").back().frame, T);

    // One frame early the completion is still only pending and the picture of card 3 has full
    // opacity.
    EXPECT_EQ(dumpAt(run, T + 29)["pending"], nlohmann::json({"Food_Complete_4"}));
    EXPECT_EQ(dumpAt(run, T + 29)["fields"]["foodSprites"][3]["opacity"], 255);

    const auto completed = dumpAt(run, T + 30);
    EXPECT_EQ(textsAt(run, "audio", T + 30),
              std::vector<std::string>{"playEffect Complete.mp3 loop=0 pitch=1 pan=0 gain=1"});
    const auto& emitters = completed["emitters"];
    // Each pair adds two emitters. The first three pairs hold indices 0 to 5, so 6 and 7 belong to
    // the last pair.
    ASSERT_EQ(emitters.size(), 8u) << "earlier pairs' stars stay";
    for (const auto& [index, x, yy] : {std::tuple{6, 460, 585}, std::tuple{7, 610, 270}}) {
        EXPECT_EQ(emitters[index]["file"], "Star.plist");
        EXPECT_DOUBLE_EQ(emitters[index]["x"], x);
        EXPECT_DOUBLE_EQ(emitters[index]["y"], yy);
    }
    // The food of a found pair stays on the board, dimmed to 140, while its boxes become fully
    // transparent.
    for (int k : {3, 7}) {
        EXPECT_EQ(completed["fields"]["foodSprites"][k]["opacity"], 140);
        EXPECT_EQ(completed["fields"]["boxSprites"][k]["opacity"], 0);
    }
    // The level check waits from T + 30 to T + 90. It then finds no pair left and requests
    // Restart_Game, due 30 frames later.
    EXPECT_EQ(completed["pending"], nlohmann::json({"IsComplete"}));
    EXPECT_EQ(dumpAt(run, T + 89)["pending"], nlohmann::json({"IsComplete"}));
    EXPECT_EQ(dumpAt(run, T + 90)["pending"], nlohmann::json({"Restart_Game"}));

    const auto beforePresentation = dumpAt(run, T + 119);
    EXPECT_FALSE(beforePresentation["fields"]["popupPanel"]["visible"]);
    EXPECT_DOUBLE_EQ(y(beforePresentation, "homeButton"), 62);

    // This list covers the whole run, so it also proves that the level checks of the earlier pairs
    // asked for no ad.
    EXPECT_EQ(run.texts("host"), std::vector<std::string>{"showInterstitial missing"});
    EXPECT_EQ(run.first("host").frame, T + 120);
    const auto presented = dumpAt(run, T + 120);
    EXPECT_TRUE(presented["fields"]["popupPanel"]["visible"]);
    EXPECT_TRUE(presented["pending"].empty());
    // This place lies far outside the 768 × 1024 view, which takes both buttons out of reach of a
    // tap.
    for (const char* button : {"homeButton", "soundButton"}) {
        EXPECT_DOUBLE_EQ(presented["fields"][button]["x"], 2000);
        EXPECT_DOUBLE_EQ(presented["fields"][button]["y"], 2000);
    }

    // Back-in-out: first a pull upwards, half-way at half time, at rest after 0.7 s.
    EXPECT_GT(y(dumpAt(run, T + 123), "levelCompleteSprite"), 1500);
    EXPECT_GT(y(dumpAt(run, T + 123), "nextButton"), 1500);
    // Both sprites leave y = 1500 at T + 120. Half of 0.7 s is 21 frames, and the midpoints are
    // (1500 + 512) / 2 = 1006 and (1500 + 450) / 2 = 975.
    EXPECT_NEAR(y(dumpAt(run, T + 141), "levelCompleteSprite"), 1006, 0.01);
    EXPECT_NEAR(y(dumpAt(run, T + 141), "nextButton"), 975, 0.01);
    // The move lasts 42 frames and ends at T + 162, so this dump is taken one frame after it.
    const auto rest = dumpAt(run, T + 163);
    EXPECT_DOUBLE_EQ(rest["fields"]["levelCompleteSprite"]["x"], 384);
    EXPECT_DOUBLE_EQ(y(rest, "levelCompleteSprite"), 512);
    EXPECT_DOUBLE_EQ(rest["fields"]["nextButton"]["x"], 384);
    EXPECT_DOUBLE_EQ(y(rest, "nextButton"), 450);
    EXPECT_EQ(rest["emitters"].size(), 8u);
    EXPECT_EQ(run.count("audio", "playEffect Complete.mp3"), 4);
}

TEST(LevelComplete, PairsFoundInAnyOrderEndTheLevelOnce) {
    // Reverse order, each pair found while the previous pair's level check is still pending.
    std::string script = "wait 0.1\n";
    // A wait of 0.55 s is 33 frames: past the completion at 30, after which the next pair can be
    // turned up, but well short of the level check at 90.
    for (int p = 3; p >= 0; --p) {
        script += tapCard(kLevel1, p + 4) + tapCard(kLevel1, p) + "wait 0.55\n";
    }
    // Three more seconds leave room for a second ad request to appear, should overlapping level
    // checks each try to end the level.
    script += "wait 3\ndump\n";
    const GameRun run = GameRun::play(script, {"--start-scene", "Level_1", "--random", "0,0"});
    EXPECT_EQ(run.count("audio", "playEffect Complete.mp3"), 4);
    EXPECT_EQ(run.texts("host"), std::vector<std::string>{"showInterstitial missing"});
    EXPECT_TRUE(run.lastDump()["fields"]["popupPanel"]["visible"]);
}

TEST(LevelComplete, AnUnfinishedBoardAsksForNoAd) {
    // Two of the four pairs are found. The 300 frames of the last wait go far beyond their level
    // checks, and the empty pending list shows that a check on an unfinished board does not
    // schedule itself again.
    const GameRun run =
        GameRun::play("wait 0.1\n" + tapCard(kLevel1, 0) + tapCard(kLevel1, 4) + "wait 0.6\n" +
                          tapCard(kLevel1, 1) + tapCard(kLevel1, 5) + "wait 5\ndump\n",
                      {"--start-scene", "Level_1", "--random", "0,0"});
    EXPECT_EQ(run.count("host"), 0);
    EXPECT_FALSE(run.lastDump()["fields"]["popupPanel"]["visible"]);
    EXPECT_TRUE(run.lastDump()["pending"].empty());
}

// `ratioX` has to match `frameSize`: it is the design width divided by 768, so 1080x1920 gives 576
// / 768 = 0.75. With a wrong ratio the taps would be aimed beside the cards.
struct WholeGameCase {
    LevelKind level;
    const char* frameSize;
    double ratioX;
};

class WholeGame : public ::testing::TestWithParam<WholeGameCase> {};

TEST_P(WholeGame, EveryPairFoundThenTheNextButtonLeadsToTheLevelSelectScreen) {
    const WholeGameCase c = GetParam();
    // Only x follows the ratio: 384 * 0.75 = 288 on the narrow screen, with y at 450 on both.
    const std::string next = "tap " + std::to_string(384 * c.ratioX) + " 450\n";
    const GameRun run = GameRun::play(
        "wait 0.1\n" + level_tests::playEveryPair(c.level, c.ratioX) +
            level_tests::kUntilPanelRests + "dump\n" + next + "wait 0.5\n",
        {"--start-scene", c.level.name, "--random", "0,0", "--frame-size", c.frameSize});
    const int n = c.level.pairs;
    EXPECT_EQ(run.count("audio", "playEffect Click.mp3"), 2 * n);
    EXPECT_EQ(run.count("audio", "playEffect Complete.mp3"), n);
    const auto end = run.lastDump();
    // The flags count pairs, n of them, while emitters and dimmed pictures count cards, 2 * n of
    // them.
    EXPECT_EQ(end["fields"]["pairActive"], nlohmann::json(std::vector<int>(n, 0)));
    EXPECT_EQ(end["emitters"].size(), static_cast<std::size_t>(2 * n));
    for (int k = 0; k < 2 * n; ++k) {
        EXPECT_EQ(end["fields"]["foodSprites"][k]["opacity"], 140) << "card " << k;
    }
    EXPECT_DOUBLE_EQ(end["fields"]["nextButton"]["x"], 384 * c.ratioX);
    EXPECT_DOUBLE_EQ(end["fields"]["levelCompleteSprite"]["x"], 384 * c.ratioX);

    // The presentation asks for one ad, the level select screen for the next while it is built.
    const auto host = run.channel("host");
    ASSERT_EQ(host.size(), 2u);
    // Pairs are 0.6 s apart, so the level check of the last-but-one pair is still pending when
    // the last pair completes; that check finds the board done, and no later one is scheduled.
    const auto touches = run.channel("log", "x==>");
    const long lastTouch = touches.back().frame;
    // `touches` holds two lines per pair and then the next button. Index 2 * n - 3 is the second
    // card of the last-but-one pair: with four pairs that is 5, followed by 6 and 7 for the last
    // pair and 8 for the button.
    EXPECT_EQ(host[0].frame, touches[2 * n - 3].frame + 120);
    // The level select screen is built in the frame of the tap, although its scene line follows 30
    // frames later.
    EXPECT_EQ(host[1].frame, lastTouch);
    EXPECT_EQ(textsAt(run, "audio", lastTouch, "playEffect"),
              std::vector<std::string>{"playEffect Tap_Sound.mp3 loop=0 pitch=1 pan=0 gain=1"});
    EXPECT_EQ(run.channel("scene").back().text, "Level_Screen");
    EXPECT_EQ(run.channel("scene").back().frame, lastTouch + 30);
}

INSTANTIATE_TEST_SUITE_P(Levels, WholeGame,
                         ::testing::Values(WholeGameCase{kLevel1, "768x1024", 1.0},
                                           WholeGameCase{level_tests::kLevel2, "768x1024", 1.0},
                                           WholeGameCase{level_tests::kLevel3, "768x1024", 1.0},
                                           WholeGameCase{level_tests::kLevel2, "1080x1920", 0.75}),
                         [](const auto& info) {
                             return std::string(info.param.level.name) +
                                    (info.param.ratioX == 1.0 ? "" : "_Narrow");
                         });

TEST(LevelComplete, WithSoundOffAWholeGameIsSilent) {
    const GameRun run = GameRun::play(
        "wait 0.1\n" + level_tests::playEveryPair(kLevel1) + level_tests::kUntilPanelRests +
            level_tests::kTapNextButton + "wait 0.5\n",
        {"--start-scene", "Level_1", "--random", "0,0", "--flags", "MUSIC=0"});
    // The whole channel is compared, so a single click, completion or tap sound would add a line
    // and fail.
    EXPECT_EQ(run.texts("audio"), (std::vector<std::string>{"pauseAllEffects", "pauseMusic"}));
    EXPECT_EQ(run.count("host"), 2) << "the presentation runs as with sound";
    EXPECT_EQ(run.channel("scene").back().text, "Level_Screen");
}

}  // namespace
