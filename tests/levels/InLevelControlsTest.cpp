/*
 * Plays scripted runs of Level 1 and checks the controls around the board: the sound, home and
 * next buttons, the back key and other keys. A test joins taps and waits into a script,
 * GameRun::play runs it, and the assertions read the audio, scene, host and log channels and the
 * dumps by frame number. Taps take no frames and 0.1 s is 6 frames, so the time of an event can be
 * added up from the waits. The draw is fixed by `--random 0,0`, which is what lets a card be
 * addressed by its number.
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

std::string card(int k) {
    return tapCard(kLevel1, k);
}

// Ends at frame 6 + 4 * 36 + 132 = 282 with all four pairs found and the panel at rest, so a tap
// appended here reaches the next button.
const std::string kWholeBoard =
    "wait 0.1\n" + level_tests::playEveryPair(kLevel1) + level_tests::kUntilPanelRests;

std::vector<std::string> level1Arguments(const std::string& music) {
    return {"--start-scene", "Level_1", "--random", "0,0", "--flags", "MUSIC=" + music};
}

struct TurnState {
    const char* name;
    std::string prelude;  // ends at frame 30, 6 frames before anything of the turn falls due
};

// The waits of each entry add up to 0.5 s however they are split, because the sound button test
// looks for its events at frames 30 and 31. Cards 0 and 4 are partners on this four-pair board,
// cards 0 and 1 are not. In MatchWait the second card goes up at frame 12, so its completion falls
// due at 12 + 30 = 42.
const TurnState kTurnStates[] = {
    {"Ready", "wait 0.5\n"},
    {"OneCardUp", "wait 0.1\n" + card(0) + "wait 0.4\n"},
    {"MismatchWait", "wait 0.1\n" + card(0) + "wait 0.1\n" + card(1) + "wait 0.3\n"},
    {"MatchWait", "wait 0.1\n" + card(0) + "wait 0.1\n" + card(4) + "wait 0.3\n"},
};

class SoundButton : public ::testing::TestWithParam<std::tuple<TurnState, const char*>> {};

TEST_P(SoundButton, SwitchesTheSoundAtEveryTapWithoutDisturbingTheTurn) {
    const auto& [state, music] = GetParam();
    // Only 1 counts as on. A start value of 2 is expected to behave like 0: the first tap switches
    // the sound on and writes 1, the second writes 0.
    const bool on = std::string(music) == "1";
    // The dumps are taken before the first tap, right after it and after the second one. The
    // single frame between the taps puts their audio lines in different frames, where they can be
    // told apart.
    const GameRun run =
        GameRun::play(state.prelude + "dump\n" + level_tests::kTapSoundButton + "dump\nframes 1\n" +
                          level_tests::kTapSoundButton + "dump\n",
                      level1Arguments(music));
    const auto dumps = run.dumps();
    ASSERT_EQ(dumps.size(), 3u);
    const std::vector<std::string> pause{"pauseAllEffects", "pauseMusic"};
    const std::vector<std::string> resume{"resumeAllEffects", "resumeMusic"};
    // No prefix is given, so the frame must hold exactly these two lines in this order.
    EXPECT_EQ(textsAt(run, "audio", 30), on ? pause : resume);
    EXPECT_EQ(textsAt(run, "audio", 31), on ? resume : pause);
    EXPECT_EQ(dumps[1]["flags"]["MUSIC"], on ? 0 : 1);
    EXPECT_EQ(dumps[1]["fields"]["soundButton"]["file"], on ? "sound_off.png" : "sound_on.png");
    EXPECT_EQ(dumps[2]["flags"]["MUSIC"], on ? 1 : 0);
    EXPECT_EQ(dumps[2]["fields"]["soundButton"]["file"], on ? "sound_on.png" : "sound_off.png");
    // Compares with the state before both taps. The match can be exact because only one frame
    // passes and nothing falls due before frame 36.
    for (const char* field : {"foodOpen", "touchEnabled", "pairActive"}) {
        EXPECT_EQ(dumps[2]["fields"][field], dumps[0]["fields"][field]) << field;
    }
    EXPECT_EQ(dumps[2]["pending"], dumps[0]["pending"]);
    EXPECT_EQ(run.count("audio", "playEffect Tap_Sound.mp3"), 0)
        << "the sound button has no tap sound";
}

// Four states by three start values, with names such as MatchWait_Music2.
INSTANTIATE_TEST_SUITE_P(States, SoundButton,
                         ::testing::Combine(::testing::ValuesIn(kTurnStates),
                                            ::testing::Values("1", "0", "2")),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_Music" +
                                    std::get<1>(info.param);
                         });

TEST(InLevelControls, SoundSwitchedOffMidTurnSilencesTheRestOfTheLevel) {
    // playEveryPair begins with pair 0 again although cards 0 and 4 are already up. Those two taps
    // land on a locked board in the same frame, and the 0.6 s wait after them lets the pair
    // complete before pair 1 is tapped.
    const GameRun run =
        GameRun::play("wait 0.1\n" + card(0) + level_tests::kTapSoundButton + card(4) +
                          level_tests::playEveryPair(kLevel1) + level_tests::kUntilPanelRests +
                          level_tests::kTapNextButton + "wait 0.5\n",
                      level1Arguments("1"));
    // The one click is that of card 0, tapped before the sound went off. The scene check below
    // shows that the silent game still ran to its end.
    EXPECT_EQ(run.texts("audio", "playEffect"),
              std::vector<std::string>{"playEffect Click.mp3 loop=0 pitch=1 pan=0 gain=1"});
    EXPECT_EQ(run.channel("scene").back().text, "Level_Screen");
}

struct ExitCase {
    const char* name;
    std::string prelude;
    std::string tap;
    const char* music;
    const char* destination;
};

class ExitButton : public ::testing::TestWithParam<ExitCase> {};

TEST_P(ExitButton, TapsSoundOnlyWithSoundOnAndSwitchesEitherWay) {
    const ExitCase c = GetParam();
    const GameRun run = GameRun::play(c.prelude + c.tap + "wait 0.5\n", level1Arguments(c.music));
    // The exit tap is the last touch of the script, so the last touch line in the log gives its
    // frame whatever the length of the prelude.
    const long tap = run.channel("log", "x==>").back().frame;
    const std::vector<std::string> tapSound{"playEffect Tap_Sound.mp3 loop=0 pitch=1 pan=0 gain=1"};
    EXPECT_EQ(textsAt(run, "audio", tap, "playEffect"),
              std::string(c.music) == "1" ? tapSound : std::vector<std::string>{});
    // One line for the level itself and one for the destination. The second comes 30 frames after
    // the tap, just the 0.5 s the script still waits, so a shorter wait would end the run too
    // early.
    ASSERT_EQ(run.count("scene"), 2);
    EXPECT_EQ(run.channel("scene").back().text, c.destination);
    EXPECT_EQ(run.channel("scene").back().frame, tap + 30);
}

// The `frames 5` in HomeWhileLocked keeps the clicks of the two cards, made at frame 6, out of
// frame 11, where the tap sound must be the only effect.
INSTANTIATE_TEST_SUITE_P(
    Buttons, ExitButton,
    ::testing::Values(
        ExitCase{"HomeWithSound", "wait 0.1\n", level_tests::kTapHomeButton, "1", "HelloWorld"},
        ExitCase{"HomeSilent", "wait 0.1\n", level_tests::kTapHomeButton, "0", "HelloWorld"},
        ExitCase{"HomeWhileLocked", "wait 0.1\n" + card(0) + card(1) + "frames 5\n",
                 level_tests::kTapHomeButton, "1", "HelloWorld"},
        ExitCase{"NextWithSound", kWholeBoard, level_tests::kTapNextButton, "1", "Level_Screen"},
        ExitCase{"NextSilent", kWholeBoard, level_tests::kTapNextButton, "0", "Level_Screen"}),
    [](const auto& info) { return std::string(info.param.name); });

class BackKey : public ::testing::TestWithParam<TurnState> {};

TEST_P(BackKey, LeadsToTheLevelSelectScreenSilentlyAtAnyMoment) {
    const GameRun run =
        GameRun::play(GetParam().prelude + "key back\nwait 0.5\n", level1Arguments("1"));
    const auto scenes = run.channel("scene");
    ASSERT_EQ(scenes.size(), 2u);
    // After a completed level the channel also holds the request made by the presentation, so the
    // last line is taken and not the first.
    const long key = run.channel("host").back().frame;  // the level select screen asks for an ad
    EXPECT_EQ(scenes.back().text, "Level_Screen");
    EXPECT_EQ(scenes.back().frame, key + 30);
    EXPECT_TRUE(textsAt(run, "audio", key, "playEffect").empty());
    EXPECT_EQ(run.count("audio", "playEffect Tap_Sound.mp3"), 0);
}

INSTANTIATE_TEST_SUITE_P(Moments, BackKey,
                         ::testing::Values(kTurnStates[0], kTurnStates[1], kTurnStates[2],
                                           kTurnStates[3], TurnState{"LevelComplete", kWholeBoard}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(InLevelControls, OtherKeysDoNothing) {
    // The final wait is 36 frames and a scene change takes 30, so a key that left the level would
    // show up as a second scene line.
    const GameRun run =
        GameRun::play("wait 0.1\nkey 4\nkey 0\nkey 66\nwait 0.6\n", level1Arguments("1"));
    EXPECT_EQ(run.count("scene"), 1);
    EXPECT_EQ(run.count("host"), 0);
}

TEST(InLevelControls, BeforeThePresentationNoTouchReachesTheNextButton) {
    // The next button is parked at y = 1500, above the 1024 high view. The taps try its later
    // resting place and the top edge of the view.
    const GameRun run = GameRun::play("wait 0.1\n" + std::string(level_tests::kTapNextButton) +
                                          "tap 384 1023\ntap 384 1000\nwait 0.6\ndump\n",
                                      level1Arguments("1"));
    EXPECT_EQ(run.count("scene"), 1);
    EXPECT_EQ(run.count("audio", "playEffect"), 0);
    EXPECT_DOUBLE_EQ(run.lastDump()["fields"]["nextButton"]["y"], 1500);
}

TEST(InLevelControls, AfterThePresentationNoTouchReachesHomeSoundOrACard) {
    // By now the home and sound buttons have been moved to (2000, 2000). A tap that still got
    // through would leave a trace: a ninth click, a pending callback, a second scene, a pause or a
    // changed flag.
    const GameRun run =
        GameRun::play(kWholeBoard + level_tests::kTapHomeButton + level_tests::kTapSoundButton +
                          card(0) + card(7) + "wait 0.6\ndump\n",
                      level1Arguments("1"));
    EXPECT_EQ(run.count("audio", "playEffect Click.mp3"), 8) << "one per card of the game";
    EXPECT_TRUE(run.lastDump()["pending"].empty());
    EXPECT_EQ(run.count("scene"), 1);
    const auto end = run.lastDump();
    EXPECT_EQ(end["flags"]["MUSIC"], 1);
    EXPECT_EQ(end["fields"]["soundButton"]["file"], "sound_on.png");
    EXPECT_EQ(run.count("audio", "playEffect Tap_Sound.mp3"), 0);
    EXPECT_EQ(run.count("audio", "pause"), 0);
}

TEST(InLevelControls, OnANarrowScreenTheButtonsAreWhereTheirDesignPlacesPutThem) {
    // This frame size gives a design width of 1024 * 1080 / 1920 = 576, which is 0.75 of 768. Only
    // x scales: the sound button goes from 444 to 333 and the home button from 304 to 228, both
    // still at y = 62.
    const std::vector<std::string> narrow{"--start-scene", "Level_1",      "--random",
                                          "0,0",           "--frame-size", "1080x1920"};
    // No MUSIC flag is passed, so the expected 0 also relies on the run starting with the sound
    // on.
    const GameRun sound = GameRun::play("wait 0.1\ntap 333 62\ndump\n", narrow);
    EXPECT_EQ(sound.lastDump()["flags"]["MUSIC"], 0);
    const GameRun home = GameRun::play("wait 0.1\ntap 228 62\nwait 0.5\n", narrow);
    EXPECT_EQ(home.channel("scene").back().text, "HelloWorld");
}

}  // namespace
