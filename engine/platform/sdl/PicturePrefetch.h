#pragma once

#include <SDL.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/platform/sdl/SdlHandles.h"

namespace engine::sdl {

// Decodes picture files on SDL threads ahead of their use: the first screen's while the window
// opens, and later a picture larger than any the game draws while the screen before its own stays
// up. Such a picture is made as small as it is ever drawn on that thread, one at a time, so that
// only one is held at full size at once. The picture loader takes what it asks for.
class PicturePrefetch {
  public:
    explicit PicturePrefetch(const std::vector<std::string>& paths);
    ~PicturePrefetch();
    PicturePrefetch(const PicturePrefetch&) = delete;
    PicturePrefetch& operator=(const PicturePrefetch&) = delete;

    struct Decoded {
        SurfaceHandle surface;  // null when it was not asked for here or could not be decoded
        Size filePixels;        // the file's picture
        int reduction = 1;      // how many times smaller the surface is on each side
    };

    // The decoded picture of `path`, once its thread is done; without a surface when it was not
    // asked for here or could not be decoded (the loader then tries itself and reports).
    Decoded take(const std::string& path);
    // Whether `path` is still being decoded here; a file whose first bytes state a picture
    // larger than any the game draws starts being decoded when first asked about.
    bool isDecodingAhead(const std::string& path);
    // Waits for every thread and frees what nobody took; returns their paths, decoded for
    // nothing.
    std::vector<std::string> dropUntaken();
    // Frees what nobody took of what is done (a screen that was asked for and never came).
    void dropFinishedUntaken();

  private:
    struct Job {
        std::string path;
        std::mutex* oversizedTurn = nullptr;
        SDL_Thread* thread = nullptr;
        SDL_Surface* surface = nullptr;
        Size filePixels;
        int reduction = 1;
        std::atomic<bool> done = false;
    };
    void start(const std::string& path);
    std::vector<std::unique_ptr<Job>>::iterator jobOf(const std::string& path);
    static int decode(void* job);
    static void finish(Job& job);

    std::mutex oversizedTurn_;
    std::vector<std::unique_ptr<Job>> jobs_;
};

}  // namespace engine::sdl
