#include <unistd.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "desktop/AssetPackCheck.h"
#include "desktop/CommandLine.h"
#include "desktop/DescriptorOutput.h"
#include "desktop/DesktopSession.h"
#include "desktop/GameStartup.h"
#include "desktop/HeadlessSession.h"
#include "desktop/HeapArenas.h"
#include "desktop/ScreenshotSession.h"
#include "desktop/ScriptStream.h"
#include "engine/InputFile.h"
#include "engine/LineText.h"

namespace {

// Opens a script file; false, having said why, when it is not a regular file or cannot be
// read: a directory would run as an empty script and a pipe or device might never end. The null
// device is the one exception: it is the usual way to say "no steps".
bool openScript(const std::string& file, std::ifstream& opened) {
    const auto problem = engine::notARegularFile(file);
    if (problem && file != "/dev/null") {
        std::cerr << "picture-pairs: cannot read script " << engine::asOneLine(file) << ": "
                  << *problem << '\n';
        return false;
    }
    opened.open(file, std::ios::binary);
    if (!opened) {
        std::cerr << "picture-pairs: cannot read script " << engine::asOneLine(file) << '\n';
        return false;
    }
    return true;
}

// A window or screenshot run, with its script (if any) checked whole before anything opens.
int runOnTheRealBackend(const driver::Options& options, std::ostream& out,
                        std::chrono::steady_clock::time_point processStart) {
    const std::string& file = options.scriptFile;
    std::ifstream opened;
    if (!file.empty() && file != "-" && !openScript(file, opened)) {
        return 2;
    }
    std::optional<driver::ScriptStream> script;
    if (!file.empty()) {
        script.emplace(file == "-" ? std::cin : opened);
        if (!script->check()) {
            std::cerr << "picture-pairs: " << engine::asOneLine(file)
                      << ": error: " << engine::asOneLine(script->error()) << '\n';
            return 2;
        }
    }
    driver::ScriptStream* steps = script ? &*script : nullptr;
    if (!options.screenshotFile.empty()) {
        return driver::runScreenshot(options, steps, out, std::cerr);
    }
    return driver::runDesktop(options, steps, processStart, out, std::cerr);
}

// Runs the game as the command line asks, writing its output to `out`; the exit status.
int run(const std::vector<std::string>& arguments, std::ostream& out,
        std::chrono::steady_clock::time_point processStart) {
    const driver::ParsedOptions parsed = driver::parseCommandLine(arguments);
    if (parsed.help) {
        out << driver::usage();
        return 0;
    }
    if (!parsed.error.empty()) {
        std::cerr << "picture-pairs: " << engine::asOneLine(parsed.error) << '\n'
                  << driver::usage();
        return 2;
    }
    const driver::Options& options = parsed.options;
    // Every picture and sound of a wrong folder would fail one by one, into a black screen.
    const std::string assetsDir = driver::assetsDirFor(options);
    if (const auto problem = driver::notAnAssetPack(assetsDir)) {
        std::cerr << "picture-pairs: cannot use the asset pack " << engine::asOneLine(assetsDir)
                  << ": " << *problem << '\n';
        return 2;
    }
    if (!options.headless) {
        return runOnTheRealBackend(options, out, processStart);
    }
    if (options.scriptFile.empty() || options.scriptFile == "-") {
        return driver::runHeadless(options, std::cin, out, std::cerr);
    }
    std::ifstream script;
    if (!openScript(options.scriptFile, script)) {
        return 2;
    }
    return driver::runHeadless(options, script, out, std::cerr);
}

}  // namespace

int main(int argc, char** argv) {
    const auto processStart = std::chrono::steady_clock::now();
    driver::shareHeapsBetweenThreads();
    // A reader that went away is then said in one line and an exit status, as a full disk is,
    // instead of ending the game by a silent signal.
    std::signal(SIGPIPE, SIG_IGN);
    driver::DescriptorOutput output(STDOUT_FILENO);
    std::ostream out(&output);
    const int status = run(std::vector<std::string>(argv + 1, argv + argc), out, processStart);
    out.flush();
    if (!output.problem().empty()) {
        std::cerr << "picture-pairs: cannot write to standard output: " << output.problem() << '\n';
        return 1;
    }
    return status;
}
