/*
 * Plays short scripts in the game executable, then checks both the state it dumps and the picture
 * it saves. A Shot supplies the script and the expected state; for Level_1 a headless run first
 * tells where the cards lie, so the script can tap them. The separate game process then takes the
 * screenshot, and its last dump must name the expected scene before the picture is used. Finally
 * the picture either replaces the golden or is measured against it by compare.
 */
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/platform/sdl/SdlHandles.h"
#include "engine/platform/sdl/SdlRuntime.h"
#include "tests/desktop/DesktopTestSupport.h"
#include "tests/support/GameRun.h"

// Screenshots of the real renderer compared with the pictures in tests/desktop/golden/, which
// docs/screenshots/ shows too. UPDATE_GOLDENS=1 writes the new pictures to both instead; a
// mismatch leaves the new picture next to the golden as <name>.actual.png.
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Per channel, 0…255: how far the whole picture may drift, and how far one pixel may be off
// before it counts as different.
constexpr double kMaxMeanDifference = 1.0;
constexpr int kDifferentPixel = 32;
// A fraction, not a percentage: of the 589,824 pixels of a 576 × 1024 picture, at most 2,949 may
// differ.
constexpr double kMaxDifferentShare = 0.005;

// The scene, random values and flags must stay the same as in level1Cards, or the taps would aim
// at cards laid out differently.
const std::vector<std::string> kLevel1 = {"--start-scene", "Level_1", "--random",
                                          "0,0",           "--flags", "VEGETABLE=1"};

struct Comparison {
    bool sameSize = false;
    double meanDifference = 0;
    double differentShare = 0;
};

// Brings a picture of any format to three bytes a pixel without alpha, the layout compare indexes.
// The result is null when the file cannot be loaded.
engine::sdl::SurfaceHandle loadRgb(const fs::path& file) {
    engine::sdl::SurfaceHandle loaded(IMG_Load(file.c_str()));
    if (!loaded) {
        return nullptr;
    }
    return engine::sdl::SurfaceHandle(
        SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGB24, 0));
}

Comparison compare(const fs::path& actualFile, const fs::path& goldenFile) {
    const auto actual = loadRgb(actualFile);
    const auto golden = loadRgb(goldenFile);
    Comparison result;
    // A missing or unreadable picture ends here as a mismatch, with sameSize still false and both
    // measures at 0. The sizes must agree before the loops, which walk both pictures by the width
    // and height of the first.
    if (!actual || !golden || actual->w != golden->w || actual->h != golden->h) {
        return result;
    }
    result.sameSize = true;
    long long total = 0;
    long different = 0;
    for (int y = 0; y < actual->h; ++y) {
        // Rows are found by the pitch, since a surface may pad them beyond three bytes a pixel.
        const auto* a = static_cast<const Uint8*>(actual->pixels) + y * actual->pitch;
        const auto* g = static_cast<const Uint8*>(golden->pixels) + y * golden->pitch;
        for (int x = 0; x < actual->w; ++x) {
            // The total adds up the channels, but a pixel counts as different once, by its worst
            // channel. Differences of 40, 10 and 0 add 50 to the total and 1 to the count; a worst
            // difference of exactly 32 adds nothing to the count.
            int worst = 0;
            for (int channel = 0; channel < 3; ++channel) {
                const int d = std::abs(int(a[3 * x + channel]) - int(g[3 * x + channel]));
                total += d;
                worst = std::max(worst, d);
            }
            different += worst > kDifferentPixel ? 1 : 0;
        }
    }
    const double pixels = double(actual->w) * actual->h;
    // The two measures catch different faults. A patch of 100 × 100 pixels off by 40 in each
    // channel gives a mean of about 0.68 on a 576 × 1024 picture, within its limit, but a share of
    // about 0.017, well over its own.
    result.meanDifference = double(total) / (3 * pixels);
    result.differentShare = different / pixels;
    return result;
}

std::string quoted(const std::string& text) {
    return "'" + text + "'";
}

