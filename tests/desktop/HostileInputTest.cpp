// Outside input made to hurt: asset packs, scripts and files that are odd on purpose, each run
// through the real game in its window backends. Every case ends in a clear line and the right
// exit status, never in a crash, a freeze or a lie.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "tests/desktop/DesktopTestSupport.h"

namespace {

using desktop_tests::GameOutput;
using desktop_tests::TempDir;

namespace fs = std::filesystem;

// The pack's own title star effect with some of its values changed.
std::string starEffectWith(const std::vector<std::pair<std::string, std::string>>& changes) {
    std::ifstream in(fs::path(PP_ASSETS_DIR) / "star_color_bg.plist");
    std::string text{std::istreambuf_iterator<char>(in), {}};
    for (const auto& [key, value] : changes) {
        const auto at = text.find("<key>" + key + "</key>");
        const auto valueStart = text.find('>', text.find('<', at + key.size() + 11)) + 1;
        text.replace(valueStart, text.find('<', valueStart) - valueStart, value);
    }
    return text;
}

GameOutput screenshotOf(const TempDir& pack, const std::string& script) {
    TempDir run;
    const auto scriptFile = run.write("script.txt", script);
    return desktop_tests::runGame(
        {"--assets", pack.path().string(), "--script", scriptFile.string(), "--screenshot",
         (run.path() / "shot.png").string()},
        run);
}

TEST(HostileInput, HugeParticlesOverALargePictureDrawInSoftware) {
    TempDir pack;
    fs::copy_file(fs::path(PP_ASSETS_DIR) / "main_bg.png", pack.path() / "main_bg.png");
    pack.write("star_color_bg.plist",
               starEffectWith({{"startParticleSize", "1e6"}, {"textureFileName", "main_bg.png"}}));
    const GameOutput game = screenshotOf(pack, "wait 3\n");
    EXPECT_EQ(game.status, 0) << game.text;
    EXPECT_NE(game.text.find("startParticleSize = 1e+06 is out of range, using 1024"),
              std::string::npos)
        << game.text;
}

}  // namespace
