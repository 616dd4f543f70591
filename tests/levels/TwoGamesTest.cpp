#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameState.h"
#include "desktop/CommandLine.h"
#include "desktop/GameSession.h"
#include "desktop/HeadlessSession.h"
#include "desktop/Script.h"
#include "desktop/ScriptPlayer.h"
#include "tests/levels/LevelScripts.h"
#include "tests/support/GameRun.h"

// Two games in one process, each on its own engine, their frames interleaved: each plays
// exactly as it does alone, every output line the same. Both make the same choices at the same
// frames (only their random values, and so their boards, differ), so the game's process-wide
// flags agree for both.
namespace {

using level_tests::kLevel1;
using level_tests::tapCard;

// `--random` values and the first of them as the board layout it draws.
struct Board {
    const char* random;
    int layout;
};
constexpr Board kReadingOrderBoard{"0,0", 1};
constexpr Board kOtherBoard{"3,1", 4};

// One frame a step, so that two games can take turns frame by frame.
std::string frames(int count) {
    std::string script;
    for (int i = 0; i < count; ++i) {
        script += "frames 1\n";
    }
    return script;
}

// The whole of Level_1: every pair turned up, each completion run, the panel at rest; a dump
// after each pair and at the end.
std::string wholeLevel1(const Board& board) {
    std::string script = frames(6);
    for (int p = 0; p < kLevel1.pairs; ++p) {
        script += tapCard(kLevel1, p, 1.0, board.layout) +
                  tapCard(kLevel1, p + kLevel1.pairs, 1.0, board.layout) + frames(36) + "dump\n";
    }
    return script + frames(132) + "dump\n";
}

std::vector<std::string> arguments(const Board& board) {
    return {"--start-scene", "Level_1", "--random", board.random};
}

std::string asText(const testing_support::OutputLine& line) {
    return std::to_string(line.frame) + " " + line.channel + ": " + line.text;
}

std::vector<std::string> alone(const Board& board) {
    const testing_support::GameRun run =
        testing_support::GameRun::play(wholeLevel1(board), arguments(board));
    std::vector<std::string> lines;
    for (const testing_support::OutputLine& line : run.lines()) {
        lines.push_back(asText(line));
    }
    return lines;
}

// One headless game of the driver, its output lines collected, its script played a step at a
// time.
class Game {
  public:
    explicit Game(const Board& board)
        : player_([this](std::string_view channel, std::string_view text) {
              lines_.push_back(std::to_string(player_.frameCount()) + " " + std::string(channel) +
                               ": " + std::string(text));
          }) {
        std::vector<std::string> all{"--headless"};
        const auto more = arguments(board);
        all.insert(all.end(), more.begin(), more.end());
        const driver::ParsedOptions parsed = driver::parseCommandLine(all);
        const driver::OutputSink output = [this](std::string_view channel, std::string_view text) {
            player_.emit(channel, text);
        };
        session_ = std::make_unique<driver::GameSession>(
            parsed.options, driver::headlessSessionSetup(parsed.options, output));
        std::istringstream script(wholeLevel1(board));
        for (std::string line; std::getline(script, line);) {
            if (driver::ParsedLine parsed = driver::parseScriptLine(line); parsed.step) {
                steps_.push_back(*parsed.step);
            }
        }
    }

    bool done() const { return next_ == steps_.size(); }
    // This game's steps up to and including its next frame.
    void takeTurn() {
        session_->makeCurrent();
        const long frame = player_.frameCount();
        while (!done() && player_.frameCount() == frame) {
            player_.run(session_->engine(), steps_[next_++]);
        }
    }
    std::vector<std::string> finish() {
        session_->makeCurrent();
        session_.reset();
        return lines_;
    }

  private:
    std::vector<std::string> lines_;
    driver::ScriptPlayer player_;
    std::unique_ptr<driver::GameSession> session_;
    std::vector<driver::ScriptStep> steps_;
    std::size_t next_ = 0;
};

TEST(TwoGames, EachPlaysAWholeLevelAsItDoesAlone) {
    // The host is the process's, like the flags: that there is none is said once a process, so a
    // run says it before the runs compared.
    alone(kReadingOrderBoard);
    const std::vector<std::string> first = alone(kReadingOrderBoard);
    const std::vector<std::string> second = alone(kOtherBoard);
    ASSERT_NE(first, second) << "the boards differ";

    game::resetGameState();
    Game a(kReadingOrderBoard);
    Game b(kOtherBoard);
    while (!a.done() || !b.done()) {
        a.takeTurn();
        b.takeTurn();
    }
    const std::vector<std::string> secondBesideFirst = b.finish();
    const std::vector<std::string> firstBesideSecond = a.finish();
    EXPECT_EQ(firstBesideSecond, first);
    EXPECT_EQ(secondBesideFirst, second);
}

}  // namespace
