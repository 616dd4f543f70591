/*
 * Checks the focus ring first as a bare mesh built around a box, then as draw calls that the
 * director sends to a recording renderer. For the second part a fixture runs a scene with a single
 * button on a headless engine, and the tests send focus commands and touches through the event
 * dispatcher. Each frame() call returns the calls of that frame in drawing order, while the
 * vertices of the ring are kept beside them for measuring.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/Engine.h"
#include "engine/EventDispatcher.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/focus/Focus.h"
#include "engine/focus/FocusRing.h"
#include "tests/support/HeadlessEngine.h"

namespace {

using engine::Rect;
using engine::Vec2;

// The smallest rectangle around the vertices. The list must not be empty, because front() supplies
// the starting extremes.
Rect boundsOf(const std::vector<engine::ColoredVertex>& vertices) {
    float minX = vertices.front().position.x, maxX = minX;
    float minY = vertices.front().position.y, maxY = minY;
    for (const auto& v : vertices) {
        minX = std::min(minX, v.position.x);
        maxX = std::max(maxX, v.position.x);
        minY = std::min(minY, v.position.y);
        maxY = std::max(maxY, v.position.y);
    }
    return {{minX, minY}, {maxX - minX, maxY - minY}};
}

TEST(FocusRingShape, AClosedOutlineJustOutsideTheBoxThatBreathes) {
    const Rect box{{100, 200}, {80, 40}};
    const engine::FocusRingMesh mesh = engine::buildFocusRing(box, 0);
    ASSERT_FALSE(mesh.indices.empty());
    // The indices are read in threes, one triangle each, so a remainder would mean a broken
    // triangle.
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    for (const int i : mesh.indices) {
        ASSERT_TRUE(i >= 0 && i < static_cast<int>(mesh.vertices.size()));
    }
    const Rect outer = boundsOf(mesh.vertices);
    EXPECT_LT(outer.minX(), box.minX());
    EXPECT_GT(outer.maxX(), box.maxX());
    EXPECT_LT(outer.minY(), box.minY());
    EXPECT_GT(outer.maxY(), box.maxY());
    // The box runs from 100 to 180 and from 200 to 240, which puts its centre at (140, 220).
    EXPECT_NEAR(outer.minX() + outer.size.width / 2, 140, 0.01) << "centred on the box";
    EXPECT_NEAR(outer.minY() + outer.size.height / 2, 220, 0.01);
    EXPECT_LT(box.minX() - outer.minX(), 40) << "close around the sprite, not across the screen";
    for (const auto& v : mesh.vertices) {
        // Only the rounded corners may cut across the box's corners, where pictures are round.
        const float fromSide = std::min(v.position.x - box.minX(), box.maxX() - v.position.x);
        const float fromEnd = std::min(v.position.y - box.minY(), box.maxY() - v.position.y);
        // A vertex is inside the box when both distances are positive, and that is allowed only
        // within 5 units of two sides at once. (103, 204) has distances 3 and 4 and passes; (103,
        // 215) has 3 and 15 and fails.
        const bool overSprite = fromSide > 0 && fromEnd > 0 && (fromSide > 5 || fromEnd > 5);
        EXPECT_FALSE(overSprite) << v.position.x << ", " << v.position.y;
    }
    const Rect later = boundsOf(engine::buildFocusRing(box, 0.3f).vertices);
    EXPECT_GT(later.size.width, outer.size.width) << "it breathes";
}

// Records what the director draws, in order.
class RecordingRenderer final : public engine::Renderer {
  public:
    enum class Call { Texture, Triangles, Fill };
    // Only the calls start afresh. After a frame without triangles, ring still holds the vertices
    // of an earlier one, so check the calls before measuring it.
    void beginFrame(const engine::FrameGeometry&) override { calls.clear(); }
    void drawTexture(const engine::Texture&, const engine::AffineTransform&,
                     std::uint8_t) override {
        calls.push_back(Call::Texture);
    }
    void drawTriangles(const engine::Texture&, std::span<const engine::ColoredVertex> vertices,
                       std::span<const int>, engine::BlendMode) override {
        calls.push_back(Call::Triangles);
        // Copied because a span owns nothing, and the vertices are measured after the draw call
        // has returned.
        ring.assign(vertices.begin(), vertices.end());
    }
    void fillView(engine::Color4B) override { calls.push_back(Call::Fill); }
    void endFrame() override {}

    std::vector<Call> calls;
    std::vector<engine::ColoredVertex> ring;
};

using Call = RecordingRenderer::Call;

// Runs a scene whose only focus target is one button at half scale, so a focus command can change
// whether the ring shows but has no other sprite to go to.
class FocusRingDrawing : public ::testing::Test {
  protected:
    FocusRingDrawing() {
        engine::RefPtr<engine::Scene> scene = engine::Scene::create();
        engine::RefPtr<engine::Node> screen = engine::Node::create();
        engine::RefPtr<engine::Sprite> button = engine::Sprite::create("play.png");
        button->setPosition(384, 162);
        button->setScale(0.5f);
        // Taken before the RefPtr is moved into the screen. The tests move and scale the sprite
        // through this pointer.
        button_ = button.get();
        screen->addChild(std::move(button));
        engine::registerFocusTargets(*screen, engine::FocusTargets().add("button", button_));
        scene->addChild(std::move(screen));
        engine::director().runWithScene(std::move(scene));
        engine::director().mainLoop(1.0f / 60);
    }

    std::vector<Call> frame() {
        engine::director().drawFrame(renderer_);
        return renderer_.calls;
    }

    // Members are built before the constructor body runs, so the engine is there when the scene is
    // made. As the first member it is also the last to be destroyed, after the renderer.
    testing_support::HeadlessEngine headless_{FOCUS_TEST_ASSETS_DIR};
    engine::Sprite* button_ = nullptr;
    RecordingRenderer renderer_;
};

TEST_F(FocusRingDrawing, OnlyOnceKeysAreInUseAboveTheSceneAroundTheSprite) {
    EXPECT_EQ(frame(), std::vector<Call>{Call::Texture}) << "touch play looks as before";
    engine::Engine::get().events().dispatchFocus(engine::FocusCommand::Right);
    EXPECT_EQ(frame(), (std::vector<Call>{Call::Texture, Call::Triangles}));
    const Rect small = boundsOf(renderer_.ring);
    // Measured at scale 0.5, before the sprite is changed, as the width check further down needs
    // the old size.
    const Rect box = button_->boundingBox();
    EXPECT_NEAR(small.minX() + small.size.width / 2, 384, 0.01);
    EXPECT_LT(small.minX(), box.minX());
    EXPECT_GT(small.maxY(), box.maxY());

    button_->setScale(1.0f);
    button_->setPosition(300, 500);
    // Drawn only to refresh the recorded ring; the list of calls is not needed.
    frame();
    const Rect big = boundsOf(renderer_.ring);
    EXPECT_NEAR(big.minY() + big.size.height / 2, 500, 0.01) << "it follows the sprite";
    // Going from scale 0.5 to 1 widens the sprite by one old box width. Asking for more than half
    // of that leaves room for the breathing, which changes the ring's width as well.
    EXPECT_GT(big.size.width, small.size.width + box.size.width / 2) << "and its scale";

    engine::Engine::get().events().dispatchTouch(engine::TouchPhase::Began, {10, 10});
    // The finger is lifted again, so the frame below shows that the ring stays hidden after the
    // touch is over.
    engine::Engine::get().events().dispatchTouch(engine::TouchPhase::Ended, {10, 10});
    EXPECT_EQ(frame(), std::vector<Call>{Call::Texture}) << "a touch hides it";
}

TEST_F(FocusRingDrawing, UnderTheFadeCover) {
    engine::Engine::get().events().dispatchFocus(engine::FocusCommand::Up);
    engine::director().replaceScene(engine::Scene::create(), 1.0f);
    // A tenth of a second into a change of one second the old scene is still being drawn. The fill
    // has to come last to cover both the sprite and the ring.
    engine::director().mainLoop(0.1f);
    EXPECT_EQ(frame(), (std::vector<Call>{Call::Texture, Call::Triangles, Call::Fill}));
}

}  // namespace
