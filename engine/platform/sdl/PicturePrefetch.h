#pragma once

#include <SDL.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/platform/PictureReduction.h"
#include "engine/platform/sdl/SdlHandles.h"

namespace engine::sdl {

// Decodes picture files on SDL threads ahead of their use: the first screen's while the window
// opens, and later a picture larger than any the game draws while the screen before its own stays
// up. Such a picture is decoded straight into its size as it is ever drawn, a few at a time while
// the window opens and one at a time later, so that the running screen's frames keep their
// processor. The picture loader takes what it asks for.
class PicturePrefetch {
  public:
    explicit PicturePrefetch(const std::vector<std::string>& paths);
    ~PicturePrefetch();
    PicturePrefetch(const PicturePrefetch&) = delete;
    PicturePrefetch& operator=(const PicturePrefetch&) = delete;

    struct Decoded {
        SurfaceHandle surface;  // null when it was not asked for here or could not be decoded
        bool noRoom = false;    // refused when asked about: no room for it at any size
        Size filePixels;        // the file's picture
        int reduction = 1;      // how many times smaller the surface is on each side
    };

    // The decoded picture of `path`, once its thread is done; without a surface when it was not
    // asked for here or could not be decoded (the loader then tries itself and reports).
    Decoded take(const std::string& path);
    // Whether `path` is still being decoded here; a file whose first bytes state a picture
    // larger than any the game draws starts being decoded when first asked about, made small
    // enough for `roomPixels`; one that cannot fit is refused then, so that it is not decoded
    // on the thread that draws once its screen is built.
    bool isDecodingAhead(const std::string& path, std::uint64_t roomPixels);
    // The pixels that a picture decoded ahead when asked about holds, until it is taken.
    std::uint64_t pixelsHeldAhead(const std::string& path);
    // Waits for every thread and frees what nobody took; returns their paths, decoded for
    // nothing.
    std::vector<std::string> dropUntaken();
    // Whether `path` was decoded here and waits to be taken.
    bool holdsDecoded(const std::string& path);
    // Frees what nobody took of what is done (a screen that was asked for and never came).
    void dropFinishedUntaken();

  private:
    // How many pictures larger than any the game draws are decoded at once.
    class OversizedTurns {
      public:
        // Held while one is decoded: waits until fewer than `atOnce` are.
        class Turn {
          public:
            Turn(OversizedTurns& turns, int atOnce);
            ~Turn();
            Turn(const Turn&) = delete;
            Turn& operator=(const Turn&) = delete;

          private:
            OversizedTurns& turns_;
        };

      private:
        std::mutex mutex_;
        std::condition_variable freed_;
        int decoding_ = 0;
    };
    // Two while the window opens, each on a core of its own; the first screen waits for all.
    static constexpr int kOversizedAtOnceWhileStarting = 2;

    struct Job {
        std::string path;
        OversizedTurns* turns = nullptr;
        int oversizedAtOnce = 1;
        std::uint64_t roomPixels = kAnyPictureRoom;
        std::uint64_t heldPixels = 0;  // known ahead for one asked about later
        bool noRoom = false;
        SDL_Thread* thread = nullptr;
        SDL_Surface* surface = nullptr;
        Size filePixels;
        int reduction = 1;
        std::atomic<bool> done = false;
    };
    void start(const std::string& path, int oversizedAtOnce,
               std::uint64_t roomPixels = kAnyPictureRoom, std::uint64_t heldPixels = 0);
    std::vector<std::unique_ptr<Job>>::iterator jobOf(const std::string& path);
    static int decode(void* job);
    static void finish(Job& job);

    OversizedTurns oversizedTurns_;
    std::vector<std::unique_ptr<Job>> jobs_;
};

}  // namespace engine::sdl
