/*
 * Checks which listeners a touch or a key reaches, in what order, and when input is held back. The
 * callbacks append strings to vectors of the fixture, so an expectation compares the whole
 * history, order and repeats included. EventDispatchTest hangs one listening node under the
 * running scene and sends it input directly. ListenerOrder builds a whole tree from a table row,
 * attaches listeners by node name, and compares the names heard with the row's list.
 */
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "engine/EventDispatcher.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "tests/engine/EngineFixture.h"

namespace {

using engine::TouchPhase;

// The callbacks capture this and write to seen, so they may be called only while the fixture
// lives.
class EventDispatchTest : public EngineTest {
  protected:
    // Adds a node with a touch and a key listener to the running scene. The scene owns the node,
    // so the returned pointer is good only as long as the node stays in the tree. claimTouches
    // becomes the answer of onTouchBegan, which decides whether the node hears the end of that
    // touch.
    engine::Node* addListeningNode(bool claimTouches = true) {
        engine::RefPtr<engine::Node> node = engine::Node::create();
        // The pointer is taken before the move, which leaves node empty.
        engine::Node* raw = node.get();
        scene().addChild(std::move(node));
        engine::TouchListener touch;
        touch.onTouchBegan = [this, claimTouches](engine::Touch*, engine::Event*) {
            seen.push_back("began");
            return claimTouches;
        };
        touch.onTouchEnded = [this](engine::Touch* t, engine::Event*) {
            // The touch reports its place with y growing downwards from the top; the conversion
            // flips it. On the 1024 high view y 1000 becomes 1024 - 1000 = 24. The casts to int
            // keep the expected strings free of decimals.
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

// Input sent during the pause is lost, not queued: after the resume the history holds just the new
// key. The 6 in "key 6" is the numeric value of KeyCode::Back, so renumbering that enum breaks
// this test.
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

// Five dispatches leave two entries. The NaN point and the far one are dropped with a log line
// each; the second Began comes while the first touch is still down and is dropped without one. The
// end at y 1 reads 1024 - 1 = 1023.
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

// The listening node belongs to the outgoing scene, since it is added before replaceScene.
TEST_F(EventDispatchTest, InputIsOffForBothScenesWhileAFadeRuns) {
    addListeningNode();
    engine::director().replaceScene(engine::Scene::create(), 0.5f);
    // This frame already counts towards the fade: with the 29 below it makes the 30 frames of 0.5
    // s.
    frames(1);
    ASSERT_TRUE(engine::director().isInTransition());
    events().dispatchKey(engine::KeyCode::Back, false);
    events().dispatchTouch(TouchPhase::Began, {1, 1});
    EXPECT_TRUE(seen.empty());
    frames(29);
    EXPECT_FALSE(engine::director().isInTransition()) << "a 0.5 s fade takes 30 frames";
}

// A tree of nodes under the running scene, listeners on some of them, and the order a touch
// and a key reach them: front-most node first, listeners of one node in the order they were
// added, nodes outside the running scene never.
struct PlacedNode {
    // Key of the node in build() and the text its listeners record, so it must be unique within a
    // case.
    const char* name;
    const char* parent;  // "scene" for the running scene, "" for a node in no scene
    // Not used for a node in no scene, which has no siblings to be sorted among.
    int z;
};
struct OrderCase {
    const char* name;
    // A parent must stand before its children, because build() looks it up among the nodes already
    // made.
    std::vector<PlacedNode> nodes;  // added in this order
    // Names in the order of registration. A name given twice puts two pairs of listeners on that
    // node.
    std::vector<std::string> listeners;
    // The order expected of the touch and of the key alike.
    std::vector<std::string> heard;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in messages
// instead of its raw bytes.
void PrintTo(const OrderCase& c, std::ostream* out) {
    *out << c.name;
}

class ListenerOrder : public EngineTest, public ::testing::WithParamInterface<OrderCase> {
  protected:
    // Makes the nodes first and then the listeners, so the order of registration is independent of
    // the order of the tree. An unknown parent or listener name makes at() throw, which fails the
    // test instead of skipping the entry.
    void build(const OrderCase& c) {
        // The scene is entered under its own name, so that a row can use it as a parent and also
        // put listeners on it.
        std::map<std::string, engine::Node*> placed{{"scene", &scene()}};
        for (const PlacedNode& n : c.nodes) {
            engine::RefPtr<engine::Node> node = engine::Node::create();
            placed[n.name] = node.get();
            if (std::string(n.parent).empty()) {
                // No tree owns this node, and placed has only raw pointers, so the fixture must
                // hold the reference or the node would be gone before its listeners are added.
                detached_.push_back(std::move(node));
            } else {
                placed.at(n.parent)->addChild(std::move(node), n.z);
            }
        }
        for (const std::string& name : c.listeners) {
            engine::TouchListener touch;
            // The name is captured by copy: a case passed as a temporary is destroyed when the
            // calling statement ends, long before the callback runs.
            touch.onTouchBegan = [this, name](engine::Touch*, engine::Event*) {
                touched.push_back(name);
                // Declining lets the touch go on to the next listener, so one touch records the
                // whole order.
                return false;
            };
            engine::KeyListener key;
            key.onKeyReleased = [this, name](engine::KeyCode, engine::Event*) {
                keyed.push_back(name);
            };
            events().addListenerWithSceneGraphPriority(std::move(touch), placed.at(name));
            events().addListenerWithSceneGraphPriority(std::move(key), placed.at(name));
        }
    }
    engine::EventDispatcher& events() { return engine::Engine::get().events(); }
    std::vector<std::string> touched;
    std::vector<std::string> keyed;

  private:
    // Keeps the nodes outside the scene alive until the test ends.
    std::vector<engine::RefPtr<engine::Node>> detached_;
};

TEST_P(ListenerOrder, FrontMostFirst) {
    build(GetParam());
    events().dispatchTouch(TouchPhase::Began, {1, 1});
    events().dispatchTouch(TouchPhase::Ended, {1, 1});
    events().dispatchKey(engine::KeyCode::Back, false);
    EXPECT_EQ(touched, GetParam().heard);
    EXPECT_EQ(keyed, GetParam().heard);
}

// Two rules explain the rows: siblings go by z, the later one first on a tie, and a negative z
// puts a child behind its own parent. So in "TheSceneLast" the scene is heard before a, whose z is
// -3. In "DeepBranchesByTheirTopNodes" right is the later sibling, so its branch is finished
// first: right, then rightLeaf at -1. In the other branch leftLeaf at 2 precedes left, and
// leftDeep at -2 comes after leftLeaf but still before left, as it belongs to leftLeaf's subtree.
INSTANTIATE_TEST_SUITE_P(
    Table, ListenerOrder,
    ::testing::Values(
        OrderCase{
            "LaterSiblingFirst", {{"a", "scene", 0}, {"b", "scene", 0}}, {"a", "b"}, {"b", "a"}},
        OrderCase{"HigherZFirst",
                  {{"high", "scene", 5}, {"low", "scene", -1}, {"mid", "scene", 0}},
                  {"low", "high", "mid"},
                  {"high", "mid", "low"}},
        OrderCase{"ChildBeforeItsParent",
                  {{"parent", "scene", 0}, {"child", "parent", 0}},
                  {"parent", "child"},
                  {"child", "parent"}},
        OrderCase{"ParentBeforeAChildBehindIt",
                  {{"parent", "scene", 0}, {"behind", "parent", -1}, {"front", "parent", 1}},
                  {"behind", "front", "parent"},
                  {"front", "parent", "behind"}},
        OrderCase{"TheSceneLast", {{"a", "scene", -3}}, {"scene", "a"}, {"scene", "a"}},
        OrderCase{"DeepBranchesByTheirTopNodes",
                  {{"left", "scene", 0},
                   {"right", "scene", 0},
                   {"leftLeaf", "left", 2},
                   {"leftDeep", "leftLeaf", -2},
                   {"rightLeaf", "right", -1}},
                  {"leftDeep", "rightLeaf", "leftLeaf", "left", "right"},
                  {"right", "rightLeaf", "leftLeaf", "leftDeep", "left"}},
        OrderCase{"OneNodesListenersInTheOrderAdded",
                  {{"a", "scene", 0}, {"b", "scene", 1}},
                  {"a", "b", "a", "b"},
                  {"b", "b", "a", "a"}},
        OrderCase{"NodesOutsideTheSceneHearNothing",
                  {{"loose", "", 0}, {"looseChild", "loose", 0}, {"a", "scene", 0}},
                  {"loose", "looseChild", "a"},
                  {"a"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The order follows the tree as it is at each touch: nodes moved, removed and added between two
// touches.
TEST_F(ListenerOrder, FollowsTheTreeFromTouchToTouch) {
    // The case's name and its heard list stay empty, as build() reads neither.
    build({"", {{"a", "scene", 0}, {"b", "scene", 0}}, {"a", "b"}, {}});
    // Sends one full touch and returns a copy of what it reached. Clearing first keeps the earlier
    // touches out of each expectation.
    const auto touch = [this] {
        touched.clear();
        events().dispatchTouch(TouchPhase::Began, {1, 1});
        events().dispatchTouch(TouchPhase::Ended, {1, 1});
        return touched;
    };
    ASSERT_EQ(touch(), (std::vector<std::string>{"b", "a"}));
    // a was added first at the same z, so it is the front of the list. The RefPtr keeps it alive
    // once the scene lets go, and its listener is heard again below without a new registration.
    engine::RefPtr<engine::Node> a = scene().children().front();
    scene().removeChild(a.get());
    EXPECT_EQ(touch(), (std::vector<std::string>{"b"})) << "a node out of the scene";
    scene().addChild(a, 1);
    EXPECT_EQ(touch(), (std::vector<std::string>{"a", "b"})) << "back in front";
    engine::RefPtr<engine::Node> b = scene().children().front();
    // b is still a child of the scene here. The next touch reaches it once, so addChild moves the
    // node and does not leave it in both places.
    a->addChild(b, -1);
    EXPECT_EQ(touch(), (std::vector<std::string>{"a", "b"})) << "moved behind a, under it";
    // Takes away a's own listeners; its child b keeps hearing touches.
    events().removeListenersForTarget(a.get());
    EXPECT_EQ(touch(), (std::vector<std::string>{"b"}));
}

}  // namespace
