#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <fstream>
#include <iterator>

#include "engine/TextureCache.h"
#include "engine/platform/sdl/OffscreenCanvas.h"
#include "engine/platform/sdl/SdlImageLoader.h"
#include "engine/platform/sdl/SdlRuntime.h"
#include "tests/desktop/DesktopTestSupport.h"
#include "tests/support/LogCapture.h"

namespace {

using desktop_tests::TempDir;
using testing_support::LogCapture;

constexpr char kPngSignature[] = "\x89PNG\r\n\x1a\n";

class SdlAssets : public ::testing::Test {
  protected:
    SdlAssets()
        : canvas_(engine::sdl::OffscreenCanvas::create({64, 64})), loader_(canvas_->renderer()) {
        desktop_tests::writePng(dir_.path() / "good.png", 3, 2,
                                std::vector<SDL_Color>(6, {10, 20, 30, 255}));
        // A PNG signature and a header chunk cut short: the size is readable, the picture is not.
        dir_.write("corrupt.png", std::string(kPngSignature, 8) +
                                      std::string("\0\0\0\rIHDR\0\0\0\x03\0\0\0\x02", 16));
        dir_.write("text.png", "not a picture at all");
    }

    engine::sdl::SdlRuntime runtime_;
    std::unique_ptr<engine::sdl::OffscreenCanvas> canvas_;
    engine::sdl::SdlImageLoader loader_;
    TempDir dir_;
};

struct BadFile {
    const char* name;
    const char* file;
};

void PrintTo(const BadFile& c, std::ostream* out) {
    *out << c.name;
}

class SdlAssetsBadFile : public SdlAssets, public ::testing::WithParamInterface<BadFile> {};

TEST_P(SdlAssetsBadFile, GivesNullAndOneLogLineNamingTheFile) {
    const char* file = GetParam().file;
    engine::TextureCache cache(loader_, dir_.path().string());
    LogCapture log;
    EXPECT_EQ(cache.get(file), nullptr);
    EXPECT_EQ(cache.get(file), nullptr);  // asked again: no second line
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find(file), std::string::npos) << log.lines()[0];
}

INSTANTIATE_TEST_SUITE_P(Files, SdlAssetsBadFile,
                         ::testing::Values(BadFile{"Missing", "missing.png"},
                                           BadFile{"Corrupt", "corrupt.png"},
                                           BadFile{"NotAPicture", "text.png"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SdlAssets, DecodesAPictureOnceAtItsPixelSize) {
    engine::TextureCache cache(loader_, dir_.path().string());
    LogCapture log;
    const auto texture = cache.get("good.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->size(), (engine::Size{3, 2}));
    EXPECT_EQ(cache.get("good.png"), texture);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(SdlAssets, DecodesEmbeddedBytesAndRejectsBrokenOnes) {
    std::ifstream in(dir_.path() / "good.png", std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    const auto decoded = loader_.loadPngBytes(bytes).texture;
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->size(), (engine::Size{3, 2}));

    const std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + 20);
    EXPECT_EQ(loader_.loadPngBytes(cut).texture, nullptr);
    EXPECT_EQ(loader_.loadPngBytes({}).texture, nullptr);
    const auto white = loader_.makeWhiteTexture();
    ASSERT_NE(white, nullptr);
    EXPECT_EQ(white->size(), (engine::Size{2, 2}));
}

}  // namespace
