#include "engine/platform/sdl/SdlAudioPlayer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/platform/Mp3Check.h"
#include "engine/platform/SoundLimits.h"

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

void SdlAudioPlayer::ThreadJoiner::operator()(SDL_Thread* thread) const {
    SDL_WaitThread(thread, nullptr);
}

SdlAudioPlayer::SdlAudioPlayer(std::string assetsDir) : assetsDir_(std::move(assetsDir)) {
    const auto openOnWorker = [](void* player) {
        static_cast<SdlAudioPlayer*>(player)->openDevice();
        return 0;
    };
    opener_.reset(SDL_CreateThread(openOnWorker, "audio-open", this));
    if (!opener_) {
        openDevice();  // no thread to spare: open it here
    }
}

SdlAudioPlayer::~SdlAudioPlayer() {
    waitForDevice();
    std::lock_guard lock(mutex_);
    musicArrival_.cancel();
    flushLog();
    if (device_ != Device::Open) {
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

void SdlAudioPlayer::openDevice() {
    bool open = false;
    std::string failure;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        failure = SDL_GetError();
    } else {
        Mix_Init(MIX_INIT_MP3);
        if (Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, kChannels, kBufferSamples) != 0) {
            failure = Mix_GetError();
            Mix_Quit();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        } else {
            Mix_AllocateChannels(kMixingChannels);
            open = true;
        }
    }
    std::lock_guard lock(mutex_);
    if (!open) {
        device_ = Device::Missing;
        pendingLog_.push_back("audio: no sound device (" + failure + "); the game plays silently");
        return;
    }
    device_ = Device::Open;
    if (!wantedMusic_.empty()) {
        startMusic(wantedMusic_, wantedLoop_);
        if (musicPaused_) {
            Mix_PauseMusic();
        }
    }
}

void SdlAudioPlayer::waitForDevice() {
    opener_.reset();
}

bool SdlAudioPlayer::hasDevice() {
    waitForDevice();
    std::lock_guard lock(mutex_);
    flushLog();
    return device_ == Device::Open;
}

void SdlAudioPlayer::flushLog() {
    for (const std::string& line : pendingLog_) {
        log("%s", line.c_str());
    }
    pendingLog_.clear();
}

std::string SdlAudioPlayer::pathOf(const std::string& file) const {
    if (assetsDir_.empty() || (!file.empty() && file.front() == '/')) {
        return file;
    }
    return assetsDir_ + "/" + file;
}

void SdlAudioPlayer::startMusic(const std::string& file, bool loop) {
    musicArrival_.cancel();  // the latest request wins
    if (!music_ || file != musicFile_) {
        Mix_HaltMusic();
        music_.reset();
        if (FileArrival::isArriving(pathOf(file))) {
            awaitMusic(file, loop);
            return;
        }
        musicFile_ = file;
        Mp3Frames mp3 = readMp3Frames(pathOf(file), kMaxMusicFileBytes, std::nullopt);
        musicFrames_ = std::move(mp3.frames);
        // Decoded as MP3 and nothing else, a little at a time as it plays.
        if (mp3.problem.empty()) {
            music_.reset(Mix_LoadMUSType_RW(
                SDL_RWFromConstMem(musicFrames_.data(), static_cast<int>(musicFrames_.size())),
                MUS_MP3, SDL_TRUE));
        }
        if (!music_) {
            pendingLog_.push_back("audio: cannot load music \"" + file + "\" (" +
                                  (mp3.problem.empty() ? Mix_GetError() : mp3.problem) + ")");
            return;
        }
    }
    Mix_PlayMusic(music_.get(), loop ? -1 : 1);
}

// Asked for before its file is in, the music starts once it is, as if asked for then: paused if
// the game has paused it meanwhile.
void SdlAudioPlayer::awaitMusic(const std::string& file, bool loop) {
    musicArrival_.await(pathOf(file), [this, file, loop] {
        std::lock_guard lock(mutex_);
        startMusic(file, loop);
        if (musicPaused_) {
            Mix_PauseMusic();
        }
        flushLog();
    });
}

void SdlAudioPlayer::playBackgroundMusic(const std::string& file, bool loop) {
    std::lock_guard lock(mutex_);
    musicPaused_ = false;
    if (device_ == Device::Opening) {
        wantedMusic_ = file;
        wantedLoop_ = loop;
    } else if (device_ == Device::Open) {
        startMusic(file, loop);
    }
    flushLog();
}

void SdlAudioPlayer::pauseBackgroundMusic() {
    std::lock_guard lock(mutex_);
    musicPaused_ = true;
    if (device_ == Device::Open) {
        Mix_PauseMusic();
    }
    flushLog();
}

void SdlAudioPlayer::resumeBackgroundMusic() {
    std::lock_guard lock(mutex_);
    musicPaused_ = false;
    if (device_ == Device::Open) {
        Mix_ResumeMusic();
    }
    flushLog();
}

Mix_Chunk* SdlAudioPlayer::chunkFor(const std::string& file) {
    if (auto found = chunks_.find(file); found != chunks_.end()) {
        return found->second.get();
    }
    // An effect is decoded whole, so only a short MP3 is let in. Handed nothing but MP3
    // frames, the mixer, which goes by the first bytes, can only take its MP3 decoder.
    const Mp3Frames mp3 = readMp3Frames(pathOf(file), kMaxEffectFileBytes, kMaxEffectSeconds);
    ChunkHandle chunk;
    if (mp3.problem.empty()) {
        chunk.reset(Mix_LoadWAV_RW(
            SDL_RWFromConstMem(mp3.frames.data(), static_cast<int>(mp3.frames.size())), SDL_TRUE));
    }
    if (!chunk) {
        log("audio: cannot load sound \"%s\" (%s)", file.c_str(),
            mp3.problem.empty() ? Mix_GetError() : mp3.problem.c_str());
    }
    return chunks_.emplace(file, std::move(chunk)).first->second.get();
}

unsigned SdlAudioPlayer::playEffect(const std::string& file, bool loop, float, float pan,
                                    float gain) {
    waitForDevice();
    std::lock_guard lock(mutex_);
    flushLog();
    if (device_ != Device::Open) {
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

// No effect plays before the device is open, so there is nothing to pause or resume until then.
void SdlAudioPlayer::pauseAllEffects() {
    std::lock_guard lock(mutex_);
    if (device_ == Device::Open) {
        Mix_Pause(-1);
    }
    flushLog();
}

void SdlAudioPlayer::resumeAllEffects() {
    std::lock_guard lock(mutex_);
    if (device_ == Device::Open) {
        Mix_Resume(-1);
    }
    flushLog();
}

}  // namespace engine::sdl