// Runs the game's screenshot mode; returns its exit status and its last dump.
int screenshot(const fs::path& png, const std::vector<std::string>& arguments,
               const std::string& script, const desktop_tests::TempDir& dir, json& lastDump) {
    const fs::path scriptFile = dir.write("script.txt", script);
    const fs::path output = dir.path() / "output.txt";
    std::string command = quoted(PP_GAME_EXECUTABLE) + " --screenshot " + quoted(png) +
                          " --script " + quoted(scriptFile);
    for (const std::string& argument : arguments) {
        command += " " + quoted(argument);
    }
    command += " >" + quoted(output) + " 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        // The marker is 7 characters long, so the JSON starts right after it. Each later dump
        // replaces the one before.
        if (const auto at = line.find(" dump: "); at != std::string::npos) {
            lastDump = json::parse(line.substr(at + 7));
        }
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Where the cards of Level_1 lie on the 576 × 1024 screen, from a headless run.
json level1Cards() {
    const auto run = testing_support::GameRun::play(
        "wait 0.5\ndump\n", {"--frame-size", "576x1024", "--start-scene", "Level_1", "--random",
                             "0,0", "--flags", "VEGETABLE=1"});
    return run.lastDump()["fields"]["foodSprites"];
}

std::string tapCard(const json& cards, int k) {
    std::ostringstream line;
    line << "tap " << cards[k]["x"].get<double>() << ' ' << cards[k]["y"].get<double>() << '\n';
    return line.str();
}

// The script is a plain function pointer, so the lambdas in the table cannot capture anything;
// what they need comes in as the cards.
struct Shot {
    const char* name;
    bool onLevel1;                       // started with kLevel1; the script gets its cards
    std::string (*script)(const json&);  // ends with a dump
    const char* scene;                   // expected in that dump
    int pairsFound;                      // expected in that dump; -1 on screens without cards
    const char* frameSize;               // null: the default 576 × 1024
    bool inDocs;                         // docs/screenshots/ shows it too
};

void PrintTo(const Shot& shot, std::ostream* out) {
    *out << shot.name;
}

const Shot kShots[] = {
    {"title", false, [](const json&) -> std::string { return "wait 1.2\ndump\n"; }, "HelloWorld",
     -1, nullptr, true},
    // The 2x pictures, on the design's own 3:4 shape at two pixels per design unit.
    {"title_2x", false, [](const json&) -> std::string { return "wait 1.2\ndump\n"; }, "HelloWorld",
     -1, "1536x2048", false},
    {"level_select", false,
     [](const json&) -> std::string { return "wait 1.2\ntap 288 162\nwait 1.0\ndump\n"; },
     "Level_Screen", -1, nullptr, true},
    {"level1_covered", true, [](const json&) -> std::string { return "wait 0.5\ndump\n"; },
     "Level_1", 0, nullptr, true},
    {"level1_pair_found", true,
     [](const json& cards) {
         return "wait 0.5\n" + tapCard(cards, 0) + tapCard(cards, 4) + "wait 1.0\ndump\n";
     },
     "Level_1", 1, nullptr, true},
    {"level1_complete", true,
     [](const json& cards) {
         std::string script = "wait 0.5\n";
         // In this layout card k matches card k + 4, so the loop taps 0 and 4, 1 and 5, 2 and 6,
         // then 3 and 7.
         for (int k = 0; k < 4; ++k) {
             script += tapCard(cards, k) + tapCard(cards, k + 4) + "wait 0.6\n";
         }
         return script + "wait 3\ndump\n";
     },
     "Level_1", 4, nullptr, true},
};

class GoldenScreenshot : public ::testing::TestWithParam<Shot> {
  protected:
    engine::sdl::SdlRuntime runtime_;  // for reading the pictures
    desktop_tests::TempDir dir_;
};

TEST_P(GoldenScreenshot, MatchesTheGoldenPicture) {
    const Shot& shot = GetParam();
    const fs::path actual = dir_.path() / (std::string(shot.name) + ".png");
    // The extra headless run is made just for Level_1 shots; the other scripts ignore their
    // argument.
    const std::string script = shot.script(shot.onLevel1 ? level1Cards() : json{});
    std::vector<std::string> arguments = shot.onLevel1 ? kLevel1 : std::vector<std::string>{};
    if (shot.frameSize) {
        arguments.insert(arguments.end(), {"--frame-size", shot.frameSize});
    }
    json dump;
    // A failed run or a wrong scene stops the test here, before a golden could be overwritten with
    // the wrong screen.
    ASSERT_EQ(screenshot(actual, arguments, script, dir_, dump), 0);
    ASSERT_EQ(dump.value("scene", ""), shot.scene);
    if (shot.pairsFound >= 0) {
        int found = 0;
        // An entry of 0 stands for a pair already found, so level1_pair_found expects exactly one
        // 0.
        for (const json& active : dump["fields"]["pairActive"]) {
            found += active.get<int>() == 0 ? 1 : 0;
        }
        EXPECT_EQ(found, shot.pairsFound);
    }

    const fs::path goldenDir = PP_GOLDEN_DIR;
    const fs::path golden = goldenDir / (std::string(shot.name) + ".png");
    const char* update = std::getenv("UPDATE_GOLDENS");
    // Any value other than exactly "1" still compares.
    if (update && std::string(update) == "1") {
        fs::copy_file(actual, golden, fs::copy_options::overwrite_existing);
        if (shot.inDocs) {
            fs::copy_file(actual, fs::path(PP_SCREENSHOT_DIR) / golden.filename(),
                          fs::copy_options::overwrite_existing);
        }
        return;
    }
    const Comparison c = compare(actual, golden);
    const bool matches = c.sameSize && c.meanDifference <= kMaxMeanDifference &&
                         c.differentShare <= kMaxDifferentShare;
    if (!matches) {
        // The new picture lies in a temporary folder that goes away with the fixture, so it has to
        // be copied out to be looked at.
        fs::copy_file(actual, goldenDir / (std::string(shot.name) + ".actual.png"),
                      fs::copy_options::overwrite_existing);
    }
    EXPECT_TRUE(matches) << golden << (c.sameSize ? "" : " is missing or of another size")
                         << ": mean difference " << c.meanDifference << ", "
                         << c.differentShare * 100 << " % of pixels differ; the new "
                         << "picture is " << shot.name
                         << ".actual.png next to it (UPDATE_GOLDENS=1 accepts it)";
}

// The shot's name becomes part of the test's name as well as of the file names, so it must be
// unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Screens, GoldenScreenshot, ::testing::ValuesIn(kShots),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
