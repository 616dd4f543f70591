#include <gtest/gtest.h>

#include "engine/platform/sdl/Letterbox.h"

namespace {

using engine::Size;
using engine::Vec2;
using engine::sdl::Letterbox;

struct ResizeCase {
    const char* name;
    Size output;  // the window's pixels after the resize
    float scale;  // expected
    Vec2 offset;  // expected top left of the picture
};

void PrintTo(const ResizeCase& c, std::ostream* out) {
    *out << c.name;
}

// The view had 576 × 1024 pixels at launch.
constexpr Size kView{576, 1024};

class LetterboxResize : public ::testing::TestWithParam<ResizeCase> {};

TEST_P(LetterboxResize, FitsTheWholeViewCentredAndMapsPointsBack) {
    const ResizeCase& c = GetParam();
    const Letterbox box(kView, c.output);
    EXPECT_FLOAT_EQ(box.scale(), c.scale);
    const engine::Rect area = box.area();
    EXPECT_FLOAT_EQ(area.origin.x, c.offset.x);
    EXPECT_FLOAT_EQ(area.origin.y, c.offset.y);
    // Nothing is cut off, and the bars on opposite sides are equal.
    EXPECT_LE(area.maxX(), c.output.width + 1e-3f);
    EXPECT_LE(area.maxY(), c.output.height + 1e-3f);
    EXPECT_NEAR(c.output.width - area.maxX(), area.minX(), 1e-3f);
    EXPECT_NEAR(c.output.height - area.maxY(), area.minY(), 1e-3f);

    // The window's centre is the view's centre; the picture's corners are the view's corners.
    const Vec2 centre = box.toContent({c.output.width / 2, c.output.height / 2});
    EXPECT_NEAR(centre.x, 288, 1e-3f);
    EXPECT_NEAR(centre.y, 512, 1e-3f);
    const Vec2 corner = box.toContent({area.maxX(), area.maxY()});
    EXPECT_NEAR(corner.x, kView.width, 1e-2f);
    EXPECT_NEAR(corner.y, kView.height, 1e-2f);
    // A point on a bar lies outside the view, so no card is hit through it.
    if (c.offset.x > 0) {
        EXPECT_LT(box.toContent({area.minX() - 1, c.output.height / 2}).x, 0);
    }
    if (c.offset.y > 0) {
        EXPECT_LT(box.toContent({c.output.width / 2, area.minY() - 1}).y, 0);
    }
    const Vec2 back = box.toOutput(box.toContent({123, 456}));
    EXPECT_NEAR(back.x, 123, 1e-3f);
    EXPECT_NEAR(back.y, 456, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Resizes, LetterboxResize,
    ::testing::Values(ResizeCase{"Unchanged", {576, 1024}, 1, {0, 0}},
                      ResizeCase{"DoubleSize", {1152, 2048}, 2, {0, 0}},
                      ResizeCase{"WiderBarsLeftAndRight", {1000, 1024}, 1, {212, 0}},
                      ResizeCase{"TallerBarsAboveAndBelow", {576, 1200}, 1, {0, 88}},
                      ResizeCase{"NarrowerScalesDown", {288, 1024}, 0.5f, {0, 256}},
                      ResizeCase{"LandscapeMaximised",
                                 {1920, 1080},
                                 1080.0f / 1024,
                                 {(1920 - 576 * 1080.0f / 1024) / 2, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Letterbox, AnEmptyWindowLeavesPointsAsTheyAre) {
    const Letterbox box(kView, {0, 0});
    const Vec2 p = box.toContent({10, 20});
    EXPECT_FLOAT_EQ(p.x, 10);
    EXPECT_FLOAT_EQ(p.y, 20);
}

}  // namespace
