#include "desktop/EventDrain.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "desktop/FrameInputBudget.h"
#include "engine/platform/sdl/SdlRuntime.h"

namespace {

SDL_Event click(Uint32 type) {
    SDL_Event event{};
    event.type = type;
    event.button.which = 0;
    event.button.button = SDL_BUTTON_LEFT;
    return event;
}

SDL_Event motion(int x) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.which = 0;
    event.motion.x = x;
    return event;
}

constexpr std::size_t kShare = driver::kMaxWindowEventsPerFrame;

struct Burst {
    const char* name;
    std::vector<SDL_Event> queued;
    // How many are handed on in all, frame by frame.
    std::size_t handled;
    // Where the only motion handed on is, if any.
    int motionX = -1;
};

class EventDrain : public ::testing::TestWithParam<Burst> {
  protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override {
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
    }
};

// A burst with no time between its events gives each frame at most its share, keeps the rest
// for the frames after, and hands on only where a run of motion ends.
TEST_P(EventDrain, GivesTheFrameItsTurn) {
    for (SDL_Event event : GetParam().queued) {
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }
    std::vector<int> motions;
    std::size_t handled = 0;
    std::size_t frames = 0;
    // A frame's share is a count and a time: how many a frame takes may vary, never its cap.
    while (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
        std::size_t thisFrame = 0;
        driver::drainEventsForOneFrame([&](const SDL_Event& event) {
            ++thisFrame;
            if (event.type == SDL_MOUSEMOTION) {
                motions.push_back(event.motion.x);
            }
        });
        EXPECT_LE(thisFrame, kShare);
        handled += thisFrame;
        ASSERT_LT(++frames, 10000u);
    }
    EXPECT_EQ(handled, GetParam().handled);
    EXPECT_GE(frames, (GetParam().queued.size() + kShare - 1) / kShare);
    EXPECT_EQ(motions,
              GetParam().motionX < 0 ? std::vector<int>{} : std::vector<int>{GetParam().motionX});
}

std::vector<SDL_Event> clicks(int count) {
    std::vector<SDL_Event> events;
    for (int i = 0; i < count; ++i) {
        events.push_back(click(SDL_MOUSEBUTTONDOWN));
        events.push_back(click(SDL_MOUSEBUTTONUP));
    }
    return events;
}

std::vector<SDL_Event> motionThenClick() {
    std::vector<SDL_Event> events;
    for (int x = 0; x < 50; ++x) {
        events.push_back(motion(x));
    }
    events.push_back(click(SDL_MOUSEBUTTONDOWN));
    return events;
}

INSTANTIATE_TEST_SUITE_P(Table, EventDrain,
                         ::testing::Values(Burst{"AFewClicksAllAtOnce", clicks(3), 6},
                                           Burst{"AStormOfClicksFrameByFrame", clicks(300), 600},
                                           Burst{"MotionEndsWhereItStops", motionThenClick(), 2,
                                                 49}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
