#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Geometry.h"

namespace driver {

struct Options {
    bool headless = false;
    std::optional<engine::Size> frameSize;   // --frame-size WxH (headless and screenshots)
    std::optional<engine::Size> windowSize;  // --window WxH
    std::optional<int> density;              // --density 1|2: the picture pack, else the output's
    std::vector<std::uint32_t> randomValues;
    std::vector<std::pair<std::string, std::int32_t>> flags;
    std::string startScene = "HelloWorld";
    std::string assetsDir;   // empty: found next to the program
    std::string scriptFile;  // empty or "-": standard input (headless)
    std::string hostClasspath;
    std::string screenshotFile;
    bool reportStartup = false;
};

struct ParsedOptions {
    Options options;
    std::string error;  // set when the command line is wrong
    bool help = false;
};

ParsedOptions parseCommandLine(const std::vector<std::string>& arguments);
std::string usage();

}  // namespace driver
