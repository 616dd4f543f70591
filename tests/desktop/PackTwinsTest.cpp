#include <gtest/gtest.h>

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/sdl/SdlHandles.h"
#include "engine/platform/sdl/SdlRuntime.h"
#include "tests/desktop/DesktopTestSupport.h"

// The generator draws every picture once, at 2x, and makes the 1x picture by halving it: both
// packs are one artwork at two sharpnesses. Here every 1x picture is compared with its 2x twin
// halved the same way (each pixel the mean of the four it covers, in premultiplied alpha).
namespace {

namespace fs = std::filesystem;

// Per premultiplied channel, 0…255. Each file went through the palette optimiser on its own,
// which leaves the pack's twins at most 0.74 apart over a picture and 4.1 over a block. When the
// 1x emoji came from the font's bitmaps and the 2x ones from the vector artwork, 60 pictures
// were further apart than these bounds (up to 19 over a picture, 102 over a block). A block
// catches one small picture in a large one changing, which the whole picture's mean hides.
constexpr double kMaxMeanError = 1.0;
constexpr double kMaxBlockError = 8.0;
constexpr int kBlock = 16;  // 1x pixels a side

// A picture as premultiplied RGBA, four floats a pixel, rows from the top.
struct Premultiplied {
    int width = 0;
    int height = 0;
    std::vector<float> channels;

    const float* at(int x, int y) const { return &channels[4 * (size_t(y) * width + x)]; }
};

std::optional<Premultiplied> load(const fs::path& file) {
    const engine::sdl::SurfaceHandle loaded(IMG_Load(file.c_str()));
    if (!loaded) {
        return std::nullopt;
    }
    const engine::sdl::SurfaceHandle rgba(
        SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) {
        return std::nullopt;
    }
    Premultiplied picture{rgba->w, rgba->h, {}};
    picture.channels.reserve(size_t(4) * rgba->w * rgba->h);
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            const float alpha = row[4 * x + 3] / 255.0f;
            for (int channel = 0; channel < 3; ++channel) {
                picture.channels.push_back(row[4 * x + channel] * alpha);
            }
            picture.channels.push_back(row[4 * x + 3]);
        }
    }
    return picture;
}

Premultiplied halved(const Premultiplied& picture) {
    Premultiplied half{picture.width / 2, picture.height / 2, {}};
    half.channels.reserve(size_t(4) * half.width * half.height);
    for (int y = 0; y < half.height; ++y) {
        for (int x = 0; x < half.width; ++x) {
            for (int channel = 0; channel < 4; ++channel) {
                half.channels.push_back((picture.at(2 * x, 2 * y)[channel] +
                                         picture.at(2 * x + 1, 2 * y)[channel] +
                                         picture.at(2 * x, 2 * y + 1)[channel] +
                                         picture.at(2 * x + 1, 2 * y + 1)[channel]) /
                                        4.0f);
            }
        }
    }
    return half;
}

struct TwinDifference {
    double mean = 0;        // over the whole picture
    double worstBlock = 0;  // the mean over the worst kBlock x kBlock block (edge blocks smaller)
};

// How far the 1x picture is from the 2x one halved, per premultiplied channel.
TwinDifference difference(const Premultiplied& single, const Premultiplied& twin) {
    const Premultiplied half = halved(twin);
    TwinDifference result;
    double total = 0;
    for (int top = 0; top < single.height; top += kBlock) {
        for (int left = 0; left < single.width; left += kBlock) {
            double block = 0;
            const int bottom = std::min(top + kBlock, single.height);
            const int right = std::min(left + kBlock, single.width);
            for (int y = top; y < bottom; ++y) {
                for (int x = left; x < right; ++x) {
                    for (int channel = 0; channel < 4; ++channel) {
                        block += std::abs(single.at(x, y)[channel] - half.at(x, y)[channel]);
                    }
                }
            }
            total += block;
            result.worstBlock =
                std::max(result.worstBlock, block / (4.0 * (bottom - top) * (right - left)));
        }
    }
    result.mean = total / (4.0 * single.width * single.height);
    return result;
}

Premultiplied filled(int width, int height, SDL_Color colour) {
    const desktop_tests::TempDir dir;
    const fs::path file = dir.path() / "filled.png";
    desktop_tests::writePng(file, width, height,
                            std::vector<SDL_Color>(size_t(width) * height, colour));
    return *load(file);
}

void paintOpaque(Premultiplied& picture, int left, int top, int size, SDL_Color colour) {
    for (int y = top; y < top + size; ++y) {
        for (int x = left; x < left + size; ++x) {
            float* pixel = &picture.channels[4 * (size_t(y) * picture.width + x)];
            pixel[0] = colour.r;
            pixel[1] = colour.g;
            pixel[2] = colour.b;
            pixel[3] = 255;
        }
    }
}

class PackTwins : public ::testing::Test {
  protected:
    engine::sdl::SdlRuntime runtime_;
};

TEST_F(PackTwins, MeasureTheDifferenceOfAOneXPictureFromItsTwoXTwinHalved) {
    const SDL_Color sky{140, 200, 240, 255};
    const Premultiplied single = filled(256, 128, sky);
    Premultiplied twin = filled(512, 256, sky);
    EXPECT_EQ(difference(single, twin).mean, 0.0) << "a twin that is the picture halved";
    EXPECT_EQ(difference(filled(64, 32, {0, 0, 0, 0}), filled(128, 64, {255, 80, 0, 0})).mean, 0.0)
        << "transparent pixels of any colour are the same";
    // One small picture in a large one is drawn from other artwork at 2x, as an emoji was.
    paintOpaque(twin, 64, 32, 2 * kBlock, {255, 150, 40, 255});
    const TwinDifference changed = difference(single, twin);
    EXPECT_LT(changed.mean, kMaxMeanError) << "the whole picture's mean alone misses it";
    EXPECT_GT(changed.worstBlock, 10 * kMaxBlockError);
}

TEST_F(PackTwins, EveryOneXPictureIsItsTwoXTwinHalved) {
    const fs::path pack = PP_ASSETS_DIR;
    std::vector<fs::path> pictures;
    for (const auto& entry : fs::directory_iterator(pack)) {
        if (entry.path().extension() == ".png") {
            pictures.push_back(entry.path().filename());
        }
    }
    std::sort(pictures.begin(), pictures.end());
    ASSERT_GE(pictures.size(), 90u) << pack;
    for (const fs::path& name : pictures) {
        SCOPED_TRACE(name.string());
        const auto single = load(pack / name);
        const auto twin = load(pack / "2x" / name);
        ASSERT_TRUE(single && twin);
        ASSERT_EQ(twin->width, 2 * single->width);
        ASSERT_EQ(twin->height, 2 * single->height);
        const TwinDifference measured = difference(*single, *twin);
        EXPECT_LE(measured.mean, kMaxMeanError);
        EXPECT_LE(measured.worstBlock, kMaxBlockError);
    }
}

}  // namespace
