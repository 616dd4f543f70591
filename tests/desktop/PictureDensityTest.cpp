/*
 * Checks that a picture density of 1 or 2 leads to the matching pack of pictures, from the choice
 * itself down to the loaded texture. One group of cases asks a texture cache for a picture in a
 * temporary folder, on either backend. Another runs the whole game and reads the pack from its
 * log, and a third builds a window session in process and looks for pictures that were decoded
 * ahead but not used. The last tests pin the threshold between the densities and compare it, with
 * the design height, to the constants in the web page.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "app/GameLayer.h"
#include "app/GameState.h"
#include "desktop/CommandLine.h"
#include "desktop/GameSession.h"
#include "engine/Engine.h"
#include "engine/PictureDensity.h"
#include "engine/TextureCache.h"
#include "engine/platform/headless/HeadlessBackends.h"
#include "engine/platform/sdl/OffscreenCanvas.h"
#include "engine/platform/sdl/PicturePrefetch.h"
#include "engine/platform/sdl/SdlBackends.h"
#include "engine/platform/sdl/SdlImageLoader.h"
#include "engine/platform/sdl/SdlRuntime.h"
#include "tests/desktop/DesktopTestSupport.h"
#include "tests/support/LogCapture.h"

// Which pack a picture is read from, and the design size it then has, on both backends: the
// headless one measures the file, the SDL one decodes it.
namespace {

using desktop_tests::TempDir;
using engine::Size;
using testing_support::LogCapture;

enum class Backend { Headless, Sdl };

// One folder layout and one requested density, with the outcome expected. density is what the
// cache is asked for and textureDensity what it ends up with; they differ where the 2x file is
// missing and the single one is used instead.
struct PackCase {
    const char* name;
    Backend backend;
    int density;
    bool singleFile;             // assets/card.png, 3 x 2
    bool doubleFile;             // assets/2x/card.png, 6 x 4
    std::optional<Size> pixels;  // of the texture; none: no picture
    float textureDensity;
    const char* logged;  // part of the one log line, or null for none
};

// GoogleTest calls this to show the parameter in its output; without it the struct would be
// printed as raw bytes.
void PrintTo(const PackCase& c, std::ostream* out) {
    *out << c.name;
}

// Writes the files the case calls for and builds the loader of its backend. The members are
// constructed before the constructor's body runs, so the SDL runtime is up and the folder exists
// by the time the pictures are written.
class PicturePacks : public ::testing::TestWithParam<PackCase> {
  protected:
    PicturePacks() {
        const PackCase& c = GetParam();
        if (c.singleFile) {
            desktop_tests::writePng(dir_.path() / "card.png", 3, 2,
                                    std::vector<SDL_Color>(6, {10, 20, 30, 255}));
        }
        // 6 x 4 pixels at density 2 come to the same 3 x 2 design size as the single file, which
        // lets the test expect one size whichever file is read.
        if (c.doubleFile) {
            std::filesystem::create_directory(dir_.path() / "2x");
            desktop_tests::writePng(dir_.path() / "2x" / "card.png", 6, 4,
                                    std::vector<SDL_Color>(24, {10, 20, 30, 255}));
        }
        // The SDL loader needs a renderer. The canvas is there to supply it, so its 16 x 16 size
        // has no bearing on the results.
        if (c.backend == Backend::Sdl) {
            canvas_ = engine::sdl::OffscreenCanvas::create({16, 16});
            loader_ = std::make_unique<engine::sdl::SdlImageLoader>(canvas_->renderer());
        } else {
            loader_ = engine::headless::makeBackends(dir_.path().string(), {}).images;
        }
    }

    // Declaration order matters: members are destroyed in reverse, so the loader goes before the
    // canvas whose renderer it was given, and the canvas before the runtime.
    engine::sdl::SdlRuntime runtime_;
    std::unique_ptr<engine::sdl::OffscreenCanvas> canvas_;
    std::unique_ptr<engine::ImageLoader> loader_;
    TempDir dir_;
};

TEST_P(PicturePacks, ReadTheDensitysPackOrFallBackToTheSingleOne) {
    const PackCase& c = GetParam();
    engine::TextureCache cache(*loader_, dir_.path().string(), c.density);
    // Capturing starts once the cache exists, so the lines counted below come from the requests
    // for the picture.
    LogCapture log;
    const auto texture = cache.get("card.png");
    EXPECT_EQ(cache.get("card.png"), texture);  // asked again: the same, and no second line
    EXPECT_EQ(cache.hasPicture("card.png"), c.pixels.has_value());
    // The count is taken after two get calls and one hasPicture, so it also shows that a fallback
    // or a failed load is reported once and not at each request.
    if (c.logged) {
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find(c.logged), std::string::npos) << log.lines()[0];
        EXPECT_NE(log.lines()[0].find("card.png"), std::string::npos) << log.lines()[0];
    } else {
        // The message is evaluated only when the expectation fails, which means there is at least
        // one line, so index 0 exists.
        EXPECT_TRUE(log.lines().empty()) << log.lines()[0];
    }
    // With no picture there is no path, size or density to check, and the null texture must not be
    // dereferenced below.
    if (!c.pixels) {
        EXPECT_EQ(texture, nullptr);
        return;
    }
    ASSERT_NE(texture, nullptr);
    // The folder follows the density the texture got, not the one requested: in the DoubleMissing
    // cases 2 is requested, textureDensity is 1, and the path must be in the plain folder.
    const auto pack = c.textureDensity == 2 ? dir_.path() / "2x" : dir_.path();
    EXPECT_EQ(cache.picturePathOf("card.png"), (pack / "card.png").string());
    EXPECT_EQ(texture->pixelSize(), *c.pixels);
    EXPECT_EQ(texture->density(), c.textureDensity);
    EXPECT_EQ(texture->size(), (Size{3, 2})) << "the design size follows no pack";
}

constexpr Size kSingle{3, 2};
constexpr Size kDouble{6, 4};

// The fallback goes one way. A 2x request can end at the single file, but SdlSingleMissing asks
// for density 1 with just the 2x file present and expects no picture. The density 0 in the cases
// without a picture is not compared, as the test returns before that.
INSTANTIATE_TEST_SUITE_P(
    Packs, PicturePacks,
    ::testing::Values(
        PackCase{"HeadlessSingleFromBoth", Backend::Headless, 1, true, true, kSingle, 1, nullptr},
        PackCase{"HeadlessDoubleFromBoth", Backend::Headless, 2, true, true, kDouble, 2, nullptr},
        PackCase{"HeadlessDoubleOnly", Backend::Headless, 2, false, true, kDouble, 2, nullptr},
        PackCase{"HeadlessDoubleMissing", Backend::Headless, 2, true, false, kSingle, 1, "no 2x"},
        PackCase{"HeadlessNeither", Backend::Headless, 2, false, false, {}, 0, "cannot load"},
        PackCase{"SdlSingleFromBoth", Backend::Sdl, 1, true, true, kSingle, 1, nullptr},
        PackCase{"SdlDoubleFromBoth", Backend::Sdl, 2, true, true, kDouble, 2, nullptr},
        PackCase{"SdlDoubleOnly", Backend::Sdl, 2, false, true, kDouble, 2, nullptr},
        PackCase{"SdlDoubleMissing", Backend::Sdl, 2, true, false, kSingle, 1, "no 2x"},
        PackCase{"SdlSingleMissing", Backend::Sdl, 1, false, true, {}, 0, "cannot load"}),
    [](const auto& info) { return std::string(info.param.name); });

// Which pack each mode of the program reads, told by the one picture of an assets folder that
// has no 2x twin: only a 2x run says so.
struct ModeCase {
    const char* name;
    // The word SHOT stands for a path that the test fills in.
    std::vector<std::string> arguments;  // besides --assets
    bool readsDoublePack;
};

void PrintTo(const ModeCase& c, std::ostream* out) {
    *out << c.name;
}

class PackOfEachMode : public ::testing::TestWithParam<ModeCase> {};

TEST_P(PackOfEachMode, FollowsTheOutputsPixelsPerDesignUnitUnlessForced) {
    const ModeCase& c = GetParam();
    TempDir dir;
    desktop_tests::writePng(dir.path() / "main_bg.png", 4, 4,
                            std::vector<SDL_Color>(16, {10, 20, 30, 255}));
    std::vector<std::string> arguments = c.arguments;
    // The cases are built before a test has its temporary folder, so the screenshot's path is put
    // in here, on a copy of the case's arguments.
    for (std::string& argument : arguments) {
        if (argument == "SHOT") {
            argument = (dir.path() / "shot.png").string();
        }
    }
    arguments.insert(arguments.end(), {"--assets", dir.path().string()});
    const desktop_tests::GameOutput run = desktop_tests::runGameWithoutDisplay(arguments, dir);
    EXPECT_EQ(run.status, 0) << run.text;
    // Comparing two booleans checks both directions: a 2x run must name the picture, and a 1x run
    // must not.
    EXPECT_EQ(run.text.find("no 2x picture \"main_bg.png\"") != std::string::npos,
              c.readsDoublePack)
        << run.text;
}

// The two cases around the threshold share the width 1152 and differ by one row: 1535 / 1024 is
// about 1.499 and stays with the single pack, while 1536 / 1024 is exactly 1.5 and takes the 2x
// one.
INSTANTIATE_TEST_SUITE_P(
    Modes, PackOfEachMode,
    ::testing::Values(
        ModeCase{"HeadlessDefault", {"--headless"}, false},
        ModeCase{"HeadlessTwoPixelsPerUnit", {"--headless", "--frame-size", "1536x2048"}, true},
        ModeCase{
            "HeadlessJustBelowOneAndAHalf", {"--headless", "--frame-size", "1152x1535"}, false},
        ModeCase{"HeadlessOneAndAHalf", {"--headless", "--frame-size", "1152x1536"}, true},
        ModeCase{"HeadlessForcedSingle",
                 {"--headless", "--frame-size", "1536x2048", "--density", "1"},
                 false},
        ModeCase{"HeadlessForcedDouble", {"--headless", "--density", "2"}, true},
        ModeCase{"ScreenshotDefault", {"--screenshot", "SHOT"}, false},
        ModeCase{"ScreenshotTwoPixelsPerUnit",
                 {"--screenshot", "SHOT", "--frame-size", "1536x2048"},
                 true},
        ModeCase{"ScreenshotForcedDouble", {"--screenshot", "SHOT", "--density", "2"}, true},
        ModeCase{"WindowOnePixelPerUnit", {"--window", "768x1024", "--script", "/dev/null"}, false},
        ModeCase{
            "WindowTwoPixelsPerUnit", {"--window", "1536x2048", "--script", "/dev/null"}, true},
        ModeCase{"WindowForcedSingle",
                 {"--window", "1536x2048", "--density", "1", "--script", "/dev/null"},
                 false}),
    [](const auto& info) { return std::string(info.param.name); });

// The window's session chooses its picture density once, from the pixels the window opened with,
// and hands it to both the pictures decoded ahead and the texture cache: the first screen takes
// every picture decoded for it. On a high-density screen a window opens with more pixels than its
// size asks for, and is drawn from the pack those pixels call for; --density still wins.
struct PrefetchCase {
    const char* name;
    std::vector<std::string> arguments;  // besides --assets
    // Kept apart from the size in --window, so that a case can open with more pixels than it asked
    // for.
    Size openedPixels;
    int density;
};

void PrintTo(const PrefetchCase& c, std::ostream* out) {
    *out << c.name;
}

class PrefetchOfEachWindow : public ::testing::TestWithParam<PrefetchCase> {};

// Follows the order of a real start: parse, choose the density, list and decode the first
// pictures, then build the session. The session is declared last and so destroyed first, while the
// canvas and the prefetch that its backends were given still exist.
TEST_P(PrefetchOfEachWindow, DecodesAheadWhatTheFirstScreenDraws) {
    const PrefetchCase& c = GetParam();
    std::vector<std::string> arguments = c.arguments;
    arguments.insert(arguments.end(), {"--assets", PP_ASSETS_DIR});
    const driver::ParsedOptions parsed = driver::parseCommandLine(arguments);
    ASSERT_EQ(parsed.error, "");
    game::resetGameState();
    engine::sdl::SdlRuntime runtime;
    const int density = driver::pictureDensityFor(parsed.options, c.openedPixels);
    const std::vector<std::string> paths = driver::firstPicturePaths(parsed.options, density);
    // An empty list would let the final check pass without having tested a single picture.
    ASSERT_FALSE(paths.empty());
    engine::sdl::PicturePrefetch prefetch(paths);
    const auto canvas = engine::sdl::OffscreenCanvas::create(c.openedPixels);
    ASSERT_NE(canvas, nullptr);
    driver::GameSession session(parsed.options, {[&](const std::string& assetsDir) {
                                                     return engine::sdl::makeBackends(
                                                         canvas->renderer(), assetsDir, &prefetch);
                                                 },
                                                 c.openedPixels,
                                                 density,
                                                 driver::HostKind::None,
                                                 {},
                                                 driver::kNoChannel});
    EXPECT_EQ(density, c.density);
    EXPECT_EQ(session.engine().textures().density(), c.density);
    // Nothing runs between the session's construction and this call, so the pictures must have
    // been taken while it was built. Had the session used another density than the list, its paths
    // would name the other pack and the decoded pictures would be left over here.
    EXPECT_EQ(prefetch.dropUntaken(), std::vector<std::string>{});
}

// HighDensityScreen asks for 1024 rows but opens with 2048, and 2048 / 1024 gives density 2.
// ForcedDouble has 960 / 1024, about 0.94, which alone would give 1, so the 2 can only come from
// the option.
INSTANTIATE_TEST_SUITE_P(
    Windows, PrefetchOfEachWindow,
    ::testing::Values(
        PrefetchCase{"OnePixelPerUnit", {"--window", "768x1024"}, {768, 1024}, 1},
        PrefetchCase{"TwoPixelsPerUnit", {"--window", "1536x2048"}, {1536, 2048}, 2},
        PrefetchCase{"HighDensityScreen", {"--window", "768x1024"}, {1536, 2048}, 2},
        PrefetchCase{"ForcedSingle", {"--window", "768x1024", "--density", "1"}, {1536, 2048}, 1},
        PrefetchCase{"ForcedDouble", {"--density", "2"}, {720, 960}, 2},
        PrefetchCase{"LevelSelectAtTwo",
                     {"--window", "1536x2048", "--start-scene", "Level_Screen"},
                     {1536, 2048},
                     2}),
    [](const auto& info) { return std::string(info.param.name); });

// The threshold itself belongs to the 2x side, and 3 pixels per unit still give 2, since there is
// no denser pack to choose.
TEST(PictureDensity, TwoPixelsPerDesignUnitFromOneAndAHalfOn) {
    EXPECT_EQ(engine::pictureDensityFor(0.75f), 1);
    EXPECT_EQ(engine::pictureDensityFor(1.0f), 1);
    EXPECT_EQ(engine::pictureDensityFor(1.49f), 1);
    EXPECT_EQ(engine::pictureDensityFor(1.5f), 2);
    EXPECT_EQ(engine::pictureDensityFor(2.0f), 2);
    EXPECT_EQ(engine::pictureDensityFor(3.0f), 2);
}

// The browser's page downloads one pack before the game runs, so it chooses it itself: by the
// game's threshold and design height, or it would fetch the pack the game then does not read.
TEST(PictureDensity, ThePageChoosesItsPackByTheGamesRule) {
    std::ifstream file(PP_WEB_PAGE);
    ASSERT_TRUE(file) << PP_WEB_PAGE;
    const std::string page{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    std::smatch threshold;
    // The constants are found by their text, so the page must keep this spelling, spaces and
    // semicolon included. The match refers to characters inside page, which therefore has to be a
    // named string that outlives it.
    ASSERT_TRUE(std::regex_search(page, threshold,
                                  std::regex(R"(const kTwoXFromPixelsPerUnit = ([0-9.]+);)")));
    EXPECT_EQ(std::stof(threshold[1]), engine::kDoubleDensityFromPixelsPerUnit);
    std::smatch height;
    // Only digits are accepted, so a height written with a decimal point would not be found and
    // the test would stop here.
    ASSERT_TRUE(std::regex_search(page, height, std::regex(R"(const kDesignHeight = (\d+);)")));
    EXPECT_EQ(std::stof(height[1]), game::GameLayer::kDesignHeight);
}

}  // namespace
