#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Geometry.h"

namespace driver {

// What the sizes of the command line may be. A window side beyond 8192 is beyond any screen
// made; a frame's pixels are drawn and held whole, so it is capped by area: 4096 × 4096, twice a
// 4K screen, 64 MB a copy.
inline constexpr int kMinSide = 16;
inline constexpr int kMaxWindowSide = 8192;
inline constexpr int kMaxFrameSide = 16384;
inline constexpr long kMaxFramePixels = 4096L * 4096L;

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
