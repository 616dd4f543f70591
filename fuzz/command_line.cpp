// The command line: arguments separated by NUL bytes. Accepted options must describe a game the
// driver can start.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "desktop/CommandLine.h"
#include "shell/SceneCatalog.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> arguments;
    std::string argument;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == '\0') {
            arguments.push_back(argument);
            argument.clear();
        } else {
            argument.push_back(static_cast<char>(data[i]));
        }
    }
    if (!argument.empty()) {
        arguments.push_back(argument);
    }
    const driver::ParsedOptions parsed = driver::parseCommandLine(arguments);
    if (!parsed.error.empty()) {
        return 0;
    }
    const driver::Options& options = parsed.options;
    for (const auto& given : {options.frameSize, options.windowSize}) {
        if (given && (given->width < 16 || given->height < 16 || given->width > 16384 ||
                      given->height > 16384)) {
            __builtin_trap();
        }
    }
    if (!game::sceneFactoryNamed(options.startScene)) {
        __builtin_trap();
    }
    return 0;
}
