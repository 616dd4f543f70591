#include <limits>
#include <string>
#include <vector>

#include "engine/EventDispatcher.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "tests/engine/EngineFixture.h"

namespace {

using engine::TouchPhase;

class EventDispatchTest : public EngineTest {
  protected:
    engine::Node* addListeningNode(bool claimTouches = true) {
        engine::RefPtr<engine::Node> node = engine::Node::create();
        engine::Node* raw = node.get();
        scene().addChild(std::move(node));
        engine::TouchListener touch;
        touch.onTouchBegan = [this, claimTouches](engine::Touch*, engine::Event*) {
            seen.push_back("began");
            return claimTouches;
        };
        touch.onTouchEnded = [this](engine::Touch* t, engine::Event*) {
            const engine::Vec2 gl = engine::director().convertToGL(t->locationInView());
            seen.push_back("ended " + std::to_string(int(gl.x)) + "," + std::to_string(int(gl.y)));
        };
        engine::KeyListener key;
        key.onKeyReleased = [this](engine::KeyCode code, engine::Event*) {
            seen.push_back("key " + std::to_string(int(code)));
        };
        events().addListenerWithSceneGraphPriority(std::move(touch), raw);
        events().addListenerWithSceneGraphPriority(std::move(key), raw);
        return raw;
    }
    engine::EventDispatcher& events() { return engine::Engine::get().events(); }
    std::vector<std::string> seen;
};

TEST_F(EventDispatchTest, AClaimedTouchDeliversItsEndInGlSpace) {
    addListeningNode();
    events().dispatchTouch(TouchPhase::Began, {100, 1000});
    events().dispatchTouch(TouchPhase::Ended, {100, 1000});
    EXPECT_EQ(seen, (std::vector<std::string>{"began", "ended 100,24"}));
}

TEST_F(EventDispatchTest, AnUnclaimedTouchGetsNoEnd) {
    addListeningNode(false);
    events().dispatchTouch(TouchPhase::Began, {1, 1});
    events().dispatchTouch(TouchPhase::Ended, {1, 1});
    EXPECT_EQ(seen, std::vector<std::string>{"began"});
}

TEST_F(EventDispatchTest, PausedListenersHearNothingUntilResumed) {
    engine::Node* node = addListeningNode();
    events().pauseListenersForTarget(node);
    events().dispatchKey(engine::KeyCode::Back, false);
    events().dispatchTouch(TouchPhase::Began, {1, 1});
    events().dispatchTouch(TouchPhase::Ended, {1, 1});
    EXPECT_TRUE(seen.empty());
    events().resumeListenersForTarget(node);
    events().dispatchKey(engine::KeyCode::Back, false);
    EXPECT_EQ(seen, std::vector<std::string>{"key 6"});
}

TEST_F(EventDispatchTest, NonFiniteAndFarPointsAndASecondFingerAreIgnored) {
    addListeningNode();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    events().dispatchTouch(TouchPhase::Began, {nan, 5});
    events().dispatchTouch(TouchPhase::Began, {4294967680.0f, 5});
    events().dispatchTouch(TouchPhase::Began, {1, 1});
    events().dispatchTouch(TouchPhase::Began, {2, 2});
    events().dispatchTouch(TouchPhase::Ended, {1, 1});
    EXPECT_EQ(seen, (std::vector<std::string>{"began", "ended 1,1023"}));
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"input: dropped a touch at a non-finite point",
                                                     "input: dropped a touch beyond any screen"}));
}

TEST_F(EventDispatchTest, InputIsOffForBothScenesWhileAFadeRuns) {
    addListeningNode();
    engine::director().replaceScene(engine::Scene::create(), 0.5f);
    frames(1);
    ASSERT_TRUE(engine::director().isInTransition());
    events().dispatchKey(engine::KeyCode::Back, false);
    events().dispatchTouch(TouchPhase::Began, {1, 1});
    EXPECT_TRUE(seen.empty());
    frames(29);
    EXPECT_FALSE(engine::director().isInTransition()) << "a 0.5 s fade takes 30 frames";
}

}  // namespace
