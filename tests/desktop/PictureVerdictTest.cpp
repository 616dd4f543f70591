// One verdict on a picture: the headless backend checks a PNG and the window's backend decodes
// it, and both must load and refuse the same pictures. Every picture of the pack goes through
// both, whole and damaged in the ways a broken pack is.
#include <gtest/gtest.h>

#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/TextureCache.h"
#include "engine/platform/PictureReduction.h"
#include "engine/platform/PngCheck.h"
#include "engine/platform/headless/HeadlessBackends.h"
#include "engine/platform/sdl/OffscreenCanvas.h"
#include "engine/platform/sdl/PicturePrefetch.h"
#include "engine/platform/sdl/SdlImageLoader.h"
#include "engine/platform/sdl/SdlRuntime.h"
#include "tests/desktop/DesktopTestSupport.h"
#include "tests/support/LogCapture.h"

namespace {

namespace fs = std::filesystem;

// Room for a picture of a few pixels only: every larger one is reduced, the rest refused.
constexpr std::uint64_t kSmallRoomPixels = 8 * 8;
using Bytes = std::vector<std::uint8_t>;

Bytes readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Where the first chunk of `type` starts, or the file's size.
std::size_t chunkAt(const Bytes& png, const char* type) {
    for (std::size_t at = 8; at + 8 <= png.size();) {
        const std::uint32_t length =
            (std::uint32_t{png[at]} << 24) | (png[at + 1] << 16) | (png[at + 2] << 8) | png[at + 3];
        if (std::equal(type, type + 4, png.begin() + static_cast<long>(at) + 4)) {
            return at;
        }
        at += 12 + length;
    }
    return png.size();
}

struct Damage {
    const char* name;
    std::function<Bytes(Bytes)> apply;
};

const std::vector<Damage> kDamages = {
    {"whole", [](Bytes png) { return png; }},
    {"cut to half", [](Bytes png) { return Bytes(png.begin(), png.begin() + png.size() / 2); }},
    {"cut after 33 bytes", [](Bytes png) { return Bytes(png.begin(), png.begin() + 33); }},
    {"without its end chunk",
     [](Bytes png) { return Bytes(png.begin(), png.begin() + chunkAt(png, "IEND")); }},
    {"with a wrong header CRC",
     [](Bytes png) {
         png[29] ^= 0x01;
         return png;
     }},
    {"with one image data byte changed",
     [](Bytes png) {
         png[chunkAt(png, "IDAT") + 8 + 5] ^= 0x20;
         return png;
     }},
};

class PictureVerdict : public ::testing::Test {
  protected:
    PictureVerdict()
        : canvas_(engine::sdl::OffscreenCanvas::create({64, 64})), window_(canvas_->renderer()) {}

