#pragma once

namespace engine::sdl {

// SDL and SDL2_image for the life of one session; subsystems (video, audio) are opened by the
// objects that need them. Check ok() before going on.
class SdlRuntime {
  public:
    SdlRuntime();
    ~SdlRuntime();
    SdlRuntime(const SdlRuntime&) = delete;
    SdlRuntime& operator=(const SdlRuntime&) = delete;

    bool ok() const { return ok_; }

  private:
    bool ok_ = false;
};

}  // namespace engine::sdl
