/*
 * Checks when a callback requested through Node::scheduleOnce runs, counted in frames of 1/60 s.
 * Callbacks append to runs, so the tests see both whether and how often they ran. Time advances
 * only through frames(), which makes the due frame exact.
 */
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Scheduler.h"
#include "tests/engine/EngineFixture.h"

namespace {

class SchedulerTest : public EngineTest {
  protected:
    // The scene holds the only lasting reference, so the pointer dies with the node's removal.
    engine::Node* addRunningNode() {
        engine::RefPtr<engine::Node> node = engine::Node::create();
        engine::Node* raw = node.get();
        scene().addChild(std::move(node));
        return raw;
    }
    std::vector<std::string> runs;
};

// The key "done" identifies the request. The second one, made at frame 10, is refused with false
// and its callback dropped; had it restarted the wait, the run would come at frame 40 instead of
// 30.
TEST_F(SchedulerTest, ARepeatedRequestWhilePendingNeitherRunsTwiceNorMovesTheDueTime) {
    engine::Node* node = addRunningNode();
    EXPECT_TRUE(node->scheduleOnce("done", 0.5f, [&](float) { runs.push_back("first"); }));
    frames(10);
    EXPECT_FALSE(node->scheduleOnce("done", 0.5f, [&](float) { runs.push_back("second"); }));
    // 10 + 19 = 29 frames, one short of the 0.5 s.
    frames(19);
    EXPECT_TRUE(runs.empty());
    frames(1);  // 30 frames after the first request
    EXPECT_EQ(runs, std::vector<std::string>{"first"});
    // Long enough to pass frame 40, where the refused request would have been due.
    frames(60);
    EXPECT_EQ(runs.size(), 1u);
    EXPECT_TRUE(node->scheduleOnce("done", 0.5f, [&](float) { runs.push_back("again"); }))
        << "a callback that has run may be requested again";
}

// Even without a delay the callback waits for a tick and is not run inside scheduleOnce.
TEST_F(SchedulerTest, AZeroDelayRunsOnTheFirstTick) {
    engine::Node* node = addRunningNode();
    node->scheduleOnce("now", 0.0f, [&](float) { runs.push_back("now"); });
    EXPECT_TRUE(runs.empty());
    frames(1);
    EXPECT_EQ(runs, std::vector<std::string>{"now"});
}

TEST_F(SchedulerTest, ACallbackNeverRunsAfterItsTargetIsGone) {
    engine::Node* node = addRunningNode();
    node->scheduleOnce("late", 0.1f, [&](float) { runs.push_back("late"); });
    // node dangles from here on and must not be used again.
    node->removeFromParent();  // the scene held the only reference
    frames(30);
    EXPECT_TRUE(runs.empty());
    // The request itself is dropped too, not just skipped when due.
    EXPECT_EQ(engine::Engine::get().scheduler().pendingCount(), 0u);
}

TEST_F(SchedulerTest, TimeCountsOnlyWhileTheTargetRuns) {
    engine::RefPtr<engine::Node> detached = engine::Node::create();
    detached->scheduleOnce("wait", 0.1f, [&](float) { runs.push_back("ran"); });
    frames(30);
    EXPECT_TRUE(runs.empty());
    scene().addChild(detached);
    // 6 frames are the full 0.1 s, so the 30 frames spent outside the scene counted for nothing.
    frames(6);
    EXPECT_EQ(runs, std::vector<std::string>{"ran"});
}

TEST_F(SchedulerTest, ACallbackRequestedByACallbackStartsCountingNextTick) {
    engine::Node* node = addRunningNode();
    node->scheduleOnce("outer", 0.0f, [&](float) {
        runs.push_back("outer");
        // The delay is exactly one frame. If the tick that is running counted towards it, "inner"
        // would appear already after the first frame.
        node->scheduleOnce("inner", 1.0f / 60.0f, [&](float) { runs.push_back("inner"); });
    });
    frames(1);
    EXPECT_EQ(runs, std::vector<std::string>{"outer"});
    frames(1);
    EXPECT_EQ(runs, (std::vector<std::string>{"outer", "inner"}));
}

}  // namespace
