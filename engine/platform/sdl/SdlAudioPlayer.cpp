#include "engine/platform/sdl/SdlAudioPlayer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/Log.h"

namespace engine::sdl {
namespace {

constexpr int kSampleRate = 44100;
constexpr int kChannels = 2;
constexpr int kBufferSamples = 1024;
constexpr int kMixingChannels = 16;

}  // namespace

void SdlAudioPlayer::MixerDeleter::operator()(Mix_Chunk* chunk) const {
    Mix_FreeChunk(chunk);
}
void SdlAudioPlayer::MixerDeleter::operator()(Mix_Music* music) const {
    Mix_FreeMusic(music);
}

SdlAudioPlayer::SdlAudioPlayer(std::string assetsDir) : assetsDir_(std::move(assetsDir)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("audio: no sound device (%s); the game plays silently", SDL_GetError());
        return;
    }
    Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, kChannels, kBufferSamples) != 0) {
        log("audio: no sound device (%s); the game plays silently", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(kMixingChannels);
    open_ = true;
}

SdlAudioPlayer::~SdlAudioPlayer() {
    if (!open_) {
        return;
    }
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    music_.reset();
    chunks_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string SdlAudioPlayer::pathOf(const std::string& file) const {
    if (assetsDir_.empty() || (!file.empty() && file.front() == '/')) {
        return file;
    }
    return assetsDir_ + "/" + file;
}

void SdlAudioPlayer::playBackgroundMusic(const std::string& file, bool loop) {
    if (!open_) {
        return;
    }
    if (!music_ || file != musicFile_) {
        Mix_HaltMusic();
        music_.reset(Mix_LoadMUS(pathOf(file).c_str()));
        musicFile_ = file;
        if (!music_) {
            log("audio: cannot load music \"%s\" (%s)", file.c_str(), Mix_GetError());
            return;
        }
    }
    Mix_PlayMusic(music_.get(), loop ? -1 : 1);
}

void SdlAudioPlayer::pauseBackgroundMusic() {
    if (open_) {
        Mix_PauseMusic();
    }
}

void SdlAudioPlayer::resumeBackgroundMusic() {
    if (open_) {
        Mix_ResumeMusic();
    }
}

Mix_Chunk* SdlAudioPlayer::chunkFor(const std::string& file) {
    if (auto found = chunks_.find(file); found != chunks_.end()) {
        return found->second.get();
    }
    ChunkHandle chunk(Mix_LoadWAV(pathOf(file).c_str()));
    if (!chunk) {
        log("audio: cannot load sound \"%s\" (%s)", file.c_str(), Mix_GetError());
    }
    return chunks_.emplace(file, std::move(chunk)).first->second.get();
}

unsigned SdlAudioPlayer::playEffect(const std::string& file, bool loop, float, float pan,
                                    float gain) {
    if (!open_) {
        return 0;
    }
    Mix_Chunk* chunk = chunkFor(file);
    if (!chunk) {
        return 0;
    }
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) {
        return 0;  // every channel busy: the effect is dropped, as on a phone
    }
    // SDL_mixer cannot change pitch; the game always asks for 1.
    Mix_Volume(channel,
               static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    // Full volume on the near side, the far side fades out; centred (255, 255) means no panning,
    // which also clears what an earlier effect left on this channel.
    const float side = std::clamp(pan, -1.0f, 1.0f);
    const auto level = [](float v) {
        return static_cast<Uint8>(std::lround(std::min(1.0f, v) * 255));
    };
    Mix_SetPanning(channel, level(1 - side), level(1 + side));
    return ++lastEffectId_;
}

void SdlAudioPlayer::pauseAllEffects() {
    if (open_) {
        Mix_Pause(-1);
    }
}

void SdlAudioPlayer::resumeAllEffects() {
    if (open_) {
        Mix_Resume(-1);
    }
}

}  // namespace engine::sdl
