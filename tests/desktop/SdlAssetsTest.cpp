/*
 * Checks how picture files and embedded bytes become textures through TextureCache and
 * SdlImageLoader, and how the cache shares out a limited memory budget. The fixture writes one
 * good and two broken files into a temporary directory, and the tests ask a cache for them by name
 * while capturing the log. The budget tests depend on who still holds a texture: the shared
 * pointers kept in local variables decide which pictures may be let go when a later one needs
 * room. A table at the end checks the reduction arithmetic alone, without SDL.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <fstream>
#include <iterator>

#include "engine/TextureCache.h"
#include "engine/platform/PictureReduction.h"
#include "engine/platform/sdl/OffscreenCanvas.h"
#include "engine/platform/sdl/SdlImageLoader.h"
#include "engine/platform/sdl/SdlRuntime.h"
#include "tests/desktop/DesktopTestSupport.h"
#include "tests/support/LogCapture.h"

namespace {

using desktop_tests::TempDir;
using testing_support::LogCapture;

// The array also holds a terminating zero, so its user passes the length 8 explicitly.
constexpr char kPngSignature[] = "\x89PNG\r\n\x1a\n";

class SdlAssets : public ::testing::Test {
  protected:
    SdlAssets()
        : canvas_(engine::sdl::OffscreenCanvas::create({64, 64})), loader_(canvas_->renderer()) {
        // Width and height differ, so a test of the size would notice them swapped.
        desktop_tests::writePng(dir_.path() / "good.png", 3, 2,
                                std::vector<SDL_Color>(6, {10, 20, 30, 255}));
        // A PNG signature and a header chunk cut short: the size is readable, the picture is not.
        dir_.write("corrupt.png", std::string(kPngSignature, 8) +
                                      std::string("\0\0\0\rIHDR\0\0\0\x03\0\0\0\x02", 16));
        dir_.write("text.png", "not a picture at all");
    }

    // The order of these members matters: the canvas needs SDL running and the loader is built
    // from the canvas's renderer. Destruction runs the other way, so the loader goes before the
    // canvas and the canvas before SDL.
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

// Adds a parameter to the fixture, so the files written by its constructor are there for the
// bad-file cases too.
class SdlAssetsBadFile : public SdlAssets, public ::testing::WithParamInterface<BadFile> {};

TEST_P(SdlAssetsBadFile, GivesNullAndOneLogLineNamingTheFile) {
    const char* file = GetParam().file;
    engine::TextureCache cache(loader_, dir_.path().string());
    LogCapture log;
    EXPECT_EQ(cache.get(file), nullptr);
    EXPECT_EQ(cache.get(file), nullptr);  // asked again: no second line
    // An ASSERT, because the next line indexes the first entry and must not run on an empty log.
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
    // Compares pointers, not contents: the second request has to return the very texture the first
    // one did.
    EXPECT_EQ(cache.get("good.png"), texture);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(SdlAssets, DecodesEmbeddedBytesAndRejectsBrokenOnes) {
    std::ifstream in(dir_.path() / "good.png", std::ios::binary);
    // The empty braces are the end-of-stream iterator, and the outer braces keep the line from
    // being parsed as a function declaration.
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    const auto decoded = loader_.loadPngBytes(bytes, engine::kAnyPictureRoom).texture;
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->size(), (engine::Size{3, 2}));

    // Twenty bytes are the signature (8), the header chunk's length and type (4 + 4) and the width
    // (4), so the data stops before the height.
    const std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + 20);
    EXPECT_EQ(loader_.loadPngBytes(cut, engine::kAnyPictureRoom).texture, nullptr);
    EXPECT_EQ(loader_.loadPngBytes({}, engine::kAnyPictureRoom).texture, nullptr);
    const auto white = loader_.makeWhiteTexture();
    ASSERT_NE(white, nullptr);
    EXPECT_EQ(white->size(), (engine::Size{2, 2}));
}

// A pack's pictures that together would pass the budget: each one that does not fit is drawn
// smaller, then refused, one log line each; pictures nobody draws make room for new ones.
TEST_F(SdlAssets, PicturesHeldStayWithinTheBudget) {
    constexpr int kSide = 64;
    // 64 * 64 * 4 = 16384 bytes. The budget below is two and a half times that, 40960 bytes.
    constexpr std::uint64_t kPictureBytes = kSide * kSide * 4;
    for (const char* name : {"a.png", "b.png", "c.png", "d.png", "e.png", "f.png"}) {
        desktop_tests::writePng(dir_.path() / name, kSide, kSide,
                                std::vector<SDL_Color>(kSide * kSide, {200, 100, 50, 255}));
    }
    engine::TextureCache cache(loader_, dir_.path().string(), engine::kSingleDensity,
                               engine::TextureBudget(kPictureBytes * 5 / 2));
    LogCapture log;
    // Not const, because it is dropped further down. The other textures stay held to the end, so
    // that `a` is the only one that can make room.
    auto a = cache.get("a.png");
    const auto b = cache.get("b.png");
    // After a and b 8192 bytes are left, too few for 16384. Halving both sides gives 32 by 32, or
    // 4096 bytes, which leaves 4096 for d in the same way and then nothing for e.
    const auto c = cache.get("c.png");  // half a picture of room: a quarter of its pixels
    const auto d = cache.get("d.png");  // the last quarter
    const auto e = cache.get("e.png");  // none
    ASSERT_TRUE(a && b && c && d);
    EXPECT_EQ(e, nullptr);
    EXPECT_EQ(a->pixelSize(), (engine::Size{kSide, kSide}));
    EXPECT_EQ(c->pixelSize(), (engine::Size{kSide / 2, kSide / 2}));
    EXPECT_EQ(c->size(), (engine::Size{kSide, kSide})) << "a reduced picture keeps its layout";
    EXPECT_EQ(d->pixelSize(), (engine::Size{kSide / 2, kSide / 2}));
    // One line each for c, d and e, in the order they were asked for, so index 2 below belongs to
    // e.
    ASSERT_EQ(log.lines().size(), 3u);
    EXPECT_NE(log.lines()[0].find("\"c.png\" drawn 2 times smaller (32x32)"), std::string::npos)
        << log.lines()[0];
    EXPECT_NE(log.lines()[2].find("\"e.png\": " + std::string(engine::kNoRoomForPicture)),
              std::string::npos)
        << log.lines()[2];

    // Gives up the last reference outside the cache. That frees up to 16384 bytes, just enough for
    // f at full size.
    a.reset();
    const auto f = cache.get("f.png");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->pixelSize(), (engine::Size{kSide, kSide})) << "a picture nobody drew made room";
}

// A picture nobody draws now, but which the screen about to run does, is not let go to make room
// for another: it would only be decoded again, on the thread that draws.
TEST_F(SdlAssets, TheNextScreensPicturesAreNotLetGo) {
    constexpr int kSide = 64;
    constexpr std::uint64_t kPictureBytes = kSide * kSide * 4;
    for (const char* name : {"a.png", "b.png", "c.png"}) {
        desktop_tests::writePng(dir_.path() / name, kSide, kSide,
                                std::vector<SDL_Color>(kSide * kSide, {200, 100, 50, 255}));
    }
    // Runs the same requests twice, and only the call to setScreenPictures differs. Without it a
    // is let go and c comes in whole; with it a stays and c is halved.
    for (const bool nextScreenDrawsIt : {false, true}) {
        SCOPED_TRACE(nextScreenDrawsIt ? "the next screen draws it" : "nobody draws it");
        engine::TextureCache cache(loader_, dir_.path().string(), engine::kSingleDensity,
                                   engine::TextureBudget(kPictureBytes * 5 / 2));
        // A weak pointer, so the test can see whether the texture is still alive without holding
        // it; the shared pointer returned by get() is gone at the end of this statement.
        std::weak_ptr<engine::Texture> a = cache.get("a.png");
        if (nextScreenDrawsIt) {
            cache.setScreenPictures({"a.png"});
        }
        // Made anew in each round, so the line count at the end covers b and c of this round only.
        LogCapture log;
        const auto b = cache.get("b.png");
        const auto c = cache.get("c.png");
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(a.expired(), !nextScreenDrawsIt);
        // Beside a and b, half a picture of room: a quarter of its pixels.
        EXPECT_EQ(c->pixelSize().width, nextScreenDrawsIt ? kSide / 2 : kSide);
        EXPECT_EQ(log.lines().size(), nextScreenDrawsIt ? 1u : 0u);
    }
}

struct ReductionCase {
    const char* name;
    engine::Size pixels;
    // Counted in pixels, not in bytes as the cache's budget is.
    std::uint64_t roomPixels;
    // The divisor for both sides: 1 leaves the picture as it is, 0 means that it is refused.
    int reduction;
};

class PictureReduction : public ::testing::TestWithParam<ReductionCase> {};

TEST_P(PictureReduction, IsThePowerOfTwoThatFits) {
    EXPECT_EQ(engine::pictureReductionFor(GetParam().pixels, GetParam().roomPixels),
              GetParam().reduction);
}

// Room that is filled exactly is enough: 100 by 100 halved is 50 by 50, the 2500 pixels given.
// With 9999 the full 10000 miss by one, so the answer is 2. For 1024 by 1024 a reduction of 16
// still leaves 64 * 64 = 4096 pixels against a room of 3, and the answer is 0. One column more
// than 2048 by 2048 moves the result from 1 straight to 4.
INSTANTIATE_TEST_SUITE_P(
    Table, PictureReduction,
    ::testing::Values(
        ReductionCase{"FitsAsItIs", {1536, 2048}, engine::kAnyPictureRoom, 1},
        ReductionCase{"LargestPlainPicture", {2048, 2048}, engine::kAnyPictureRoom, 1},
        ReductionCase{"BeyondAnyTheGameDraws", {4096, 4096}, engine::kAnyPictureRoom, 4},
        ReductionCase{"OddSidesRoundUp", {2049, 2048}, engine::kAnyPictureRoom, 4},
        ReductionCase{"HalfTheRoom", {100, 100}, 2500, 2},
        ReductionCase{"OnePixelShort", {100, 100}, 9999, 2},
        ReductionCase{"BlurBeyondSixteen", {1024, 1024}, 3, 0},
        ReductionCase{"NoRoom", {1, 1}, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
