/*
 * Feeds hand-made SDL events to SdlInput and checks which touches the game's listener receives.
 * The fixture opens a window, starts an engine with headless backends, runs a scene and attaches a
 * recording listener to it. Events go straight to the input object instead of through SDL's queue,
 * so a test controls exactly what arrives and in what order. One test follows clicks through a
 * window whose shape differs from the launch size, the other a touch cut off when the window loses
 * focus.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/EventDispatcher.h"
#include "engine/focus/Focus.h"
#include "engine/platform/headless/HeadlessBackends.h"
#include "engine/platform/sdl/SdlInput.h"
#include "engine/platform/sdl/SdlRuntime.h"
#include "engine/platform/sdl/SdlWindow.h"

namespace {

using engine::Size;
using engine::Vec2;

// The view had 200 × 400 pixels when the game launched (above the window's minimum size).
constexpr Size kLaunchSize{200, 400};

struct ResizedClick {
    const char* name;
    Size resizedTo;
    Vec2 clickAt;   // window coordinates
    Vec2 expected;  // view pixels the game sees
};

void PrintTo(const ResizedClick& c, std::ostream* out) {
    *out << c.name;
}

// The two lists grow together: index i of both describes the same touch event.
struct Touches {
    std::vector<engine::TouchPhase> phases;
    std::vector<Vec2> points;
};

// A real (offscreen) window resized after launch; clicks reach the dispatcher through the same
// letterbox that the picture is drawn with.
class ResizedWindow : public ::testing::TestWithParam<ResizedClick> {
  protected:
    ResizedWindow() {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        window_ = engine::sdl::SdlWindow::open("test", kLaunchSize);
        engine_ = std::make_unique<engine::Engine>(engine::headless::makeBackends({}, {}));
        engine::director().setView(std::make_unique<engine::GLView>("test", kLaunchSize));
        scene_ = engine::Scene::create();
        engine::director().runWithScene(scene_);
        engine::TouchListener listener;
        // Makes a handler for one phase. The inner lambda copies `this` and the phase, so it
        // remains usable after the constructor and `record` itself are gone.
        const auto record = [this](engine::TouchPhase phase) {
            return [this, phase](engine::Touch* touch, engine::Event*) {
                touches_.phases.push_back(phase);
                touches_.points.push_back(touch->locationInView());
            };
        };
        // Needs a wrapper of its own because this handler returns a bool, while the recorder
        // returns nothing.
        listener.onTouchBegan = [this, record](engine::Touch* touch, engine::Event* event) {
            record(engine::TouchPhase::Began)(touch, event);
            return true;
        };
        listener.onTouchMoved = record(engine::TouchPhase::Moved);
        listener.onTouchEnded = record(engine::TouchPhase::Ended);
        listener.onTouchCancelled = record(engine::TouchPhase::Cancelled);
        engine_->events().addListenerWithSceneGraphPriority(std::move(listener), scene_.get());
        // Comes last, since it needs both the engine's dispatcher and the open window.
        input_ = std::make_unique<engine::sdl::SdlInput>(engine_->events(), *window_, kLaunchSize);
    }
    // The destructor body runs before the members are destroyed, so the director shuts down while
    // the scene, engine and window still exist.
    ~ResizedWindow() override { engine::director().shutdown(); }

    void resize(Size size) {
        SDL_SetWindowSize(&window_->window(), int(size.width), int(size.height));
        SDL_PumpEvents();
        // Throws away what the resize left in the queue. The input object is never handed a resize
        // event, so the clicks have to be mapped by the window's present size.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void mouse(Uint32 type, Vec2 at) {
        SDL_Event event{};
        event.type = type;
        if (type == SDL_MOUSEMOTION) {
            event.motion.x = int(at.x);
            event.motion.y = int(at.y);
            // Marks the left button as held during the move, which makes it a drag.
            event.motion.state = SDL_BUTTON_LMASK;
        } else {
            event.button.button = SDL_BUTTON_LEFT;
            event.button.x = int(at.x);
            event.button.y = int(at.y);
        }
        input_->handle(event);
    }

    // Declared first and so destroyed last, after the input, scene, engine and window below.
    engine::sdl::SdlRuntime runtime_;
    std::unique_ptr<engine::sdl::SdlWindow> window_;
    std::unique_ptr<engine::Engine> engine_;
    engine::RefPtr<engine::Scene> scene_;
    std::unique_ptr<engine::sdl::SdlInput> input_;
    Touches touches_;
};

TEST_P(ResizedWindow, AClickLandsOnTheViewPixelUnderIt) {
    const ResizedClick& c = GetParam();
    resize(c.resizedTo);
    // The expected points hold only at this size, so the test stops here if the window did not
    // take it.
    ASSERT_EQ(window_->outputSize(), c.resizedTo);
    mouse(SDL_MOUSEBUTTONDOWN, c.clickAt);
    mouse(SDL_MOUSEBUTTONUP, c.clickAt);
    ASSERT_EQ(touches_.points.size(), 2u);
    for (const Vec2& point : touches_.points) {
        EXPECT_NEAR(point.x, c.expected.x, 1e-3f);
        EXPECT_NEAR(point.y, c.expected.y, 1e-3f);
    }
}

// The view is scaled by the smaller of the two side ratios and centred. At 600 by 400 the scale is
// 1 with bars of 200, so x 260 becomes 60. At 400 by 1000 the scale is 2 and the picture 800 high,
// with bars of 100, so (120, 260) becomes (120 / 2, 160 / 2) = (60, 80). A click on the left bar
// is still delivered, at x 100 - 200 = -100.
INSTANTIATE_TEST_SUITE_P(
    Resizes, ResizedWindow,
    ::testing::Values(ResizedClick{"AsLaunched", {200, 400}, {60, 80}, {60, 80}},
                      ResizedClick{"WiderBarsAtTheSides", {600, 400}, {260, 80}, {60, 80}},
                      ResizedClick{"DoubledAndTaller", {400, 1000}, {120, 260}, {60, 80}},
                      ResizedClick{"OnTheLeftBar", {600, 400}, {100, 200}, {-100, 200}}),
    [](const auto& info) { return std::string(info.param.name); });

// Uses the parameterised fixture without a parameter, so it must not call GetParam(). The window
// keeps its launch size.
TEST_F(ResizedWindow, LosingFocusCancelsTheTouchInProgress) {
    mouse(SDL_MOUSEBUTTONDOWN, {10, 10});
    mouse(SDL_MOUSEMOTION, {20, 30});
    SDL_Event focusLost{};
    focusLost.type = SDL_WINDOWEVENT;
    focusLost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    input_->handle(focusLost);
    mouse(SDL_MOUSEBUTTONUP, {20, 30});  // the button comes up after: nothing more
    EXPECT_EQ(touches_.phases, (std::vector{engine::TouchPhase::Began, engine::TouchPhase::Moved,
                                            engine::TouchPhase::Cancelled}));
    EXPECT_FALSE(input_->touchInProgress());
}

}  // namespace
