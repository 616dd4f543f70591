#pragma once

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/sdl/SdlHandles.h"

namespace engine::sdl {

// Decodes a few picture files on SDL threads while the window opens, so that the first frame
// does not wait for them. The picture loader takes what it asks for; the rest is dropped.
class PicturePrefetch {
  public:
    explicit PicturePrefetch(const std::vector<std::string>& paths);
    ~PicturePrefetch();
    PicturePrefetch(const PicturePrefetch&) = delete;
    PicturePrefetch& operator=(const PicturePrefetch&) = delete;

    // The decoded picture of `path`, once its thread is done; null when it was not asked for
    // here or could not be decoded (the loader then tries itself and reports).
    SurfaceHandle take(const std::string& path);
    // Waits for every thread and frees what nobody took; returns their paths, decoded for
    // nothing.
    std::vector<std::string> dropUntaken();

  private:
    struct Job {
        std::string path;
        SDL_Thread* thread = nullptr;
        SDL_Surface* surface = nullptr;
    };
    static int decode(void* job);
    static void finish(Job& job);

    std::vector<std::unique_ptr<Job>> jobs_;
};

}  // namespace engine::sdl
