/*
 * Checks how AppDelegate launches the game and how it reacts to going to the background and back.
 * The first tests play a short script through GameRun and read the recorded audio calls and field
 * dumps; the others call onLaunch directly on an engine with headless backends.
 */
#include <gtest/gtest.h>

#include "app/GameState.h"
#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/platform/headless/HeadlessBackends.h"
#include "shell/AppDelegate.h"
#include "tests/support/GameRun.h"

namespace {

using testing_support::GameRun;

TEST(Lifecycle, WithSoundOnBackgroundPausesMusicThenEffectsAndForegroundResumesThem) {
    const GameRun run = GameRun::play("wait 0.2\nbackground\nwait 0.5\nforeground\n");
    // Comparing the whole list fixes the order and rules out further audio calls.
    EXPECT_EQ(run.texts("audio"),
              (std::vector<std::string>{"playMusic BGM.mp3 loop=1", "pauseMusic", "pauseAllEffects",
                                        "resumeMusic", "resumeAllEffects"}));
}

TEST(Lifecycle, WithSoundOffNoAudioCallIsMadeAndTheFrameLoopStillStopsAndRestarts) {
    const GameRun run =
        GameRun::play("wait 0.2\nbackground\ndump\nwait 0.5\ndump\nforeground\nwait 0.1\ndump\n",
                      {"--flags", "MUSIC=0"});
    EXPECT_EQ(run.count("audio"), 0);
    // The first two dumps are taken half a second apart in the background, the third 0.1 seconds
    // after the return. At 0.2 seconds the title is still in its one-second entrance, so a running
    // loop would show up as movement.
    const auto dumps = run.dumps();
    EXPECT_EQ(dumps[0]["fields"]["titleSprite"], dumps[1]["fields"]["titleSprite"])
        << "nothing moves while the frame loop is stopped";
    EXPECT_NE(dumps[1]["fields"]["titleSprite"], dumps[2]["fields"]["titleSprite"]);
}

// audio must stay declared before engine_, whose backends hold a callback that appends to it: it
// has to exist first and be destroyed last. The destructor shuts the director down while engine_
// is still alive.
class LaunchTest : public ::testing::Test {
  protected:
    LaunchTest()
        : engine_(engine::headless::makeBackends(
              "", [this](std::string_view l) { audio.emplace_back(l); })) {
        game::resetGameState();
    }
    ~LaunchTest() override { engine::director().shutdown(); }
    std::vector<std::string> audio;
    engine::Engine engine_;
};

TEST_F(LaunchTest, WithoutAViewLaunchMakesTheFallbackViewAndSetsTheDisplayUp) {
    AppDelegate app;
    app.requestSurfaceAttributes();
    const engine::SurfaceAttributes a = engine::Application::surfaceAttributes();
    EXPECT_EQ((std::vector<int>{a.redBits, a.greenBits, a.blueBits, a.alphaBits, a.depthBits,
                                a.stencilBits}),
              (std::vector<int>{8, 8, 8, 8, 24, 8}));
    EXPECT_TRUE(app.onLaunch(engine_));
    engine::Director& director = engine::director();
    ASSERT_NE(director.view(), nullptr);
    EXPECT_EQ(director.view()->name(), "My Game");
    EXPECT_FALSE(director.displayStats());
    EXPECT_EQ(director.animationInterval(), 0.016666668f);
    EXPECT_EQ(director.view()->resolutionPolicy(), engine::ResolutionPolicy::FixedHeight);
    EXPECT_EQ(static_cast<int>(director.view()->resolutionPolicy()), 3);
    EXPECT_EQ(director.runningScene()->name(), "HelloWorld");
}

TEST_F(LaunchTest, AnExistingViewIsKeptAndGetsTheDesignResolution) {
    engine::director().setView(
        std::make_unique<engine::GLView>("platform view", engine::Size{1200, 1920}));
    AppDelegate app;
    app.onLaunch(engine_);
    EXPECT_EQ(engine::director().view()->name(), "platform view");
    // The height is fixed at 1024, so the width is 1200 * 1024 / 1920 = 640.
    EXPECT_EQ(engine::director().visibleSize(), (engine::Size{640, 1024}));
}

}  // namespace
