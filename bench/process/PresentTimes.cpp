// Preloaded into the game (LD_PRELOAD) by the process figures: appends to the file named by
// PP_PRESENT_TIMES one line per presented frame ("P" and the monotonic time in microseconds) and
// one each time the game comes back from waiting for input ("W"), when it has nothing to draw.
// The game's frame gaps are read from outside, without the game knowing.
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

// Only passed through: no SDL headers needed.
struct SDL_Renderer;
union SDL_Event;

namespace {

void mark(char what) {
    static const int fd = [] {
        const char* path = std::getenv("PP_PRESENT_TIMES");
        return path ? open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644) : -1;
    }();
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    char line[40];
    const int length =
        std::snprintf(line, sizeof line, "%c %lld\n", what,
                      static_cast<long long>(now.tv_sec) * 1000000 + now.tv_nsec / 1000);
    if (fd >= 0 && length > 0) {
        [[maybe_unused]] const ssize_t written = write(fd, line, static_cast<std::size_t>(length));
    }
}

template <typename Function>
Function next(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
    static const auto present = next<void (*)(SDL_Renderer*)>("SDL_RenderPresent");
    if (present) {
        present(renderer);
    }
    mark('P');
}

extern "C" int SDL_WaitEventTimeout(SDL_Event* event, int timeout) {
    static const auto wait = next<int (*)(SDL_Event*, int)>("SDL_WaitEventTimeout");
    const int got = wait ? wait(event, timeout) : 0;
    mark('W');
    return got;
}
