/*
 * Turns cards by scripted taps and checks the board at exact frames. A typical script taps the
 * first card at frame 6 and the second at 12; the second locks the board and leaves one pending
 * callback, ScaleIN for a mismatch or Food_Complete_n for a match, which runs 30 frames later and
 * unlocks it. Box scale tells what is covered, and foodOpen, touchEnabled and pairActive carry the
 * state of the turn. Taps take no time, so a dump and a tap on neighbouring lines share a frame
 * and their order in the script matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/levels/LevelScripts.h"
#include "tests/support/GameRun.h"

namespace {

using level_tests::dumpAt;
using level_tests::kLevel1;
using level_tests::tapCard;
using level_tests::textsAt;
using testing_support::GameRun;

// Level_1 in reading order: pairs are cards (0, 4), (1, 5), (2, 6) and (3, 7).
GameRun playLevel1(const std::string& script, const std::string& music = "1") {
    // Two zero draws fix the layout and the box colours, which is what lets the tests name cards
    // by number. The music value is text because it is joined into the flag option.
    return GameRun::play(
        script, {"--start-scene", "Level_1", "--random", "0,0", "--flags", "MUSIC=" + music});
}

// Yields one script line for card k. Its partner in this level is card k + 4.
std::string card(int k) {
    return tapCard(kLevel1, k);
}

const char kClick[] = "playEffect Click.mp3 loop=0 pitch=1 pan=0 gain=1";

// A scale of 0 means that the picture is uncovered, and 1 that the box is back over it.
double boxScaleX(const nlohmann::json& dump, int k) {
    return dump["fields"]["boxSprites"][k]["sx"];
}
double boxScaleY(const nlohmann::json& dump, int k) {
    return dump["fields"]["boxSprites"][k]["sy"];
}

TEST(CardTurn, AFirstTapShrinksItsBoxAwayInEighteenFramesWithAClick) {
    // The tap falls at frame 6 and the dumps at 23, 24 and 324. Eighteen frames, 0.3 s, after the
    // tap the box has shrunk to nothing, and 23 is the last frame in which some of it is left.
    const GameRun run =
        playLevel1("wait 0.1\n" + card(2) + "frames 17\ndump\nframes 1\ndump\nwait 5\ndump\n");
    EXPECT_EQ(textsAt(run, "audio", 6), std::vector<std::string>{kClick});
    EXPECT_GT(boxScaleX(dumpAt(run, 23), 2), 0.0);
    EXPECT_DOUBLE_EQ(boxScaleX(dumpAt(run, 24), 2), 0.0);
    EXPECT_DOUBLE_EQ(boxScaleY(dumpAt(run, 24), 2), 0.0);
    const auto later = dumpAt(run, 324);
    EXPECT_EQ(later["fields"]["foodOpen"], nlohmann::json({0, 0, 1, 0, 0, 0, 0, 0}))
        << "no time limit on the first card";
    // One open card does not lock the board, so a second one can be tapped at once.
    EXPECT_EQ(later["fields"]["touchEnabled"], nlohmann::json({1, 1, 1, 1, 1, 1, 1, 1}));
    EXPECT_TRUE(later["pending"].empty());
    EXPECT_DOUBLE_EQ(boxScaleX(later, 6), 1.0) << "other boxes stay";
}

TEST(CardTurn, TheSameCardTwiceClicksAgainAndStaysTheTurnsFirstCard) {
    // Both dumps fall in frame 36, one on each side of the partner's tap, so they are picked by
    // position and not by frame.
    const GameRun run =
        playLevel1("wait 0.1\n" + card(2) + "wait 0.5\n" + card(2) + "dump\n" + card(6) + "dump\n");
    EXPECT_EQ(run.count("audio", "playEffect Click.mp3"), 3);
    ASSERT_EQ(run.dumps().size(), 2u);
    const auto again = run.dumps()[0];
    EXPECT_EQ(again["fields"]["foodOpen"], nlohmann::json({0, 0, 1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(again["fields"]["touchEnabled"], nlohmann::json({1, 1, 1, 1, 1, 1, 1, 1}));
    EXPECT_TRUE(again["pending"].empty());
    const auto partner = run.dumps().back();
    // Callback names count pairs from 1: cards 2 and 6 are pair index 2 and complete through
    // Food_Complete_3.
    EXPECT_EQ(partner["pending"], nlohmann::json({"Food_Complete_3"}));
    EXPECT_EQ(partner["fields"]["foodOpen"], nlohmann::json({0, 0, 1, 0, 0, 0, 1, 0}));
}

TEST(CardTurn, AMismatchShowsBothPicturesHalfASecondAndCoversThemAgainAtPointEight) {
    // Cards 0 and 1 differ; the second is tapped at frame 12, so ScaleIN falls at 42.
    const GameRun run = playLevel1("wait 0.1\n" + card(0) + "wait 0.1\n" + card(1) + "dump\n" +
                                   "frames 29\ndump\n" + card(2) + "frames 1\ndump\n" + card(3) +
                                   "frames 1\ndump\nframes 16\ndump\nframes 1\ndump\n");
    const auto second = dumpAt(run, 12);
    // On a mismatch foodOpen is cleared at once, although both pictures stay in view for another
    // half second. After a match the two entries stay at 1 until the pair completes.
    EXPECT_EQ(second["fields"]["foodOpen"], nlohmann::json(std::vector<int>(8, 0)));
    EXPECT_EQ(second["fields"]["touchEnabled"], nlohmann::json(std::vector<int>(8, 0)));
    EXPECT_EQ(second["pending"], nlohmann::json({"ScaleIN"}));

    const auto lastLockedFrame = dumpAt(run, 41);
    // The dump is taken just before the tap on card 2 in the same frame. With the lock still on,
    // that tap must not sound, and frame 42 is the first in which a tap counts.
    EXPECT_DOUBLE_EQ(boxScaleX(lastLockedFrame, 0), 0.0);
    EXPECT_DOUBLE_EQ(boxScaleX(lastLockedFrame, 1), 0.0);
    EXPECT_TRUE(textsAt(run, "audio", 41).empty()) << "a tap while locked does not click";

    const auto unlocked = dumpAt(run, 42);
    EXPECT_TRUE(unlocked["pending"].empty());
    EXPECT_DOUBLE_EQ(boxScaleX(unlocked, 1), 0.0) << "pictures shown until 0.5 s";
    EXPECT_EQ(textsAt(run, "audio", 42), std::vector<std::string>{kClick}) << "taps count again";
    // Card 3 opens a new turn while the boxes of cards 0 and 1 are still growing back, so the next
    // turn does not wait for that movement.
    EXPECT_EQ(dumpAt(run, 43)["fields"]["foodOpen"], nlohmann::json({0, 0, 0, 1, 0, 0, 0, 0}));
    EXPECT_GT(boxScaleX(dumpAt(run, 43), 1), 0.0);
    EXPECT_LT(boxScaleX(dumpAt(run, 59), 1), 1.0);
    for (int k : {0, 1}) {
        // Growing takes 18 frames from ScaleIN at 42, hence full size at 60, which is 48 frames or
        // 0.8 s after the second card.
        EXPECT_DOUBLE_EQ(boxScaleX(dumpAt(run, 60), k), 1.0) << "covered again at 0.8 s";
        EXPECT_DOUBLE_EQ(boxScaleY(dumpAt(run, 60), k), 1.0);
    }
    // The three clicks belong to cards 0, 1 and 3; the tap on card 2 during the lock adds none.
    EXPECT_EQ(run.count("audio", "playEffect Click.mp3"), 3);
}

TEST(CardTurn, AMatchCompletesOnceHalfASecondAfterItsSecondCardWhateverIsTouchedMeanwhile) {
    // Cards 0 and 4 are pair 0; the second is tapped at frame 12. Touches at 20, 30 and 41 land
    // on another card, on nothing, and on the first card again.
    const GameRun run =
        playLevel1("wait 0.1\n" + card(0) + "wait 0.1\n" + card(4) + "dump\nframes 8\n" + card(1) +
                   "frames 10\ntap 700 1000\nframes 11\n" + card(0) + "dump\nframes 1\ndump\n");
    const auto second = dumpAt(run, 12);
    EXPECT_EQ(second["pending"], nlohmann::json({"Food_Complete_1"}));
    EXPECT_EQ(second["fields"]["touchEnabled"], nlohmann::json(std::vector<int>(8, 0)));
    EXPECT_EQ(second["fields"]["foodOpen"], nlohmann::json({1, 0, 0, 0, 1, 0, 0, 0}));

    EXPECT_EQ(run.count("audio", "playEffect Click.mp3"), 2)
        << "taps during the wait turn nothing up";
    const auto before = dumpAt(run, 41);
    EXPECT_EQ(before["pending"], nlohmann::json({"Food_Complete_1"}));
    EXPECT_EQ(before["fields"]["foodSprites"][0]["opacity"], 255);
    EXPECT_EQ(before["fields"]["foodOpen"], nlohmann::json({1, 0, 0, 0, 1, 0, 0, 0}));

    const auto done = dumpAt(run, 42);
    // One sound, at frame 42, shows that the three touches during the wait neither repeated nor
    // delayed the completion, which stays 30 frames after the second card.
    EXPECT_EQ(run.texts("audio", "playEffect Complete.mp3").size(), 1u);
    EXPECT_EQ(run.first("audio", "playEffect Complete.mp3").frame, 42);
    EXPECT_EQ(done["pending"], nlohmann::json({"IsComplete"}));
    // In this one step the pair is retired, the open cards are forgotten and touches are accepted
    // again; the check for a finished board is left pending. Two emitters appear, one per card.
    EXPECT_EQ(done["fields"]["pairActive"], nlohmann::json({0, 1, 1, 1}));
    EXPECT_EQ(done["fields"]["foodOpen"], nlohmann::json(std::vector<int>(8, 0)));
    EXPECT_EQ(done["fields"]["touchEnabled"], nlohmann::json(std::vector<int>(8, 1)));
    EXPECT_EQ(done["emitters"].size(), 2u);
}

TEST(CardTurn, ATapOnABoxThatIsGrowingBackEndsWithTheBoxGone) {
    // Mismatch 0 and 1 at frames 6 and 12; ScaleIN at 42; card 0 tapped again at 45.
    const GameRun run =
        playLevel1("wait 0.1\n" + card(0) + "wait 0.1\n" + card(1) + "frames 33\n" + card(0) +
                   "dump\nframes 15\ndump\nframes 3\ndump\nwait 1\ndump\n");
    // Two movements overlap on this box: growth from 42, due to end at 60, and the shrinking begun
    // by the tap at 45, which ends at 63. The shrinking finishes last, so the box is gone and
    // stays gone in the dump a second later.
    EXPECT_EQ(textsAt(run, "audio", 45), std::vector<std::string>{kClick});
    EXPECT_EQ(dumpAt(run, 45)["fields"]["foodOpen"], nlohmann::json({1, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_GT(boxScaleX(dumpAt(run, 45), 0), 0.0) << "it had started to grow";
    EXPECT_DOUBLE_EQ(boxScaleX(dumpAt(run, 60), 1), 1.0);
    EXPECT_DOUBLE_EQ(boxScaleX(dumpAt(run, 63), 0), 0.0);
    EXPECT_DOUBLE_EQ(boxScaleX(run.dumps().back(), 0), 0.0);
    EXPECT_DOUBLE_EQ(boxScaleY(run.dumps().back(), 0), 0.0);
}

TEST(CardTurn, ACompletedPairIgnoresTapsWhileItsBoxesGrowBackUnseen) {
    // Pair 0 completes at 42; cards 1 and 2 mismatch at 48 and 54, so ScaleIN runs at 84.
    const GameRun run = playLevel1("wait 0.1\n" + card(0) + "wait 0.1\n" + card(4) + "wait 0.6\n" +
                                   card(1) + "wait 0.1\n" + card(2) + "wait 0.8\ndump\n" + card(0) +
                                   card(4) + "dump\nwait 1\ndump\n");
    // ScaleIN at frame 84 also brings back the boxes of the completed pair, and 18 frames later
    // they are at full size. Their opacity of 0 keeps them unseen, and the picture beneath stays
    // faded at 140.
    const auto grown = dumpAt(run, 102);
    for (int k : {0, 4}) {
        SCOPED_TRACE("card " + std::to_string(k));
        EXPECT_DOUBLE_EQ(boxScaleX(grown, k), 1.0);
        EXPECT_EQ(grown["fields"]["boxSprites"][k]["opacity"], 0);
        EXPECT_EQ(grown["fields"]["foodSprites"][k]["opacity"], 140);
        EXPECT_DOUBLE_EQ(boxScaleX(run.dumps().back(), k), 1.0) << "taps left it alone";
        EXPECT_EQ(run.dumps().back()["fields"]["foodSprites"][k]["opacity"], 140);
    }
    EXPECT_TRUE(textsAt(run, "audio", 102).empty());
    // The taps on cards 0 and 4 left no trace: no click, no open card and, a second later, nothing
    // pending.
    EXPECT_EQ(dumpAt(run, 102)["fields"]["foodOpen"], nlohmann::json(std::vector<int>(8, 0)));
    EXPECT_TRUE(run.dumps().back()["pending"].empty());
}

TEST(CardTurn, WithSoundOffTurnsPlayTheSameWithoutAClick) {
    // Plays a mismatch and then a match. Card 6 is tapped at frame 66, so pair 2 completes at 96
    // and the dump at 102 already shows the result.
    const GameRun run = playLevel1("wait 0.1\n" + card(0) + "wait 0.1\n" + card(1) + "wait 0.8\n" +
                                       card(2) + "wait 0.1\n" + card(6) + "wait 0.6\ndump\n",
                                   "0");
    EXPECT_EQ(run.count("audio", "playEffect"), 0);
    const auto end = run.lastDump();
    EXPECT_EQ(end["fields"]["pairActive"], nlohmann::json({1, 1, 0, 1}));
    EXPECT_EQ(end["emitters"].size(), 2u);
}

// first and second give the order of the taps. callback is the name expected for the level's last
// pair, so its number equals the count of pairs.
struct LastPairCase {
    level_tests::LevelKind level;
    int first;
    int second;
    const char* callback;
};

class LastPair : public ::testing::TestWithParam<LastPairCase> {};

TEST_P(LastPair, ItsTwoCardsInEitherOrderCompleteIt) {
    const LastPairCase c = GetParam();
    // Both cards are tapped in frame 6, with no time between them, and the pair completes 30
    // frames later.
    const GameRun run = GameRun::play("wait 0.1\n" + tapCard(c.level, c.first) +
                                          tapCard(c.level, c.second) + "dump\nframes 30\ndump\n",
                                      {"--start-scene", c.level.name, "--random", "0,0"});
    const auto dumps = run.dumps();
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_EQ(dumps[0]["pending"], nlohmann::json({c.callback}));
    const auto& f = dumps[1]["fields"];
    const int last = c.level.pairs - 1;
    std::vector<int> active(c.level.pairs, 1);
    active[last] = 0;
    EXPECT_EQ(f["pairActive"], nlohmann::json(active));
    ASSERT_EQ(dumps[1]["emitters"].size(), 2u);
    // The emitters are expected with the lower card first, even where the higher card was tapped
    // first. For Level_1 the cards are 3 and 3 + 4 = 7.
    const int cards[] = {last, last + c.level.pairs};
    for (int i = 0; i < 2; ++i) {
        const int k = cards[i];
        EXPECT_EQ(f["foodSprites"][k]["opacity"], 140);
        EXPECT_EQ(f["boxSprites"][k]["opacity"], 0);
        EXPECT_EQ(dumps[1]["emitters"][i]["file"], "Star.plist");
        EXPECT_EQ(dumps[1]["emitters"][i]["x"], f["foodSprites"][k]["x"]);
        EXPECT_EQ(dumps[1]["emitters"][i]["y"], f["foodSprites"][k]["y"]);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Levels, LastPair,
    ::testing::Values(LastPairCase{kLevel1, 3, 7, "Food_Complete_4"},
                      LastPairCase{kLevel1, 7, 3, "Food_Complete_4"},
                      LastPairCase{level_tests::kLevel2, 5, 11, "Food_Complete_6"},
                      LastPairCase{level_tests::kLevel2, 11, 5, "Food_Complete_6"},
                      LastPairCase{level_tests::kLevel3, 7, 15, "Food_Complete_8"},
                      LastPairCase{level_tests::kLevel3, 15, 7, "Food_Complete_8"}),
    [](const auto& info) {
        return std::string(info.param.level.name) + "_" + std::to_string(info.param.first) + "_" +
               std::to_string(info.param.second);
    });

TEST(CardTurn, TouchEndsAreLoggedWhereTheyEndAndCancelsAreLoggedPlainly) {
    // The first touch comes down on card 0 and is lifted over another card. The second comes down
    // on a card that does not match and is then cancelled. A card turns when the finger lands, so
    // the cancelled touch still completes the turn.
    const GameRun run = playLevel1("wait 0.1\ndown 160 743\nmove 300 300\nup 610 270\ndump\n" +
                                   std::string("down 460 585\ncancel\ndump\n"));
    EXPECT_EQ(run.texts("log", "x==>"), std::vector<std::string>{"x==>610.000000,y==>270.000000"});
    EXPECT_EQ(run.texts("log", "touch cancelled"), std::vector<std::string>{"touch cancelled"});
    const auto dumps = run.dumps();
    EXPECT_EQ(dumps[0]["fields"]["foodOpen"], nlohmann::json({1, 0, 0, 0, 0, 0, 0, 0}))
        << "the card where the touch came down counts, not where it ended";
    EXPECT_EQ(dumps[1]["fields"]["touchPoint"], nlohmann::json({460, 585}))
        << "a cancelled touch leaves the point of its start";
    // The pending mismatch shows that the cancelled touch had turned its card.
    EXPECT_EQ(dumps[1]["pending"], nlohmann::json({"ScaleIN"}));
}

TEST(CardTurn, OnANarrowScreenCardsAreHitAndLoggedInTheLayersUnits) {
    // The last argument of tapCard scales the tap to the narrow screen: card 0 at x = 160 is
    // touched at 160 * 0.75 = 120, and y stays at 743. The log repeats the scaled point, not the
    // design one.
    const GameRun run =
        GameRun::play("wait 0.1\n" + tapCard(kLevel1, 0, 0.75) + "dump\n",
                      {"--start-scene", "Level_1", "--random", "0,0", "--frame-size", "1080x1920"});
    EXPECT_EQ(run.texts("log", "x==>"), std::vector<std::string>{"x==>120.000000,y==>743.000000"});
    EXPECT_EQ(run.lastDump()["fields"]["foodOpen"], nlohmann::json({1, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(run.count("audio", "playEffect Click.mp3"), 1);
}

}  // namespace
