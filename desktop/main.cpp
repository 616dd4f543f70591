#include <chrono>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "desktop/CommandLine.h"
#include "desktop/DesktopSession.h"
#include "desktop/HeadlessSession.h"
#include "desktop/ScreenshotSession.h"
#include "desktop/ScriptLoader.h"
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

// The script of a window or screenshot run, read whole before anything opens; an empty
// optional when there is none, exit status 2 when it cannot be used.
std::optional<std::vector<driver::ScriptStep>> readScript(const std::string& file, int& failure) {
    if (file.empty()) {
        return std::nullopt;
    }
    std::ifstream opened;
    if (file != "-" && !openScript(file, opened)) {
        failure = 2;
        return std::nullopt;
    }
    driver::LoadedScript loaded = driver::loadScript(file == "-" ? std::cin : opened);
    if (!loaded.error.empty()) {
        std::cerr << "picture-pairs: " << engine::asOneLine(file)
                  << ": error: " << engine::asOneLine(loaded.error) << '\n';
        failure = 2;
        return std::nullopt;
    }
    return std::move(loaded.steps);
}

}  // namespace

int main(int argc, char** argv) {
    const auto processStart = std::chrono::steady_clock::now();
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const driver::ParsedOptions parsed = driver::parseCommandLine(arguments);
    if (parsed.help) {
        std::cout << driver::usage();
        return 0;
    }
    if (!parsed.error.empty()) {
        std::cerr << "picture-pairs: " << engine::asOneLine(parsed.error) << '\n'
                  << driver::usage();
        return 2;
    }
    const driver::Options& options = parsed.options;
    if (!options.headless) {
        int failure = 0;
        std::optional<std::vector<driver::ScriptStep>> script =
            readScript(options.scriptFile, failure);
        if (failure != 0) {
            return failure;
        }
        if (!options.screenshotFile.empty()) {
            return driver::runScreenshot(
                options, script.value_or(std::vector<driver::ScriptStep>{}), std::cout);
        }
        return driver::runDesktop(options, std::move(script), processStart, std::cout);
    }
    if (options.scriptFile.empty() || options.scriptFile == "-") {
        return driver::runHeadless(options, std::cin, std::cout, std::cerr);
    }
    std::ifstream script;
    if (!openScript(options.scriptFile, script)) {
        return 2;
    }
    return driver::runHeadless(options, script, std::cout, std::cerr);
}
