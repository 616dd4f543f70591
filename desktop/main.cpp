#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "desktop/CommandLine.h"
#include "desktop/HeadlessSession.h"

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const driver::ParsedOptions parsed = driver::parseCommandLine(arguments);
    if (parsed.help) {
        std::cout << driver::usage();
        return 0;
    }
    if (!parsed.error.empty()) {
        std::cerr << "picture-pairs: " << parsed.error << '\n' << driver::usage();
        return 2;
    }
    const driver::Options& options = parsed.options;
    if (!options.headless) {
        std::cerr << "picture-pairs: the desktop window is not available in this build; use --headless\n";
        return 1;
    }
    if (options.scriptFile.empty() || options.scriptFile == "-") {
        return driver::runHeadless(options, std::cin, std::cout, std::cerr);
    }
    std::ifstream script(options.scriptFile);
    if (!script) {
        std::cerr << "picture-pairs: cannot read script " << options.scriptFile << '\n';
        return 2;
    }
    return driver::runHeadless(options, script, std::cout, std::cerr);
}
