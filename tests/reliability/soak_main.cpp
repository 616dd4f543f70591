// pp-soak TRIPS: that many round trips through every screen and level; prints the engine's live
// counts and the resident memory after the first and the last trip (and every hundredth).
#include <charconv>
#include <chrono>
#include <iostream>
#include <string>

#include "tests/reliability/SoakRun.h"

namespace {

void print(const reliability::SoakFigures& f) {
    std::cout << "soak: trip " << f.trip << ": " << f.nodes << " nodes, " << f.textures
              << " pictures, " << f.pendingCallbacks << " callbacks pending, " << f.listeners
              << " listeners, " << f.actions << " actions, " << f.residentKiB << " KiB resident\n";
}

}  // namespace

int main(int argc, char** argv) {
    long trips = 0;
    // argv[1] is read only when exactly one argument was given; any other count is refused by the
    // argc test below, whatever the conversion yields.
    const std::string text = argc == 2 ? argv[1] : "";
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), trips);
    // Numbers such as 0 or -3 convert cleanly and are caught by the last test, while "10k" is
    // caught by the end pointer.
    if (argc != 2 || error != std::errc() || end != text.data() + text.size() || trips < 1) {
        std::cerr << "usage: pp-soak TRIPS\n";
        return 2;
    }
    const auto started = std::chrono::steady_clock::now();
    const reliability::SoakReport report =
        reliability::runSoak(trips, [](const reliability::SoakFigures& f) {
            // Shows progress on long runs: trips 1, 100, 200 and so on.
            if (f.trip == 1 || f.trip % 100 == 0) {
                print(f);
            }
        });
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
    std::cout << "soak: " << report.trips << " trips, " << report.frames << " frames in "
              << took.count() << " s\n";
    // Both are empty when the first trip fails. A run of one trip prints the same figures three
    // times, once from the callback and twice here.
    if (report.first && report.last) {
        print(*report.first);
        print(*report.last);
    }
    if (report.failure) {
        // The figures come out before the failure, so a run that stops midway still shows its last
        // completed trip.
        std::cout << "soak: FAILED: " << *report.failure << "\n";
        return 1;
    }
    return 0;
}
