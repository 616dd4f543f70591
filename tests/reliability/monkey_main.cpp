// pp-monkey EVENTS SEED REPLAY_PREFIX [DRIVER_OPTION...]: one monkey storm. Writes
// REPLAY_PREFIX.script and REPLAY_PREFIX.random as it goes; exits 1 when a rule broke (or the
// game crashed) and prints the seed, the event index and how to replay it.
#include <charconv>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <string>

#include "tests/reliability/MonkeyRun.h"

namespace {

// Accepts text only when the whole of it is a number that fits the type: "12x" converts but stops
// at the x, so end falls short and it is refused. from_chars also refuses leading blanks and a
// plus sign.
template <class Number>
bool parse(const char* text, Number& value) {
    const std::string s(text);
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    return error == std::errc() && end == s.data() + s.size();
}

}  // namespace

int main(int argc, char** argv) {
    reliability::MonkeyOptions options;
    // The count is tested first, so argv[1] and argv[2] are read only when they exist. The sign
    // check matters because a negative event count parses without error.
    if (argc < 4 || !parse(argv[1], options.events) || options.events < 0 ||
        !parse(argv[2], options.seed)) {
        std::cerr << "usage: pp-monkey EVENTS SEED REPLAY_PREFIX [DRIVER_OPTION...]\n";
        return 2;
    }
    const std::string prefix = argv[3];
    // With exactly three arguments both ends are argv + 4, and the list stays empty.
    options.driverArguments.assign(argv + 4, argv + argc);
    // Opening empties files left by an earlier run with the same prefix. Both are opened before
    // the storm starts, so an unwritable place costs no playing time.
    std::ofstream script(prefix + ".script");
    std::ofstream random(prefix + ".random");
    if (!script || !random) {
        std::cerr << "pp-monkey: cannot write " << prefix << ".script and .random\n";
        return 2;
    }
    script << "# monkey storm, seed " << options.seed << "\n";
    // The options only borrow the streams, which must therefore outlive runMonkey; as locals of
    // main they do.
    options.script = &script;
    options.randomValues = &random;

    const auto started = std::chrono::steady_clock::now();
    const reliability::MonkeyReport report = reliability::runMonkey(options);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
    const reliability::GameTally& t = report.tally;
    std::cout << "monkey: seed " << options.seed << ": " << report.events << " events, "
              << report.frames << " frames in " << took.count() << " s; " << t.levelsEntered
              << " levels entered, " << t.pairsCompleted << " pairs and " << t.levelsCompleted
              << " levels completed, " << t.titleReturns << " returns to the title ("
              << t.titleNodes << " nodes, " << t.titleTextures << " pictures cached there), "
              << t.screensSeen.size() << " kinds of screen\n";
    // The summary above is printed either way. A broken rule adds this line and status 1, which a
    // calling script can tell from the 2 used for bad arguments or unwritable files.
    if (report.failure) {
        std::cout << "monkey: FAILED with seed " << options.seed << " at event "
                  << report.failure->eventIndex << " (" << report.failure->step
                  << "): " << report.failure->broken << "\n";
        return 1;
    }
    return 0;
}
