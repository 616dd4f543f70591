/*
 * Checks how a GLView fits a 768 × 1024 design to frames of other shapes when the height is fixed,
 * and how points convert between view pixels and design units.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/GLView.h"

namespace {

struct FrameCase {
    float width, height, visibleWidth;
};

class FixedHeightTest : public ::testing::TestWithParam<FrameCase> {};

// The visible width is 1024 × width / height, so 1080 × 1920 gives 576. A fraction is rounded up:
// 601 × 1000 gives 615.424, reported as 616.
TEST_P(FixedHeightTest, VisibleHeightIs1024AndWidthFollowsTheAspectRatio) {
    const FrameCase c = GetParam();
    engine::GLView view("test", {c.width, c.height});
    view.setDesignResolutionSize(768, 1024, engine::ResolutionPolicy::FixedHeight);
    EXPECT_EQ(view.visibleSize().width, c.visibleWidth);
    EXPECT_EQ(view.visibleSize().height, 1024);
    EXPECT_FLOAT_EQ(view.scale(), c.height / 1024);
}

// The test names come from the frame sizes, so two rows of one size would clash.
INSTANTIATE_TEST_SUITE_P(Screens, FixedHeightTest,
                         ::testing::Values(FrameCase{768, 1024, 768}, FrameCase{1080, 1920, 576},
                                           FrameCase{1200, 1920, 640}, FrameCase{1536, 2048, 768},
                                           FrameCase{720, 1280, 576}, FrameCase{1000, 1024, 1000},
                                           FrameCase{601, 1000, 616}),
                         [](const auto& info) {
                             return std::to_string(int(info.param.width)) + "x" +
                                    std::to_string(int(info.param.height));
                         });

TEST(ViewMapping, ViewPixelsAreTopLeftAndDesignUnitsBottomLeft) {
    engine::GLView view("test", {1080, 1920});
    view.setDesignResolutionSize(768, 1024, engine::ResolutionPolicy::FixedHeight);
    // The scale is 1920 / 1024 = 1.875, so x is 540 / 1.875 = 288, and the bottom pixel row
    // becomes y 0.
    const engine::Vec2 design = view.viewToDesign({540, 1920});
    EXPECT_FLOAT_EQ(design.x, 288);
    EXPECT_FLOAT_EQ(design.y, 0);
    const engine::Vec2 back = view.designToView(design);
    EXPECT_FLOAT_EQ(back.x, 540);
    EXPECT_FLOAT_EQ(back.y, 1920);
}

}  // namespace
