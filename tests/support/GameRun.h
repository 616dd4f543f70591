#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

#include "desktop/CommandLine.h"

namespace testing_support {

// One output line of the driver: "<frame> <channel>: <text>".
struct OutputLine {
    long frame;
    std::string channel;
    std::string text;
};

// A whole headless run of the game: its output lines, split and with the dumps parsed.
class GameRun {
  public:
    // Runs `script` with the driver's command-line `arguments` (without --headless); the game
    // state flags are reset to a new process's values first.
    static GameRun play(const std::string& script, const std::vector<std::string>& arguments = {});

    int exitStatus() const { return exitStatus_; }
    const std::string& errors() const { return errors_; }
    const std::vector<OutputLine>& lines() const { return lines_; }

    // Lines of one channel, optionally only those whose text starts with `prefix`.
    std::vector<OutputLine> channel(std::string_view name, std::string_view prefix = {}) const;
    // Texts of one channel, in order.
    std::vector<std::string> texts(std::string_view name, std::string_view prefix = {}) const;
    long count(std::string_view name, std::string_view prefix = {}) const;
    // The first line of a channel whose text starts with `prefix`; frame -1 when there is none.
    OutputLine first(std::string_view name, std::string_view prefix = {}) const;
    // Every dump, in order.
    std::vector<nlohmann::json> dumps() const;
    nlohmann::json lastDump() const;

  private:
    int exitStatus_ = 0;
    std::string errors_;
    std::vector<OutputLine> lines_;
};

}  // namespace testing_support
