// The command line: arguments separated by NUL bytes. Accepted options must describe a game the
// driver can start.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "desktop/CommandLine.h"
#include "shell/SceneCatalog.h"

// Each NUL closes an argument, even an empty one, so the bytes a, NUL, NUL, b give "a", "" and
// "b".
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
    // Text after the last NUL is an argument too, while input that ends in a NUL adds no empty
    // one.
    if (!argument.empty()) {
        arguments.push_back(argument);
    }
    const driver::ParsedOptions parsed = driver::parseCommandLine(arguments);
    // A refusal is a normal outcome; the checks below hold for accepted options.
    if (!parsed.error.empty()) {
        return 0;
    }
    const driver::Options& options = parsed.options;
    for (const auto& given : {options.frameSize, options.windowSize}) {
        if (given &&
            (given->width < driver::kMinSide || given->height < driver::kMinSide ||
             given->width > driver::kMaxFrameSide || given->height > driver::kMaxFrameSide)) {
            __builtin_trap();
        }
    }
    // The loop above has bounded both sides by now, so the product is of sides no longer than
    // kMaxFrameSide.
    if (options.frameSize &&
        options.frameSize->width * options.frameSize->height > driver::kMaxFramePixels) {
        __builtin_trap();
    }
    if (options.windowSize && (options.windowSize->width > driver::kMaxWindowSide ||
                               options.windowSize->height > driver::kMaxWindowSide)) {
        __builtin_trap();
    }
    // The start scene's name must resolve to a factory.
    if (!game::sceneFactoryNamed(options.startScene)) {
        __builtin_trap();
    }
    return 0;
}
