/*
 * Draws scenes through the engine's director without a window and checks what the report tells its
 * callback: a picture's file name and how darkly it is covered. The renderer discards every
 * drawing call, so the callback's output is what the tests examine. A test starts a scene from
 * sceneOn, draws it directly or steps it with frames, then reads the pairs in reports in the order
 * they arrived.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "desktop/BackdropReport.h"
#include "engine/Sprite.h"
#include "tests/support/HeadlessEngine.h"

namespace {

class SilentRenderer final : public engine::Renderer {
  public:
    void beginFrame(const engine::FrameGeometry&) override {}
    void drawTexture(const engine::Texture&, const engine::AffineTransform&,
                     std::uint8_t) override {}
    void drawTriangles(const engine::Texture&, std::span<const engine::ColoredVertex>,
                       std::span<const int>, engine::BlendMode) override {}
    void fillView(engine::Color4B) override {}
    void endFrame() override {}
};

using Report = std::pair<std::string, int>;

engine::RefPtr<engine::Scene> sceneOn(const std::string& picture, bool backdrop) {
    engine::RefPtr<engine::Scene> scene = engine::Scene::create();
    engine::RefPtr<engine::Sprite> sprite = engine::Sprite::create(picture);
    sprite->setBackdrop(backdrop);
    scene->addChild(std::move(sprite));
    return scene;
}

class BackdropReportTest : public ::testing::Test {
  protected:
    void draw() { engine::director().drawFrame(report); }
    // Drawing after every step lets the report follow a fade closely. The fade test's 40 steps
    // make about 0.67 seconds, past the end of its 0.5 second fade.
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine::director().mainLoop(1.0f / 60.0f);
            draw();
        }
    }

    // Members are built in this order and destroyed in reverse: the engine is up before report is
    // made, and reports outlives the callback that appends to it.
    testing_support::HeadlessEngine headless{PP_ASSETS_DIR};
    SilentRenderer drawing;
    std::vector<Report> reports;
    driver::BackdropReport report{drawing, [this](const std::string& file, std::uint8_t cover) {
                                      reports.emplace_back(file, cover);
                                  }};
};

TEST_F(BackdropReportTest, AStillScreenIsReportedOnce) {
    engine::director().runWithScene(sceneOn("main_bg.png", true));
    draw();
    draw();
    EXPECT_EQ(reports, (std::vector<Report>{{"main_bg.png", 0}}));
}

TEST_F(BackdropReportTest, APictureThatIsNoBackdropLeavesTheScreenWithout) {
    engine::director().runWithScene(sceneOn("main_bg.png", false));
    draw();
    EXPECT_EQ(reports, (std::vector<Report>{{"", 0}}));
}

// The page darkens the old backdrop to black, swaps it at the fade's middle and brings the new
// one in, frame by frame with the game.
TEST_F(BackdropReportTest, AFadeDarkensTheOldBackdropThenUncoversTheNewOne) {
    engine::director().runWithScene(sceneOn("main_bg.png", true));
    draw();
    engine::director().replaceScene(sceneOn("bg.png", true), 0.5f);
    frames(40);
    ASSERT_GE(reports.size(), 20u);
    EXPECT_EQ(reports.back(), Report("bg.png", 0));
    std::size_t swap = 0;
    while (swap < reports.size() && reports[swap].first == "main_bg.png") {
        ++swap;
    }
    ASSERT_LT(swap, reports.size());
    EXPECT_GE(reports[swap - 1].second, 230) << "the old backdrop leaves under the black";
    EXPECT_GE(reports[swap].second, 230) << "the new one arrives under it";
    // The comparisons are strict, so two equal covers in a row fail too. At the swap itself just
    // the name is checked, because the covers on either side belong to different pictures.
    for (std::size_t i = 1; i < reports.size(); ++i) {
        EXPECT_EQ(reports[i].first, i < swap ? "main_bg.png" : "bg.png") << "report " << i;
        if (i < swap) {
            EXPECT_GT(reports[i].second, reports[i - 1].second) << "report " << i;
        } else if (i > swap) {
            EXPECT_LT(reports[i].second, reports[i - 1].second) << "report " << i;
        }
    }
}

}  // namespace
