/*
 * Runs the game headless inside the test process and turns its printed output into records that
 * tests can query. play does the running and fills the object; the queries afterwards only read
 * the stored lines. texts, count, first and dumps are built on channel, and lastDump on dumps.
 * Nothing is cached, so each query scans the lines again.
 */
#include "tests/support/GameRun.h"

#include <sstream>

#include "app/GameState.h"
#include "desktop/HeadlessSession.h"

namespace testing_support {

GameRun GameRun::play(const std::string& script, const std::vector<std::string>& arguments) {
    game::resetGameState();
    std::vector<std::string> all{"--headless"};
    all.insert(all.end(), arguments.begin(), arguments.end());
    const driver::ParsedOptions parsed = driver::parseCommandLine(all);
    GameRun run;
    if (!parsed.error.empty()) {
        // A refused command line never starts the game: the run carries status 2, the parser's
        // message and no lines.
        run.exitStatus_ = 2;
        run.errors_ = parsed.error;
        return run;
    }
    std::istringstream in(script);
    std::ostringstream out;
    std::ostringstream err;
    run.exitStatus_ = driver::runHeadless(parsed.options, in, out, err);
    run.errors_ = err.str();
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) {
        const auto space = line.find(' ');
        // The search starts at the space and takes the first ": ", so "0 log: a: b" splits into
        // frame 0, channel "log" and text "a: b". Lines lacking either mark are skipped.
        const auto colon = line.find(": ", space);
        if (space == std::string::npos || colon == std::string::npos) {
            continue;
        }
        // A line with both marks must start with a number, as stol throws otherwise.
        run.lines_.push_back({std::stol(line.substr(0, space)),
                              line.substr(space + 1, colon - space - 1), line.substr(colon + 2)});
    }
    return run;
}

std::vector<OutputLine> GameRun::channel(std::string_view name, std::string_view prefix) const {
    std::vector<OutputLine> found;
    for (const OutputLine& line : lines_) {
        // substr shortens its length to what is there, so a text shorter than the prefix simply
        // differs, and an empty prefix matches every text.
        if (line.channel == name &&
            std::string_view(line.text).substr(0, prefix.size()) == prefix) {
            found.push_back(line);
        }
    }
    return found;
}

std::vector<std::string> GameRun::texts(std::string_view name, std::string_view prefix) const {
    std::vector<std::string> found;
    for (const OutputLine& line : channel(name, prefix)) {
        found.push_back(line.text);
    }
    return found;
}

long GameRun::count(std::string_view name, std::string_view prefix) const {
    return static_cast<long>(channel(name, prefix).size());
}

OutputLine GameRun::first(std::string_view name, std::string_view prefix) const {
    const auto found = channel(name, prefix);
    return found.empty() ? OutputLine{-1, {}, {}} : found.front();
}

std::vector<nlohmann::json> GameRun::dumps() const {
    std::vector<nlohmann::json> parsed;
    for (const OutputLine& line : channel("dump")) {
        // parse throws on malformed JSON, so a broken dump stops the test instead of being
        // dropped.
        parsed.push_back(nlohmann::json::parse(line.text));
    }
    return parsed;
}

nlohmann::json GameRun::lastDump() const {
    const auto all = dumps();
    // Without a dump the result is a JSON null.
    return all.empty() ? nlohmann::json{} : all.back();
}

}  // namespace testing_support
