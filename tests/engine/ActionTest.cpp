/*
 * Steps a node's actions frame by frame and checks its position, scale and rotation at chosen
 * frames. A test starts actions on the fixture's node, advances with frames(), then reads the node
 * back. At 60 frames a second, a duration in seconds fixes the frame in which an action must end.
 * End values are mostly compared exactly, so an action has to land on its target and not merely
 * near it.
 */
#include <cmath>

#include "engine/Action.h"
#include "engine/Node.h"
#include "tests/engine/EngineFixture.h"

namespace {

using engine::Vec2;

class ActionTest : public EngineTest {
  protected:
    // Creates the node on first use and returns the same one afterwards. The pointer is taken
    // before the reference moves into the scene, which then keeps the node alive.
    engine::Node& node() {
        if (!node_) {
            engine::RefPtr<engine::Node> created = engine::Node::create();
            node_ = created.get();
            scene().addChild(std::move(created));
        }
        return *node_;
    }
    engine::Node* node_ = nullptr;
};

TEST_F(ActionTest, IntervalActionsEndExactlyOnTheirTargetValuesInTheFrameTheirDurationSays) {
    node().setPosition(1618, 3.3f);
    node().setScale(0.37f, 1.9f);
    node().runAction(engine::moveTo(1.0f, {384.7f, 618.1f}));
    node().runAction(engine::scaleTo(0.3f, 0.0f, 0.0f));
    node().runAction(engine::rotateTo(0.5f, -2.0f));
    frames(17);
    EXPECT_GT(node().scaleX(), 0.0f) << "0.3 s is 18 frames";
    frames(1);
    EXPECT_EQ(node().scaleX(), 0.0f);
    EXPECT_EQ(node().scaleY(), 0.0f);
    // 18 + 12 makes 30 frames, the 0.5 s of the rotation; the move ends at frame 60.
    frames(12);
    EXPECT_EQ(node().rotation(), -2.0f);
    frames(29);
    EXPECT_NE(node().position(), (Vec2{384.7f, 618.1f}));
    frames(1);
    EXPECT_EQ(node().position(), (Vec2{384.7f, 618.1f}));
    EXPECT_EQ(node().runningActionCount(), 0u);
}

TEST_F(ActionTest, SequenceRunsItsStepsInTurnAndRepeatForeverKeepsLooping) {
    node().runAction(engine::repeatForever(
        engine::sequence(engine::rotateTo(0.5f, 2.0f), engine::rotateTo(0.5f, -2.0f))));
    frames(30);
    EXPECT_EQ(node().rotation(), 2.0f);
    frames(30);
    EXPECT_EQ(node().rotation(), -2.0f);
    frames(600);
    EXPECT_EQ(node().rotation(), -2.0f) << "after ten more whole cycles";
    // A quarter of the 60-frame cycle is halfway from -2 back to 2, hence 0.
    frames(15);
    EXPECT_NEAR(node().rotation(), 0.0f, 1e-4f);
    EXPECT_EQ(node().runningActionCount(), 1u);
}

TEST_F(ActionTest, BackInOutOvershootsBothWaysAndEndsExactly) {
    float lowest = 0;
    float highest = 0;
    for (int i = 0; i <= 100; ++i) {
        const float eased = engine::EaseBackInOut::ease(i / 100.0f);
        lowest = std::min(lowest, eased);
        highest = std::max(highest, eased);
    }
    EXPECT_LT(lowest, -0.05f);
    EXPECT_GT(highest, 1.05f);
    EXPECT_FLOAT_EQ(engine::EaseBackInOut::ease(0.5f), 0.5f);

    node().setPosition(384, 1618);
    node().runAction(engine::easeBackInOut(engine::moveTo(1.0f, {384, 618})));
    float highestY = 0;
    for (int i = 0; i < 60; ++i) {
        frames(1);
        highestY = std::max(highestY, node().position().y);
    }
    // An eased value below 0 moves away from the target: -0.05 of the 1000 units down gives y =
    // 1668.
    EXPECT_GT(highestY, 1618) << "backs off upwards before it falls";
    EXPECT_EQ(node().position(), (Vec2{384, 618}));

    // And it swings past its end before it settles.
    node().setPosition(384, 1618);
    node().runAction(engine::easeBackInOut(engine::moveTo(1.0f, {384, 618})));
    float lowestY = 1618;
    for (int i = 0; i < 60; ++i) {
        frames(1);
        lowestY = std::min(lowestY, node().position().y);
    }
    EXPECT_LT(lowestY, 618);
    EXPECT_EQ(node().position(), (Vec2{384, 618}));
}

TEST_F(ActionTest, TheLaterOfTwoActionsOnOnePropertyHasTheLastWord) {
    node().setScale(1);
    node().runAction(engine::scaleTo(0.3f, 1.0f, 1.0f));
    frames(5);
    node().runAction(engine::scaleTo(0.3f, 0.0f, 0.0f));
    // The first action ends 13 frames into this stretch and the second after 18, so both have
    // finished.
    frames(30);
    EXPECT_EQ(node().scaleX(), 0.0f);
}

}  // namespace
