#pragma once

#include <string>

namespace engine {

// What the game asks of sound. Each backend plays, records or ignores it.
class AudioPlayer {
  public:
    virtual ~AudioPlayer() = default;
    virtual void playBackgroundMusic(const std::string& file, bool loop) = 0;
    virtual void pauseBackgroundMusic() = 0;
    virtual void resumeBackgroundMusic() = 0;
    virtual unsigned playEffect(const std::string& file, bool loop, float pitch, float pan,
                                float gain) = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
};

}  // namespace engine
