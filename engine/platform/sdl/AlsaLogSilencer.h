#pragma once

namespace engine::sdl {

// While alive, the ALSA library writes none of its own error lines to standard error: with no
// sound card it prints half a dozen of them before SDL gives up, and the game already says in one
// line that it plays silently. Does nothing where ALSA is not installed.
class AlsaLogSilencer {
  public:
    AlsaLogSilencer();
    ~AlsaLogSilencer();
    AlsaLogSilencer(const AlsaLogSilencer&) = delete;
    AlsaLogSilencer& operator=(const AlsaLogSilencer&) = delete;

  private:
    [[maybe_unused]] void* library_ = nullptr;  // unused where there is no ALSA
};

}  // namespace engine::sdl