    engine::sdl::SdlRuntime runtime_;
    std::unique_ptr<engine::sdl::OffscreenCanvas> canvas_;
    engine::sdl::SdlImageLoader window_;
    engine::Backends headless_ = engine::headless::makeBackends("", {});
    desktop_tests::TempDir dir_;
};

TEST_F(PictureVerdict, EveryPictureOfABrokenPackIsLoadedOrRefusedAlikeInBothBackends) {
    long loaded = 0;
    long refused = 0;
    for (const auto& entry : fs::directory_iterator(PP_ASSETS_DIR)) {
        if (entry.path().extension() != ".png") {
            continue;
        }
        const Bytes whole = readFile(entry.path());
        for (const Damage& damage : kDamages) {
            SCOPED_TRACE(entry.path().filename().string() + " " + damage.name);
            const Bytes bytes = damage.apply(whole);
            const fs::path file = dir_.write(
                "picture.png",
                std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
            for (const std::uint64_t room : {engine::kAnyPictureRoom, kSmallRoomPixels}) {
                SCOPED_TRACE(room);
                const engine::LoadedPicture inWindow = window_.loadFile(file.string(), room);
                const engine::LoadedPicture measured =
                    headless_.images->loadFile(file.string(), room);
                ASSERT_EQ(inWindow.texture != nullptr, measured.texture != nullptr)
                    << "window: " << inWindow.problem << "; headless: " << measured.problem;
                if (measured.texture) {
                    EXPECT_EQ(measured.texture->pixelSize(), inWindow.texture->pixelSize());
                    EXPECT_EQ(measured.reduction, inWindow.reduction);
                    ++loaded;
                } else {
                    EXPECT_FALSE(measured.problem.empty());
                    // In the same words, though the window checks a picture it reduces in the
                    // pass that decodes it.
                    EXPECT_EQ(inWindow.problem, measured.problem);
                    ++refused;
                }
                const engine::LoadedPicture bytesInWindow = window_.loadPngBytes(bytes, room);
                EXPECT_EQ(bytesInWindow.texture != nullptr, measured.texture != nullptr);
                EXPECT_EQ(bytesInWindow.problem, inWindow.problem);
            }
            if (const engine::PngVerdict verdict = engine::checkPng(bytes); verdict.size) {
                EXPECT_EQ(engine::statedPngSize(bytes), verdict.size) << "told by its first bytes";
            }
        }
    }
    EXPECT_GT(loaded, 0);
    EXPECT_GT(refused, 0);
    std::cout << "pictures: " << loaded << " loaded and " << refused
              << " refused alike in both backends\n";
}

struct AheadCase {
    const char* name;
    int width;
    int height;
    bool decodedAhead;  // larger than any picture the game draws
};

void PrintTo(const AheadCase& c, std::ostream* out) {
    *out << c.name;
}

class DecodedAhead : public PictureVerdict, public ::testing::WithParamInterface<AheadCase> {};

// A picture decoded ahead on another thread, and reduced there, loads as the window loads it
// itself, with room for it as it is and with room for a sixty-fourth of its pixels (reduced
// further then).
TEST_P(DecodedAhead, LoadsAsTheWindowLoadsItItself) {
    const AheadCase& c = GetParam();
    const fs::path file = dir_.path() / "picture.png";
    desktop_tests::writePng(
        file, c.width, c.height,
        std::vector<SDL_Color>(static_cast<std::size_t>(c.width) * c.height, {40, 90, 160, 255}));
    const auto pixels = static_cast<std::uint64_t>(c.width) * static_cast<std::uint64_t>(c.height);
    for (const std::uint64_t room : {engine::kAnyPictureRoom, pixels / 64}) {
        SCOPED_TRACE(room);
        engine::sdl::PicturePrefetch prefetch({});
        engine::sdl::SdlImageLoader ahead(canvas_->renderer(), &prefetch);
        EXPECT_EQ(ahead.isArriving(file.string(), engine::kAnyPictureRoom), c.decodedAhead);
        const engine::LoadedPicture itself = window_.loadFile(file.string(), room);
        const engine::LoadedPicture taken = ahead.loadFile(file.string(), room);
        ASSERT_TRUE(itself.texture && taken.texture) << itself.problem << taken.problem;
        EXPECT_EQ(taken.texture->pixelSize(), itself.texture->pixelSize());
        EXPECT_EQ(taken.reduction, itself.reduction);
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, DecodedAhead,
                         ::testing::Values(AheadCase{"LargestPlainPicture", 2048, 2048, false},
                                           AheadCase{"WiderThanAnyDrawn", 4096, 1025, true},
                                           AheadCase{"OddSides", 2049, 2049, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// A picture decoded ahead counts against the budget from when it is asked about until it is
// taken, or until another screen is chosen; one with no room left at any size is refused then,
// and not decoded once its screen asks for it.
TEST_F(PictureVerdict, APictureDecodedAheadCountsAgainstTheBudgetUntilTaken) {
    constexpr int kBigSide = 2049;   // larger than any the game draws: made 4 times smaller
    constexpr int kHeldSide = 513;   // as it is held
    constexpr int kPlainSide = 512;  // about as large
    desktop_tests::writePng(
        dir_.path() / "big.png", kBigSide, kBigSide,
        std::vector<SDL_Color>(std::size_t{kBigSide} * kBigSide, {40, 90, 160, 255}));
    desktop_tests::writePng(
        dir_.path() / "plain.png", kPlainSide, kPlainSide,
        std::vector<SDL_Color>(std::size_t{kPlainSide} * kPlainSide, {200, 100, 50, 255}));
    constexpr std::uint64_t kHeldBytes = std::uint64_t{kHeldSide} * kHeldSide * 4;
    const auto cacheWithRoomFor = [&](engine::sdl::SdlImageLoader& loader, double pictures) {
        return engine::TextureCache(loader, dir_.path().string(), engine::kSingleDensity,
                                    engine::TextureBudget(static_cast<std::uint64_t>(
                                        pictures * static_cast<double>(kHeldBytes))));
    };
    {
        SCOPED_TRACE("taken by its screen");
        const testing_support::LogCapture quiet;
        engine::sdl::PicturePrefetch prefetch({});
        engine::sdl::SdlImageLoader loader(canvas_->renderer(), &prefetch);
        engine::TextureCache cache = cacheWithRoomFor(loader, 1.6);
        cache.setScreenPictures({"big.png", "plain.png"});
        EXPECT_TRUE(cache.isArriving("big.png"));
        const auto plain = cache.get("plain.png");  // beside it: room for half of it
        ASSERT_NE(plain, nullptr);
        EXPECT_EQ(plain->pixelSize().width, kPlainSide / 2);
        const auto big = cache.get("big.png");
        ASSERT_NE(big, nullptr);
        EXPECT_EQ(big->pixelSize().width, kHeldSide);
    }
    {
        SCOPED_TRACE("another screen chosen");
        const testing_support::LogCapture quiet;
        engine::sdl::PicturePrefetch prefetch({});
        engine::sdl::SdlImageLoader loader(canvas_->renderer(), &prefetch);
        engine::TextureCache cache = cacheWithRoomFor(loader, 1.6);
        EXPECT_TRUE(cache.isArriving("big.png"));
        cache.setScreenPictures({"plain.png"});
        const auto plain = cache.get("plain.png");
        ASSERT_NE(plain, nullptr);
        EXPECT_EQ(plain->pixelSize().width, kPlainSide);
    }
    {
        SCOPED_TRACE("no room at any size");
        engine::sdl::PicturePrefetch prefetch({});
        engine::sdl::SdlImageLoader loader(canvas_->renderer(), &prefetch);
        engine::TextureCache cache = cacheWithRoomFor(loader, 1.01);
        cache.setScreenPictures({"plain.png", "big.png"});
        const auto plain = cache.get("plain.png");
        ASSERT_NE(plain, nullptr);
        EXPECT_FALSE(cache.isArriving("big.png"));
        testing_support::LogCapture log;
        EXPECT_EQ(cache.get("big.png"), nullptr);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find(engine::kNoRoomForPicture), std::string::npos)
            << log.lines()[0];
    }
}

}  // namespace
