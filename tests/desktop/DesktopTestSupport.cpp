/*
 * Runs the game executable through the shell and gathers its exit status and output, and writes
 * and reads back pictures for the desktop tests. A run leaves its output in a fixed file of the
 * caller's folder, so a second run in that folder replaces the first one's file. The display-less
 * run is the plain run with one environment variable changed around it.
 */
#include "tests/desktop/DesktopTestSupport.h"

#include <SDL_image.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>

#include <sys/wait.h>

#include "engine/Log.h"
#include "engine/platform/sdl/SdlHandles.h"

namespace desktop_tests {

std::filesystem::path TempDir::write(const std::string& name, std::string_view bytes) const {
    const std::filesystem::path file = path() / name;
    // The unnamed stream closes at the end of this statement, so the bytes are in the file before
    // its path is returned.
    std::ofstream(file, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return file;
}

GameOutput runGame(const std::vector<std::string>& arguments, const TempDir& dir,
                   const std::string& input) {
    // Single quotes keep spaces and shell characters literal, for text that holds no single quote
    // itself.
    const auto quoted = [](const std::string& text) { return "'" + text + "'"; };
    const std::filesystem::path output = dir.path() / "game-output.txt";
    std::string command = quoted(PP_GAME_EXECUTABLE);
    for (const std::string& argument : arguments) {
        command += " " + quoted(argument);
    }
    // The order matters: standard error is joined after standard output has been sent to the file,
    // so both end up there.
    command += " <" + quoted(input) + " >" + quoted(output.string()) + " 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream in(output, std::ios::binary);
    GameOutput run;
    run.text.assign(std::istreambuf_iterator<char>(in), {});
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

GameOutput runGameWithoutDisplay(const std::vector<std::string>& arguments, const TempDir& dir) {
    // The dummy video driver draws in software and never loads a GL driver, whose code
    // generator deadlocks under the sanitizers' slow unwinder.
    const char* before = std::getenv("SDL_VIDEODRIVER");
    // A copy is kept because the pointer from getenv may not survive the setenv below.
    const std::optional<std::string> saved =
        before ? std::optional<std::string>(before) : std::nullopt;
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    GameOutput run = runGame(arguments, dir);
    if (saved) {
        setenv("SDL_VIDEODRIVER", saved->c_str(), 1);
    } else {
        unsetenv("SDL_VIDEODRIVER");
    }
    return run;
}

void writePng(const std::filesystem::path& file, int width, int height,
              const std::vector<SDL_Color>& pixels) {
    engine::sdl::SurfaceHandle surface(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const SDL_Color c = pixels[static_cast<std::size_t>(y * width + x)];
            // The pitch is in bytes and the pointer steps in 4-byte pixels: with a pitch of 12,
            // row 2 starts at pixel 24 / 4 = 6.
            auto* row = static_cast<Uint32*>(surface->pixels) + y * surface->pitch / 4;
            row[x] = SDL_MapRGBA(surface->format, c.r, c.g, c.b, c.a);
        }
    }
    IMG_SavePNG(surface.get(), file.c_str());
}

Pixels::Pixels(SDL_Renderer& renderer) {
    SDL_GetRendererOutputSize(&renderer, &width_, &height_);
    data_.resize(static_cast<std::size_t>(width_ * height_));
    SDL_RenderReadPixels(&renderer, nullptr, SDL_PIXELFORMAT_RGBA32, data_.data(), width_ * 4);
}

SDL_Color Pixels::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return {0, 0, 0, 0};
    }
    // RGBA32 names the order of the bytes in memory, so reading byte by byte gives red first on
    // any machine.
    const auto* bytes =
        reinterpret_cast<const Uint8*>(&data_[static_cast<std::size_t>(y * width_ + x)]);
    return {bytes[0], bytes[1], bytes[2], bytes[3]};
}

SDL_Color Pixels::at(engine::Vec2 point) const {
    // Rounds down rather than towards zero: -0.5 becomes -1, which is outside, where a plain cast
    // would give pixel 0.
    return at(static_cast<int>(std::floor(point.x)), static_cast<int>(std::floor(point.y)));
}

}  // namespace desktop_tests
