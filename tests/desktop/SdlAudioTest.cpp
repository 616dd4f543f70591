#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdlib>

#include "engine/platform/sdl/SdlAudioPlayer.h"
#include "engine/platform/sdl/SdlRuntime.h"
#include "tests/desktop/DesktopTestSupport.h"

namespace {

using desktop_tests::LogLines;

// The dummy driver plays in real time without a sound card.
class SdlAudio : public ::testing::Test {
  protected:
    static void useDriver(const char* name) { setenv("SDL_AUDIODRIVER", name, 1); }
    engine::sdl::SdlRuntime runtime_;
};

TEST_F(SdlAudio, MusicAndEffectsFollowTheCallsInOrder) {
    useDriver("dummy");
    LogLines log;
    engine::sdl::SdlAudioPlayer audio(PP_ASSETS_DIR);
    ASSERT_TRUE(audio.hasDevice());
    // SDL_mixer marks a pause with SDL's tick count, so a pause in the first millisecond after
    // SDL starts would not register.
    while (SDL_GetTicks() == 0) {
        SDL_Delay(1);
    }

    audio.playBackgroundMusic("BGM.mp3", true);
    EXPECT_TRUE(Mix_PlayingMusic());
    EXPECT_FALSE(Mix_PausedMusic());
    audio.pauseBackgroundMusic();
    EXPECT_TRUE(Mix_PausedMusic());
    audio.resumeBackgroundMusic();
    EXPECT_FALSE(Mix_PausedMusic());

    EXPECT_NE(audio.playEffect("Click.mp3", false, 1, 0, 1), 0u);
    EXPECT_NE(audio.playEffect("Click.mp3", false, 1, -1, 0.5f), 0u);
    EXPECT_EQ(Mix_Playing(-1), 2);
    audio.pauseAllEffects();
    EXPECT_EQ(Mix_Paused(-1), 2);
    audio.resumeAllEffects();
    EXPECT_EQ(Mix_Paused(-1), 0);
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

TEST_F(SdlAudio, AMissingFileIsLoggedOnceAndPlaysNothing) {
    useDriver("dummy");
    LogLines log;
    engine::sdl::SdlAudioPlayer audio(PP_ASSETS_DIR);
    EXPECT_EQ(audio.playEffect("no_such_sound.mp3", false, 1, 0, 1), 0u);
    EXPECT_EQ(audio.playEffect("no_such_sound.mp3", false, 1, 0, 1), 0u);
    audio.playBackgroundMusic("no_such_music.mp3", true);
    EXPECT_FALSE(Mix_PlayingMusic());
    EXPECT_EQ(log.countContaining("no_such_sound.mp3"), 1);
    EXPECT_EQ(log.countContaining("no_such_music.mp3"), 1);
    EXPECT_EQ(log.lines().size(), 2u);
}

TEST_F(SdlAudio, WithoutADeviceOneLineThenSilence) {
    useDriver("no-such-driver");
    LogLines log;
    {
        engine::sdl::SdlAudioPlayer audio(PP_ASSETS_DIR);
        EXPECT_FALSE(audio.hasDevice());
        audio.playBackgroundMusic("BGM.mp3", true);
        audio.pauseBackgroundMusic();
        audio.resumeBackgroundMusic();
        EXPECT_EQ(audio.playEffect("Click.mp3", false, 1, 0, 1), 0u);
        audio.pauseAllEffects();
        audio.resumeAllEffects();
    }
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("no sound device"), std::string::npos) << log.lines()[0];
}

}  // namespace
