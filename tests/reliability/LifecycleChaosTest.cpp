/*
 * Sends the game to the background at each frame of five delicate moments, with the sound on and
 * off, and checks that it still gets where it was going. For each offset into a moment a fresh
 * player starts the moment, runs that many frames, makes one kind of trip and then runs on until
 * the moment's outcome shows. The audio lines are gathered on the way, and the last music and
 * effects calls must agree with the sound switch. At the end the player must still find its way to
 * the title.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameState.h"
#include "engine/Director.h"
#include "tests/reliability/GamePlayer.h"

namespace {

using reliability::GamePlayer;

// The moments when a trip to the background hurts most: a scene fade, the 0.5 s waits of a
// turn, the carousel slide that holds the level select screen's input, the level-complete slide.
enum class Moment { SceneFade, MismatchWait, MatchWait, CarouselSlide, LevelCompleteSlide };

// How the platform comes and goes: once, twice in a row, or with a stray foreground first.
enum class Trip { Once, Twice, StrayForegroundFirst };

// The kind of trip is no part of a case: the test derives it from the frame offset.
struct Chaos {
    Moment moment;
    bool soundOn;
};

std::string nameOf(const testing::TestParamInfo<Chaos>& info) {
    // Indexed by the enum's value, so the names must stay in the order of Moment. They must also
    // be unique and plain, as googletest builds test names from them: MatchWait without sound
    // gives "MatchWaitSoundOff".
    static const char* const kMoments[] = {"SceneFade", "MismatchWait", "MatchWait",
                                           "CarouselSlide", "LevelCompleteSlide"};
    return std::string(kMoments[static_cast<int>(info.param.moment)]) +
           (info.param.soundOn ? "SoundOn" : "SoundOff");
}

// Frames each moment lasts once begun.
long windowOf(Moment moment) {
    return moment == Moment::LevelCompleteSlide ? 42 : 30;
}

// Walks into level 1 and starts the moment.
bool begin(GamePlayer& player, Moment moment, bool soundOn) {
    if (!player.playFromTitle() || !player.openLevel(0, 0)) {
        return false;
    }
    if (!soundOn && !player.toggleSound()) {
        return false;
    }
    const auto level = player.level();
    switch (moment) {
        case Moment::SceneFade:
            return player.key(driver::kBackKeyCode);
        case Moment::CarouselSlide:
            // The order matters: the back key leaves the level, and carouselNext may be read only
            // once the level select screen is up.
            return player.key(driver::kBackKeyCode) && player.waitForScreen("Level_Screen") &&
                   player.tap(player.levelSelect()->carouselNext);
        case Moment::MismatchWait:
            // Cards k and k + pairs belong together, so cards 0 and 1 never match, while card 0
            // and card `pairs` do.
            return player.tap(level->foodSprites[0]) && player.tap(level->foodSprites[1]);
        case Moment::MatchWait:
            return player.tap(level->foodSprites[0]) &&
                   player.tap(level->foodSprites[level->pairs]);
        case Moment::LevelCompleteSlide:
            for (int p = 0; p < level->pairs; ++p) {
                // The 31 frames outlast the 30-frame wait after a match, so that each pair is done
                // before the next card is tapped.
                if (!player.tap(level->foodSprites[p]) ||
                    !player.tap(level->foodSprites[p + level->pairs]) || !player.frames(31)) {
                    return false;
                }
            }
            // The moment begins when the panel first shows. It gets up to 120 frames for that, and
            // a panel that stays hidden makes the set-up fail.
            for (int i = 0; i < 120 && !level->popupPanel->isVisible(); ++i) {
                player.frames(1);
            }
            return level->popupPanel->isVisible();
    }
    return false;
}

// Whether what the moment was leading to has happened.
bool arrived(GamePlayer& player, Moment moment) {
    // Looked up afresh on each call, because the screen may have changed since; it is empty
    // outside a level, hence the `level &&` below.
    const auto level = player.level();
    switch (moment) {
        case Moment::SceneFade:
            return player.levelSelect() && !player.game().engine().director().isInTransition();
        case Moment::CarouselSlide:
            // A new category index is not enough: the slide is over only when its T_R callback is
            // gone and the screen's listeners get input again.
            return player.levelSelect() && player.levelSelect()->categoryIndex == 1 &&
                   !player.levelSelect()->isScheduled("T_R") &&
                   !player.game().engine().events().hasPausedListeners(player.levelSelect());
        case Moment::MismatchWait:
            return level && level->touchEnabled[0] && !level->layer->isScheduled("ScaleIN");
        case Moment::MatchWait:
            return level && level->pairActive[0] == 0 && level->touchEnabled[0];
        case Moment::LevelCompleteSlide:
            return level && level->nextButton->runningActionCount() == 0;
    }
    return false;
}

// Twice means two backgrounds in a row, 20 and then 5 frames long, with no foreground between
// them, so a single foreground has to undo both. The stray foreground comes while the game was
// never away. The first step that fails ends the trip.
bool trip(GamePlayer& player, Trip how) {
    if (how == Trip::StrayForegroundFirst && !player.lifecycle(false)) {
        return false;
    }
    if (!player.lifecycle(true) || !player.frames(20)) {
        return false;
    }
    if (how == Trip::Twice && !(player.lifecycle(true) && player.frames(5))) {
        return false;
    }
    return player.lifecycle(false);
}

// The last call among `calls` in the audio lines, or "" when none was made.
std::string lastOf(const std::vector<std::string>& audio,
                   std::initializer_list<const char*> calls) {
    // Searches from the newest line back. A call must stand at the very start of a line, whatever
    // follows it, and the bare call name is returned, so callers can compare it with a plain
    // string.
    for (auto line = audio.rbegin(); line != audio.rend(); ++line) {
        for (const char* call : calls) {
            if (line->rfind(call, 0) == 0) {
                return call;
            }
        }
    }
    return "";
}

class LifecycleChaos : public testing::TestWithParam<Chaos> {};

TEST_P(LifecycleChaos, EveryFrameOfTheMomentSurvivesTheBackgroundAndSoundFollowsMusic) {
    const Chaos chaos = GetParam();
    for (long offset = 0; offset < windowOf(chaos.moment); ++offset) {
        // Neighbouring offsets take different trips: 0 goes once, 1 twice, 2 has the stray
        // foreground, 3 goes once again. A window of 30 frames thus tries each kind 10 times, one
        // of 42 frames 14 times.
        const Trip how = static_cast<Trip>(offset % 3);
        SCOPED_TRACE("background " + std::to_string(offset) + " frames into the moment, trip " +
                     std::to_string(offset % 3));
        // Declared before the player, whose callback writes to it, so that it is destroyed after
        // the player.
        std::vector<std::string> audio;
        GamePlayer player({"--random", "0,0"},
                          [&](std::string_view channel, std::string_view text) {
                              if (channel == "audio") {
                                  audio.emplace_back(text);
                              }
                          });
        ASSERT_TRUE(begin(player, chaos.moment, chaos.soundOn)) << *player.failure();
        ASSERT_TRUE(player.frames(offset) && trip(player, how)) << *player.failure();
        const long framesBefore = player.game().frameCount();
        // At most 120 frames are allowed, so a game that is stuck after its return fails the check
        // below instead of looping forever.
        for (int i = 0; i < 120 && !arrived(player, chaos.moment); ++i) {
            ASSERT_TRUE(player.frames(1)) << *player.failure();
        }
        EXPECT_TRUE(arrived(player, chaos.moment)) << "the game did not get on after foreground";
        EXPECT_GT(player.game().frameCount(), framesBefore);
        EXPECT_TRUE(player.game().engine().director().isAnimating());
        EXPECT_EQ(MUSIC, chaos.soundOn ? 1 : 0);
        const std::string music = lastOf(audio, {"playMusic", "pauseMusic", "resumeMusic"});
        const std::string effects = lastOf(audio, {"pauseAllEffects", "resumeAllEffects"});
        // With the sound on, the last music call must be one that leaves music playing. With it
        // off, the last calls must be pauses: coming to the foreground must not turn the sound
        // back on.
        if (chaos.soundOn) {
            EXPECT_TRUE(music == "resumeMusic" || music == "playMusic") << music;
            EXPECT_EQ(effects, "resumeAllEffects");
        } else {
            EXPECT_EQ(music, "pauseMusic");
            EXPECT_EQ(effects, "pauseAllEffects");
        }
        // The game is still whole: it plays on to the title.
        if (player.level()) {
            ASSERT_TRUE(player.key(driver::kBackKeyCode)) << *player.failure();
        }
        EXPECT_TRUE(player.goHome()) << *player.failure();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Moments, LifecycleChaos,
    testing::Values(Chaos{Moment::SceneFade, true}, Chaos{Moment::SceneFade, false},
                    Chaos{Moment::MismatchWait, true}, Chaos{Moment::MismatchWait, false},
                    Chaos{Moment::MatchWait, true}, Chaos{Moment::MatchWait, false},
                    Chaos{Moment::CarouselSlide, true}, Chaos{Moment::CarouselSlide, false},
                    Chaos{Moment::LevelCompleteSlide, true},
                    Chaos{Moment::LevelCompleteSlide, false}),
    nameOf);

}  // namespace
