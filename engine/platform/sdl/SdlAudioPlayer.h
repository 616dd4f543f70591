#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/platform/AudioPlayer.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine::sdl {

// Plays the game's sounds with SDL2_mixer: one music stream by file, effects as chunks decoded
// once per file. Files are looked up in the assets folder. Without a sound device it logs one
// line and every call does nothing.
class SdlAudioPlayer final : public AudioPlayer {
  public:
    explicit SdlAudioPlayer(std::string assetsDir);
    ~SdlAudioPlayer() override;
    SdlAudioPlayer(const SdlAudioPlayer&) = delete;
    SdlAudioPlayer& operator=(const SdlAudioPlayer&) = delete;

    bool hasDevice() const { return open_; }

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

    std::string pathOf(const std::string& file) const;
    Mix_Chunk* chunkFor(const std::string& file);

    std::string assetsDir_;
    bool open_ = false;
    std::string musicFile_;
    MusicHandle music_;
    std::unordered_map<std::string, ChunkHandle> chunks_;  // null: the file does not decode
    unsigned lastEffectId_ = 0;
};

}  // namespace engine::sdl
