/*
 * Drives SdlAudioPlayer and checks it from two sides: SDL_mixer is asked what is playing or
 * paused, and the captured log shows what was reported. The audio driver is chosen through an
 * environment variable, which has to be set before the player is constructed. Later tests build
 * sound files by hand, byte by byte, to check which ones are accepted as short effects and what
 * the log says about the others.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdlib>
#include <functional>
#include <string>

#include <sys/stat.h>

#include "engine/platform/sdl/SdlAudioPlayer.h"
#include "engine/platform/sdl/SdlRuntime.h"
#include "tests/desktop/DesktopTestSupport.h"
#include "tests/support/LogCapture.h"

namespace {

using testing_support::LogCapture;

// The dummy driver plays in real time without a sound card.
class SdlAudio : public ::testing::Test {
  protected:
    // The variable outlives the test that sets it, so the tests here set their own driver and do
    // not rely on an earlier one. The last argument overwrites a value that is already there.
    static void useDriver(const char* name) { setenv("SDL_AUDIODRIVER", name, 1); }
    engine::sdl::SdlRuntime runtime_;
};

TEST_F(SdlAudio, MusicAndEffectsFollowTheCallsInOrder) {
    useDriver("dummy");
    LogCapture log;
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
    // Channel -1 stands for all channels and turns the answer into a count. Paused channels still
    // count as playing, which is why pausing is checked with Mix_Paused.
    EXPECT_EQ(Mix_Playing(-1), 2);
    audio.pauseAllEffects();
    EXPECT_EQ(Mix_Paused(-1), 2);
    audio.resumeAllEffects();
    EXPECT_EQ(Mix_Paused(-1), 0);
    // The streamed part is evaluated only on failure, so front() is not called on an empty log.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

TEST_F(SdlAudio, AMissingFileIsLoggedOnceAndPlaysNothing) {
    useDriver("dummy");
    LogCapture log;
    engine::sdl::SdlAudioPlayer audio(PP_ASSETS_DIR);
    EXPECT_EQ(audio.playEffect("no_such_sound.mp3", false, 1, 0, 1), 0u);
    EXPECT_EQ(audio.playEffect("no_such_sound.mp3", false, 1, 0, 1), 0u);
    audio.playBackgroundMusic("no_such_music.mp3", true);
    EXPECT_FALSE(Mix_PlayingMusic());
    EXPECT_EQ(log.countContaining("no_such_sound.mp3"), 1);
    EXPECT_EQ(log.countContaining("no_such_music.mp3"), 1);
    // Three failed requests but two lines in all: the repeated effect adds none, and nothing else
    // was logged.
    EXPECT_EQ(log.lines().size(), 2u);
}

TEST_F(SdlAudio, WithoutADeviceOneLineThenSilence) {
    useDriver("no-such-driver");
    // The player is destroyed before the log is counted, so a line written on its way out would be
    // noticed as well.
    LogCapture log;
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

namespace {

// `seconds` of MPEG-1 layer III frames at 128 kbit/s and 44.1 kHz, each all zeros after its
// header: silence to a decoder.
std::string silentMp3(double seconds) {
    // A frame holds 1152 samples, and adding 0.5 rounds to the nearest whole frame. 12 s gives
    // 459.375, so 459 frames or about 11.99 s; 9.5 s gives 363.67, so 364 frames or about 9.51 s.
    const int frames = static_cast<int>(seconds * 44100 / 1152 + 0.5);
    std::string mp3;
    for (int i = 0; i < frames; ++i) {
        std::string frame(417, '\0');  // 144 · 128000 / 44100 bytes, no padding
        frame.replace(0, 4, "\xFF\xFB\x90\x64", 4);
        mp3 += frame;
    }
    return mp3;
}

struct OddSound {
    const char* name;
    std::function<void(const desktop_tests::TempDir& dir)> make;  // writes "odd.mp3"
    // The start of the reason, matched right after the opening parenthesis in the log line.
    const char* says;
};

void PrintTo(const OddSound& c, std::ostream* out) {
    *out << c.name;
}

class SdlAudioOddFile : public ::testing::TestWithParam<OddSound> {
  protected:
    engine::sdl::SdlRuntime runtime_;
};

// As an effect, a sound file that is not a short MP3 in a regular file is refused with
// one line saying why, before any decoder sees it.
TEST_P(SdlAudioOddFile, IsRefusedWithOneLineSayingWhy) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    desktop_tests::TempDir dir;
    GetParam().make(dir);
    LogCapture log;
    engine::sdl::SdlAudioPlayer audio(dir.path().string());
    ASSERT_TRUE(audio.hasDevice());
    EXPECT_EQ(audio.playEffect("odd.mp3", false, 1, 0, 1), 0u);
    // Asked a second time to show that the refusal is remembered and not logged again.
    EXPECT_EQ(audio.playEffect("odd.mp3", false, 1, 0, 1), 0u);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("cannot load sound \"odd.mp3\" (" + std::string(GetParam().says)),
              std::string::npos)
        << log.lines()[0];
}

INSTANTIATE_TEST_SUITE_P(
    Files, SdlAudioOddFile,
    ::testing::Values(
        // A FLAC stream's first bytes: the mixer would sniff it and decode all of it.
        OddSound{"FlacNamedMp3",
                 [](const desktop_tests::TempDir& dir) {
                     // The lengths are given explicitly because the bytes contain zeros, at which
                     // a plain literal would end.
                     dir.write("odd.mp3",
                               std::string("fLaC\x80\x00\x00\x22", 8) + std::string(34, '\xFF'));
                 },
                 "not an MP3 stream"},
        OddSound{"NamedPipe",
                 [](const desktop_tests::TempDir& dir) {
                     // Opening a pipe for reading blocks until somebody writes to it, so a player
                     // that simply opened the file would hang here instead of failing.
                     mkfifo((dir.path() / "odd.mp3").c_str(), 0600);
                 },
                 "a named pipe, not a file"},
        OddSound{"TwelveSecondEffect",
                 [](const desktop_tests::TempDir& dir) { dir.write("odd.mp3", silentMp3(12)); },
                 "plays 12.0 s, more than the 10 s a sound effect may"},
        OddSound{"OnlyAnId3Tag",
                 [](const desktop_tests::TempDir& dir) {
                     // A complete tag header that declares a length of zero, with nothing after
                     // it: a valid start, but no frame to play.
                     dir.write("odd.mp3", std::string("ID3\x04\x00\x00\x00\x00\x00\x00", 10));
                 },
                 "not an MP3 stream"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SdlAudioMp3, AShortMp3AfterItsTagPlaysAndJunkAfterItsFramesIsLeftOut) {
    engine::sdl::SdlRuntime runtime;
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    desktop_tests::TempDir dir;
    // The tag's last byte declares four bytes of content, not counting the ten of the header, so
    // the first frame begins at byte 14. The frames last about 9.5 s, under the 10 s limit for
    // effects, and the text at the end belongs to no frame.
    dir.write("tagged.mp3", std::string("ID3\x04\x00\x00\x00\x00\x00\x04", 10) +
                                std::string(4, '\0') + silentMp3(9.5) + "fLaC and more");
    LogCapture log;
    engine::sdl::SdlAudioPlayer audio(dir.path().string());
    ASSERT_TRUE(audio.hasDevice());
    EXPECT_NE(audio.playEffect("tagged.mp3", false, 1, 0, 1), 0u);
    // The same file must also work as music, which goes through a different call of the player.
    audio.playBackgroundMusic("tagged.mp3", true);
    EXPECT_TRUE(Mix_PlayingMusic());
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

}  // namespace
