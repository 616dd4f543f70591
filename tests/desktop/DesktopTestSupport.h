#pragma once

#include <SDL.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Geometry.h"
#include "tests/support/ScratchFolder.h"

namespace desktop_tests {

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempDir {
  public:
    const std::filesystem::path& path() const { return folder_.path(); }
    std::filesystem::path write(const std::string& name, std::string_view bytes) const;

  private:
    testing_support::ScratchFolder folder_{"picture-pairs-test"};
};

// One run of the game executable: its exit status and everything it wrote, both streams.
struct GameOutput {
    int status = -1;  // -1 when it did not exit normally (a signal)
    std::string text;
};
GameOutput runGame(const std::vector<std::string>& arguments, const TempDir& dir,
                   const std::string& input = "/dev/null");

// The same without a display (SDL's dummy video driver, drawing in software); the test's own
// environment is left as it was.
GameOutput runGameWithoutDisplay(const std::vector<std::string>& arguments, const TempDir& dir);

// Writes an RGBA picture, row by row from the top, as PNG.
void writePng(const std::filesystem::path& file, int width, int height,
              const std::vector<SDL_Color>& pixels);

// What a renderer has drawn so far, read back as RGBA.
class Pixels {
  public:
    explicit Pixels(SDL_Renderer& renderer);
    SDL_Color at(int x, int y) const;
    SDL_Color at(engine::Vec2 point) const;

  private:
    int width_ = 0;
    int height_ = 0;
    std::vector<Uint32> data_;
};

}  // namespace desktop_tests
