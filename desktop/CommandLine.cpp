/*
 * Turns the argument list into Options in one pass from left to right that stops at the first
 * mistake. Options that stand alone are handled first; any other takes the next argument as its
 * value, and sizes, numbers, flags and scene names are checked before they are stored. A failure
 * comes back as text in ParsedOptions::error, beside whatever options were read before it.
 */
#include "desktop/CommandLine.h"

#include <charconv>
#include <sstream>

#include "app/GameState.h"
#include "app/Vocabulary.h"
#include "engine/PictureDensity.h"
#include "shell/SceneCatalog.h"

namespace driver {
namespace {

// Why an option has no meaning in a page, which the page shows on its cover; nullopt when it
// has one, and always outside a browser.
std::optional<std::string> notInABrowser([[maybe_unused]] const std::string& option) {
#ifdef __EMSCRIPTEN__
    // A headless run reads its script from standard input, which in a page is a dialog box
    // asking for each line.
    if (option == "--headless") {
        return "its script would come from a terminal, which a page has not got";
    }
    if (option == "--screenshot") {
        return "its picture would be a file inside the page, which nobody can open";
    }
    if (option == "--frame-size") {
        return "it sizes the picture of --headless and --screenshot; the page sizes the game to "
               "its window";
    }
    if (option == "--help" || option == "-h") {
        return "it prints to a terminal, which a page has not got";
    }
#endif
    return std::nullopt;
}

// Both numbers must use up their half of the text, so "800x", "800x600x2" and "800x600 " give
// nullopt. The area limit is inclusive: with kMaxFramePixels, 16384x1024 is exactly 16777216 and
// passes, while 16384x1025 does not.
std::optional<engine::Size> parseSize(const std::string& text, int maxSide, long maxPixels) {
    const auto x = text.find('x');
    if (x == std::string::npos) {
        return std::nullopt;
    }
    int width = 0;
    int height = 0;
    const char* begin = text.data();
    const auto w = std::from_chars(begin, begin + x, width);
    const auto h = std::from_chars(begin + x + 1, begin + text.size(), height);
    // The sides are checked before they are multiplied, so the product is at most 16384 * 16384 =
    // 268435456, which fits even a 32-bit long.
    if (w.ec != std::errc() || w.ptr != begin + x || h.ec != std::errc() ||
        h.ptr != begin + text.size() || width < kMinSide || height < kMinSide || width > maxSide ||
        height > maxSide || static_cast<long>(width) * height > maxPixels) {
        return std::nullopt;
    }
    return engine::Size{static_cast<float>(width), static_cast<float>(height)};
}

// The whole text must be the number: "7" parses, while "", " 7", "+7" and "7a" do not, nor does a
// value outside Number's range. An unsigned Number refuses a minus sign too.
template <class Number>
std::optional<Number> parseNumber(const std::string& text) {
    Number value{};
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || ptr != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// An empty part between commas is kept, so "1,,2" gives three parts and the number parse then
// refuses the middle one. A comma at the very end adds no part: "1,2," gives two.
std::vector<std::string> splitCommas(const std::string& text) {
    std::vector<std::string> parts;
    std::istringstream in(text);
    for (std::string part; std::getline(in, part, ',');) {
        parts.push_back(part);
    }
    return parts;
}

// The words of a list, each after a space: " A B C".
template <class Words>
std::string spaced(const Words& words) {
    std::string text;
    for (const std::string_view word : words) {
        text += ' ';
        text += word;
    }
    return text;
}

}  // namespace

std::string usage() {
    return "usage: picture-pairs [--window WxH] [--assets DIR] [--host-classpath DIR]\n"
           "                     [--script FILE] [--screenshot FILE [--frame-size WxH]]\n"
           "                     [--density 1|2] [--report-startup]\n"
           "       picture-pairs --headless [--frame-size WxH] [--random V1,V2,...]\n"
           "                     [--flags NAME=V,...] [--start-scene CLASS] [--assets DIR]\n"
           "                     [--host-classpath DIR] [--script FILE] [--density 1|2]\n"
           "A --window side is 16 to 8192 and no larger than the screen; a --frame-size side\n"
           "is 16 to 16384, at most 4096x4096 pixels in all.\n";
}

ParsedOptions parseCommandLine(const std::vector<std::string>& arguments) {
    ParsedOptions parsed;
    Options& o = parsed.options;
    const auto fail = [&](std::string why) {
        parsed.error = std::move(why);
        return parsed;
    };
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        // Asked before a value is looked for, so a page names the real reason even when the value
        // is missing. Values skip this test, as the loop steps over them.
        if (const auto why = notInABrowser(option)) {
            return fail(option + " does not run in a browser: " + *why);
        }
        if (option == "--headless") {
            o.headless = true;
            continue;
        }
        if (option == "--report-startup") {
            o.reportStartup = true;
            continue;
        }
        // Help does not end the pass: a mistake further on still sets the error, so a caller can
        // find both set.
        if (option == "--help" || option == "-h") {
            parsed.help = true;
            continue;
        }
        // The options that stand alone are dealt with by now, so a last argument that gets here is
        // an option lacking its value or a word that is not known. An unknown option with
        // something after it fails in the final else instead.
        if (i + 1 >= arguments.size()) {
            return fail(option.rfind("--", 0) == 0
                            ? "option " + option + " needs a value or is unknown"
                            : "unexpected argument " + option);
        }
        // The next argument is taken whatever it looks like: "--assets --headless" names a folder
        // "--headless" and leaves headless off.
        const std::string& value = arguments[++i];
        if (option == "--frame-size" || option == "--window") {
            const bool window = option == "--window";
            // For a window the area limit is the largest its sides allow, so only the side limit
            // counts; a frame can fail on either.
            const auto size =
                window ? parseSize(value, kMaxWindowSide, long{kMaxWindowSide} * kMaxWindowSide)
                       : parseSize(value, kMaxFrameSide, kMaxFramePixels);
            if (!size) {
                return fail(window ? "--window takes WIDTHxHEIGHT, each from 16 to 8192"
                                   : "--frame-size takes WIDTHxHEIGHT, each from 16 to 16384 "
                                     "and at most 16777216 pixels (4096x4096)");
            }
            (window ? o.windowSize : o.frameSize) = size;
        } else if (option == "--density") {
            if (value != "1" && value != "2") {
                return fail("--density takes 1 or 2");
            }
            o.density = value == "1" ? engine::kSingleDensity : engine::kDoubleDensity;
        } else if (option == "--random") {
            for (const std::string& part : splitCommas(value)) {
                const auto number = parseNumber<std::uint32_t>(part);
                if (!number) {
                    return fail("--random takes unsigned 32-bit numbers separated by commas");
                }
                // A repeated --random adds to the list, so "--random 1,2 --random 3" gives 1, 2,
                // 3. Options with a single value keep the last one given.
                o.randomValues.push_back(*number);
            }
        } else if (option == "--flags") {
            for (const std::string& part : splitCommas(value)) {
                const auto equals = part.find('=');
                const std::string name = part.substr(0, equals);
                // Without an equals sign, name is the whole part and may well be a known flag, so
                // npos is tested on its own. It must be ruled out before equals + 1 is used below,
                // where it would wrap to 0.
                if (equals == std::string::npos || !game::flagNamed(name)) {
                    return fail("unknown game flag in --flags: '" + part +
                                "' (flags:" + spaced(game::kFlags) + ")");
                }
                const auto number = parseNumber<std::int32_t>(part.substr(equals + 1));
                if (!number) {
                    return fail("--flags takes NAME=INTEGER, got '" + part + "'");
                }
                o.flags.emplace_back(name, *number);
            }
        } else if (option == "--start-scene") {
            if (!game::sceneFactoryNamed(value)) {
                return fail("unknown scene '" + value + "' (scenes:" + spaced(game::kScreens) +
                            ")");
            }
            o.startScene = value;
        } else if (option == "--assets") {
            o.assetsDir = value;
        } else if (option == "--script") {
            o.scriptFile = value;
        } else if (option == "--host-classpath") {
            o.hostClasspath = value;
        } else if (option == "--screenshot") {
            o.screenshotFile = value;
        } else {
            return fail("unknown option " + option);
        }
    }
    return parsed;
}

}  // namespace driver
