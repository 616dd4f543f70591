/*
 * Draws one small four-coloured picture over the same grey backdrop in two ways, through
 * SDL_RenderCopyExF and through RotatedPicture, and compares the results pixel by pixel. The
 * drawing code is passed as a callback that runs on a fresh offscreen canvas, which is then read
 * back into a flat list of colours, so two lists line up index by index. The comparison tolerates
 * a small average error and a handful of strongly different pixels instead of asking for equality.
 * An SdlRuntime has to exist before the first canvas is made and outlive the last one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/platform/sdl/OffscreenCanvas.h"
#include "engine/platform/sdl/RotatedPicture.h"
#include "engine/platform/sdl/SdlRuntime.h"
#include "tests/desktop/DesktopTestSupport.h"

// A picture turned by RotatedPicture must land on the pixels SDL's own turning gives it.
namespace {

// Large enough that only the two PartlyOff placements cross an edge: the grown picture, 72 by 45
// turned by 30 degrees, spans about 85 by 75 pixels.
constexpr int kCanvas = 120;
constexpr int kPictureWidth = 48;
constexpr int kPictureHeight = 30;

// Four quadrants of different colours inside a soft transparent border, so that a turn the
// wrong way, a swapped axis or a shifted centre all change many pixels.
std::vector<SDL_Color> quadrants() {
    std::vector<SDL_Color> pixels;
    for (int y = 0; y < kPictureHeight; ++y) {
        for (int x = 0; x < kPictureWidth; ++x) {
            const bool border = x < 2 || y < 2 || x >= kPictureWidth - 2 || y >= kPictureHeight - 2;
            const bool left = x < kPictureWidth / 2;
            const bool top = y < kPictureHeight / 2;
            const SDL_Color colour =
                top ? (left ? SDL_Color{230, 40, 40, 255} : SDL_Color{40, 200, 60, 255})
                    : (left ? SDL_Color{40, 60, 230, 255} : SDL_Color{250, 230, 90, 255});
            // The border keeps its quadrant's colour and lowers only the alpha, so the edge blends
            // with the backdrop without bringing in a fifth colour.
            pixels.push_back(border ? SDL_Color{colour.r, colour.g, colour.b, 128} : colour);
        }
    }
    return pixels;
}

struct Placement {
    const char* name;
    // Where the picture would lie before turning, in canvas pixels; fractions are allowed.
    SDL_FRect target;
    // Positive turns clockwise, as SDL counts it.
    double degrees;
    Uint8 opacity;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in a failure instead of
// the raw bytes of the struct.
void PrintTo(const Placement& placement, std::ostream* out) {
    *out << placement.name;
}

const Placement kPlacements[] = {
    {"SlightWobble", {30.3f, 40.6f, 48, 30}, 2.0, 255},
    {"SlightWobbleBack", {30.3f, 40.6f, 48, 30}, -2.0, 255},
    {"ShrunkAndTurned", {36.5f, 44.2f, 43.2f, 27}, 15.0, 255},
    {"GrownAndTurnedBack", {20, 30, 72, 45}, -30.0, 255},
    {"Upright", {36, 45, 48, 30}, 90.0, 255},
    {"HalfSeeThrough", {30, 40, 48, 30}, 8.0, 128},
    {"PartlyOffTheTopLeft", {-20.5f, -12.25f, 48, 30}, 12.0, 255},
    {"PartlyOffTheBottomRight", {95.75f, 100.5f, 48, 30}, -7.0, 255},
};

// The canvas's pixels over a grey backdrop after `draw` ran.
template <typename Draw>
std::vector<SDL_Color> drawn(Draw draw) {
    // Local to the call, so a texture made inside `draw` must not be kept after it: the renderer
    // goes away with the canvas.
    auto canvas = engine::sdl::OffscreenCanvas::create({kCanvas, kCanvas});
    SDL_Renderer& renderer = canvas->renderer();
    SDL_SetRenderDrawColor(&renderer, 90, 90, 90, 255);
    SDL_RenderClear(&renderer);
    draw(renderer);
    const desktop_tests::Pixels pixels(renderer);
    std::vector<SDL_Color> colours;
    for (int y = 0; y < kCanvas; ++y) {
        for (int x = 0; x < kCanvas; ++x) {
            colours.push_back(pixels.at(x, y));
        }
    }
    return colours;
}

engine::sdl::TextureHandle picture(SDL_Renderer& renderer) {
    const std::vector<SDL_Color> pixels = quadrants();
    // The surface borrows the pixel memory without copying it, so `pixels` is declared first and
    // destroyed last. RGBA32 means bytes in the order r, g, b, a on any machine, which is how
    // SDL_Color lays them out; a row is 48 * 4 = 192 bytes.
    engine::sdl::SurfaceHandle surface(SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<SDL_Color*>(pixels.data()), kPictureWidth, kPictureHeight, 32, kPictureWidth * 4,
        SDL_PIXELFORMAT_RGBA32));
    engine::sdl::TextureHandle texture(SDL_CreateTextureFromSurface(&renderer, surface.get()));
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    return texture;
}

struct Difference {
    double mean = 0;   // per channel, 0…255
    double share = 0;  // of pixels off by more than a third of the range
};

// Expects lists of equal length, and not empty ones, because `b` is indexed by the size of `a` and
// the sums are divided by it. Two results of drawn() qualify, with 120 * 120 = 14400 colours.
// Alpha is not compared.
Difference difference(const std::vector<SDL_Color>& a, const std::vector<SDL_Color>& b) {
    Difference result;
    long off = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const int dr = std::abs(a[i].r - b[i].r);
        const int dg = std::abs(a[i].g - b[i].g);
        const int db = std::abs(a[i].b - b[i].b);
        result.mean += dr + dg + db;
        // One channel that is far off is enough: a difference of (90, 0, 0) counts, one of (80,
        // 80, 80) does not.
        off += std::max({dr, dg, db}) > 85 ? 1 : 0;
    }
    result.mean /= 3.0 * a.size();
    result.share = static_cast<double>(off) / a.size();
    return result;
}

class RotatedPictureMatchesSdl : public ::testing::TestWithParam<Placement> {
  protected:
    // A fixture member, so SDL is up before the test body makes its canvases and goes down after
    // they are gone.
    engine::sdl::SdlRuntime runtime_;
};

TEST_P(RotatedPictureMatchesSdl, OnTheSamePixels) {
    const Placement& p = GetParam();
    const auto bySdl = drawn([&](SDL_Renderer& renderer) {
        const auto texture = picture(renderer);
        SDL_SetTextureAlphaMod(texture.get(), p.opacity);
        // The null centre makes SDL turn the picture about the middle of the target.
        SDL_RenderCopyExF(&renderer, texture.get(), nullptr, &p.target, p.degrees, nullptr,
                          SDL_FLIP_NONE);
    });
    // Drawn twice, from one RotatedPicture: the second draw reuses the turned picture.
    const auto byUs = drawn([&](SDL_Renderer& renderer) {
        const auto texture = picture(renderer);
        engine::sdl::RotatedPicture rotated;
        // A failed ASSERT leaves only this lambda; drawn() still reads the canvas back and the
        // comparison below still runs.
        ASSERT_TRUE(rotated.draw(renderer, *texture, p.target, p.degrees, p.opacity));
        // Wipes the first draw, so that the comparison sees the second one alone.
        SDL_SetRenderDrawColor(&renderer, 90, 90, 90, 255);
        SDL_RenderClear(&renderer);
        ASSERT_TRUE(rotated.draw(renderer, *texture, p.target, p.degrees, p.opacity));
    });
    const Difference d = difference(bySdl, byUs);
    // Over 14400 pixels of three channels this allows a summed error just under 64800.
    EXPECT_LT(d.mean, 1.5);
    // 0.002 of 14400 is 28.8, so at most 28 pixels may be far off.
    EXPECT_LT(d.share, 0.002);
}

INSTANTIATE_TEST_SUITE_P(Placements, RotatedPictureMatchesSdl, ::testing::ValuesIn(kPlacements),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RotatedPicture, FollowsAChangeOfAngle) {
    engine::sdl::SdlRuntime runtime;
    const SDL_FRect target{30, 40, 48, 30};
    const auto bySdl = drawn([&](SDL_Renderer& renderer) {
        const auto texture = picture(renderer);
        SDL_RenderCopyExF(&renderer, texture.get(), nullptr, &target, -20, nullptr, SDL_FLIP_NONE);
    });
    const auto byUs = drawn([&](SDL_Renderer& renderer) {
        const auto texture = picture(renderer);
        engine::sdl::RotatedPicture rotated;
        // Draws at 20 degrees first and then at -20 from the same object; a turned picture kept
        // from the first call would lean the wrong way and miss SDL's pixels.
        ASSERT_TRUE(rotated.draw(renderer, *texture, target, 20, 255));
        SDL_SetRenderDrawColor(&renderer, 90, 90, 90, 255);
        SDL_RenderClear(&renderer);
        ASSERT_TRUE(rotated.draw(renderer, *texture, target, -20, 255));
    });
    EXPECT_LT(difference(bySdl, byUs).mean, 1.5);
}

}  // namespace
