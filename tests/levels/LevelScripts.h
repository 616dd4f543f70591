#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "scenes/levels/BoardTables.h"
#include "tests/support/GameRun.h"

// Script pieces and look-ups shared by the level and level select tests.
namespace level_tests {

// `--random 0,0` draws layout 1, which puts the cards in reading order, and box colour 1.
inline constexpr int kReadingOrder = 1;

struct LevelKind {
    const char* name;
    const levels::BoardTable* board;
    int pairs;
};

inline const LevelKind kLevel1{"Level_1", &levels::kLevel1Board, 4};
inline const LevelKind kLevel2{"Level_2", &levels::kLevel2Board, 6};
inline const LevelKind kLevel3{"Level_3", &levels::kLevel3Board, 8};

// Taps the picture of `card`; x follows the screen's design ratio.
inline std::string tapCard(const LevelKind& level, int card, double ratioX = 1.0,
                           int foodValue = kReadingOrder) {
    const levels::CardPosition at = levels::cardPosition(*level.board, foodValue, card);
    return "tap " + std::to_string(at.x * ratioX) + " " + std::to_string(at.y) + "\n";
}

// Turns up the pairs in order, 0.6 s apart, so each completion has run before the next pair.
inline std::string playEveryPair(const LevelKind& level, double ratioX = 1.0) {
    std::string script;
    for (int p = 0; p < level.pairs; ++p) {
        script +=
            tapCard(level, p, ratioX) + tapCard(level, p + level.pairs, ratioX) + "wait 0.6\n";
    }
    return script;
}

// From the end of playEveryPair until the title and the next button rest in the middle.
inline constexpr char kUntilPanelRests[] = "wait 2.2\n";

inline constexpr char kTapSoundButton[] = "tap 444 62\n";
inline constexpr char kTapHomeButton[] = "tap 304 62\n";
inline constexpr char kTapNextButton[] = "tap 384 450\n";

// The last dump taken at `frame`; null when there is none.
inline nlohmann::json dumpAt(const testing_support::GameRun& run, long frame) {
    nlohmann::json found;
    for (const testing_support::OutputLine& line : run.channel("dump")) {
        if (line.frame == frame) {
            found = nlohmann::json::parse(line.text);
        }
    }
    return found;
}

// Texts of one channel written in one frame.
inline std::vector<std::string> textsAt(const testing_support::GameRun& run,
                                        std::string_view channel, long frame,
                                        std::string_view prefix = {}) {
    std::vector<std::string> found;
    for (const testing_support::OutputLine& line : run.channel(channel, prefix)) {
        if (line.frame == frame) {
            found.push_back(line.text);
        }
    }
    return found;
}

}  // namespace level_tests
