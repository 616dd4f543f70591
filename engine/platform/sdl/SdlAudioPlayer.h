#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/platform/AudioPlayer.h"
#include "engine/platform/sdl/AlsaLogSilencer.h"
#include "engine/platform/sdl/FileArrival.h"

struct Mix_Chunk;
struct SDL_Thread;
typedef struct _Mix_Music Mix_Music;

namespace engine::sdl {

// Plays the game's sounds with SDL2_mixer: one music stream by file, effects as chunks decoded
// once per file. Files are looked up in the assets folder. Without a sound device it logs one
// line and every call does nothing. The device opens on a worker thread, since a sound server can
// take longer to answer than the whole first frame takes: music asked for meanwhile starts once
// the device is open, an effect waits for it, and the worker's log lines wait for the next call.
// Music whose file is still streaming in (a browser) starts once it is in.
class SdlAudioPlayer final : public AudioPlayer {
  public:
    explicit SdlAudioPlayer(std::string assetsDir);
    ~SdlAudioPlayer() override;
    SdlAudioPlayer(const SdlAudioPlayer&) = delete;
    SdlAudioPlayer& operator=(const SdlAudioPlayer&) = delete;

    // Waits until the device is open or known to be missing.
    bool hasDevice();

    void playBackgroundMusic(const std::string& file, bool loop) override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    unsigned playEffect(const std::string& file, bool loop, float pitch, float pan,
                        float gain) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;

  private:
    struct MixerDeleter {
        void operator()(Mix_Chunk* chunk) const;
        void operator()(Mix_Music* music) const;
    };
    using ChunkHandle = std::unique_ptr<Mix_Chunk, MixerDeleter>;
    using MusicHandle = std::unique_ptr<Mix_Music, MixerDeleter>;

    enum class Device { Opening, Open, Missing };

    void openDevice();
    void waitForDevice();
    // Both with mutex_ held.
    void startMusic(const std::string& file, bool loop);
    void awaitMusic(const std::string& file, bool loop);
    void flushLog();

    std::string pathOf(const std::string& file) const;
    Mix_Chunk* chunkFor(const std::string& file);

    AlsaLogSilencer alsaLog_;  // first: it outlives the device
    std::string assetsDir_;
    // Guards everything below that the worker touches.
    std::mutex mutex_;
    Device device_ = Device::Opening;
    std::vector<std::string> pendingLog_;
    // What the music should be once the device is open.
    std::string wantedMusic_;
    bool wantedLoop_ = false;
    bool musicPaused_ = false;
    std::string musicFile_;
    std::vector<std::uint8_t> musicFrames_;  // what music_ streams from: it must outlive it
    MusicHandle music_;
    FileArrival musicArrival_;
    std::unordered_map<std::string, ChunkHandle> chunks_;  // null: the file does not decode
    unsigned lastEffectId_ = 0;
    // An SDL thread, not a std::thread: SDL frees what it keeps per thread (its error text) only
    // for threads it started.
    struct ThreadJoiner {
        void operator()(SDL_Thread* thread) const;
    };
    std::unique_ptr<SDL_Thread, ThreadJoiner>
        opener_;  // last: it starts once everything it touches exists
};

}  // namespace engine::sdl
