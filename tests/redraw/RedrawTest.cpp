/*
 * Checks that the director draws a frame only when something on screen has changed. Tests step the
 * engine through drawnOf, which offers each frame to a CountingRenderer and reports how many were
 * taken. Drawing the frame for a newly built scene comes first, so that only the change under test
 * is counted afterwards.
 */
#include <functional>
#include <string>

#include "engine/Action.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/platform/Renderer.h"
#include "tests/engine/EngineFixture.h"

namespace {

class CountingRenderer final : public engine::Renderer {
  public:
    void beginFrame(const engine::FrameGeometry&) override { ++frames; }
    void drawTexture(const engine::Texture&, const engine::AffineTransform&,
                     std::uint8_t) override {}
    void drawTriangles(const engine::Texture&, std::span<const engine::ColoredVertex>,
                       std::span<const int>, engine::BlendMode) override {}
    void fillView(engine::Color4B) override {}
    void endFrame() override {}
    // Grows over the whole test, so drawnOf works with the difference.
    int frames = 0;
};

class RedrawTest : public EngineTest {
  protected:
    // Steps and draws like the window does; returns how many of the frames were drawn.
    int drawnOf(int count) {
        const int before = renderer.frames;
        for (int i = 0; i < count; ++i) {
            frames(1);
            engine::director().drawFrameIfChanged(renderer);
        }
        return renderer.frames - before;
    }
    engine::Node* addNode() {
        engine::RefPtr<engine::Node> node = engine::Node::create();
        // Taken before the move empties the RefPtr; the scene's own reference then keeps the node
        // alive.
        engine::Node* added = node.get();
        scene().addChild(std::move(node));
        return added;
    }
    CountingRenderer renderer;
};

TEST_F(RedrawTest, AStillSceneIsDrawnOnceThenNeverAgainUntilThePlatformAsks) {
    addNode();
    EXPECT_EQ(drawnOf(30), 1);
    engine::director().setNeedsRedraw();  // say, the window was uncovered
    EXPECT_EQ(drawnOf(30), 1);
}

struct Mover {
    const char* name;
    std::function<void(engine::Node&)> start;
    int drawnFrames;  // of the 120 frames after the start
};

// The fixture is already a GoogleTest test class, so only the parameter interface is added.
class RedrawWhileMoving : public RedrawTest, public ::testing::WithParamInterface<Mover> {};

// Every frame in which something moved is drawn, and no frame after it stopped.
TEST_P(RedrawWhileMoving, DrawsTheFramesThatMovedAndStopsAfterwards) {
    engine::Node* node = addNode();
    // Uses up the frame owed for adding the node.
    drawnOf(1);
    GetParam().start(*node);
    EXPECT_EQ(drawnOf(120), GetParam().drawnFrames);
    EXPECT_EQ(drawnOf(600), 0);
}

// The callback waits 30 steps without a draw, and only the step that changes the scale counts.
INSTANTIATE_TEST_SUITE_P(
    Movers, RedrawWhileMoving,
    ::testing::Values(
        // 1/60 s a step: 0.1 s is 6 steps, 0.5 s is 30.
        Mover{"Action", [](engine::Node& n) { n.runAction(engine::scaleTo(0.1f, 2, 2)); }, 6},
        Mover{
            "Callback",
            [](engine::Node& n) { n.scheduleOnce("later", 0.5f, [&n](float) { n.setScale(2); }); },
            1},
        Mover{"FadeToAnotherScene",
              [](engine::Node&) { engine::director().replaceScene(engine::Scene::create(), 0.5f); },
              30}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RedrawTest, AStarBurstIsDrawnWhileItsParticlesLiveAndNotOnceItIsOver) {
    engine::RefPtr<engine::ParticleEmitter> stars =
        engine::ParticleEmitter::create(REDRAW_TEST_ASSETS_DIR "/Star.plist");
    const engine::ParticleEmitter* burst = stars.get();
    drawnOf(1);
    scene().addChild(std::move(stars));
    int drawn = 0;
    int steps = 0;
    // The bound of 600 steps makes an emitter that never ends fail the assertion below instead of
    // hanging the test. The last step counts too, as the final particles vanish in it.
    for (; !burst->isFinished() && steps < 600; ++steps) {
        drawn += drawnOf(1);
    }
    ASSERT_TRUE(burst->isFinished());
    EXPECT_EQ(drawn, steps);
    EXPECT_EQ(drawnOf(60), 0);
}

}  // namespace
