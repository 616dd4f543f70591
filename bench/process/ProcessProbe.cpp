// Runs one program and measures it from outside, the same way for any program: the time until
// its first pixels reach the screen (polling the virtual display's framebuffer file), its CPU
// time per second of wall time over a window, and its peak resident memory.
//
// usage: process_probe [--framebuffer FILE] [--settle S] [--measure S] [--timeout S] -- PROGRAM...
// Prints one line: "probe: first_pixels_s=… cpu_per_s=… max_rss_kb=… exit=…" (-1: not measured).
#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

constexpr auto kPollInterval = std::chrono::milliseconds(1);

struct Settings {
    std::string framebuffer;
    double settleSeconds = -1;
    double measureSeconds = -1;
    double timeoutSeconds = 60;
    std::vector<char*> program;
};

bool parse(int argc, char** argv, Settings& settings) {
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--") {
            settings.program.assign(argv + i + 1, argv + argc);
            settings.program.push_back(nullptr);
            return settings.program.size() > 1;
        }
        if (i + 1 >= argc) {
            return false;
        }
        const char* value = argv[++i];
        if (option == "--framebuffer") {
            settings.framebuffer = value;
        } else if (option == "--settle") {
            settings.settleSeconds = std::atof(value);
        } else if (option == "--measure") {
            settings.measureSeconds = std::atof(value);
        } else if (option == "--timeout") {
            settings.timeoutSeconds = std::atof(value);
        } else {
            return false;
        }
    }
    return false;
}

std::uint32_t bigEndianAt(const unsigned char* bytes, std::size_t offset) {
    return (std::uint32_t{bytes[offset]} << 24) | (std::uint32_t{bytes[offset + 1]} << 16) |
           (std::uint32_t{bytes[offset + 2]} << 8) | std::uint32_t{bytes[offset + 3]};
}

// The pixels of the virtual display's screen file (an XWD dump kept current by the server).
class Framebuffer {
  public:
    explicit Framebuffer(const std::string& file) {
        const int fd = open(file.c_str(), O_RDONLY);
        if (fd < 0) {
            return;
        }
        struct stat info {};
        if (fstat(fd, &info) == 0 && info.st_size > 100) {
            size_ = static_cast<std::size_t>(info.st_size);
            void* mapped = mmap(nullptr, size_, PROT_READ, MAP_SHARED, fd, 0);
            if (mapped != MAP_FAILED) {
                bytes_ = static_cast<const unsigned char*>(mapped);
                // Header, then 12 bytes per colour map entry, then the pixels.
                pixelsAt_ = bigEndianAt(bytes_, 0) + 12 * std::size_t{bigEndianAt(bytes_, 76)};
            }
        }
        close(fd);
    }
    ~Framebuffer() {
        if (bytes_) {
            munmap(const_cast<unsigned char*>(bytes_), size_);
        }
    }
    Framebuffer(const Framebuffer&) = delete;
    Framebuffer& operator=(const Framebuffer&) = delete;

    bool ok() const { return bytes_ && pixelsAt_ < size_; }
    // The screen starts black (-br): any other pixel is the program's.
    bool showsAnything() const {
        for (std::size_t i = pixelsAt_; i < size_; ++i) {
            if (bytes_[i] != 0) {
                return true;
            }
        }
        return false;
    }

  private:
    const unsigned char* bytes_ = nullptr;
    std::size_t size_ = 0;
    std::size_t pixelsAt_ = 0;
};

// User plus system time of every thread of the process, in seconds.
double cpuSeconds(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const auto afterName = text.rfind(')');
    if (afterName == std::string::npos) {
        return -1;
    }
    std::istringstream fields(text.substr(afterName + 2));
    std::string field;
    double ticks = 0;
    // Fields 14 and 15 of the file; the state (field 3) is the first after the name.
    for (int index = 3; index <= 15 && fields >> field; ++index) {
        if (index >= 14) {
            ticks += std::atof(field.c_str());
        }
    }
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

bool exited(pid_t pid, int& status, rusage& usage) {
    return wait4(pid, &status, WNOHANG, &usage) == pid;
}

}  // namespace

int main(int argc, char** argv) {
    Settings settings;
    if (!parse(argc, argv, settings)) {
        std::fprintf(stderr,
                     "usage: process_probe [--framebuffer FILE] [--settle S] [--measure S] "
                     "[--timeout S] -- PROGRAM...\n");
        return 2;
    }
    const Framebuffer framebuffer(settings.framebuffer);
    if (!settings.framebuffer.empty() && !framebuffer.ok()) {
        std::fprintf(stderr, "process_probe: cannot read the framebuffer %s\n",
                     settings.framebuffer.c_str());
        return 2;
    }
    const Clock::time_point start = Clock::now();
    const pid_t pid = fork();
    if (pid < 0) {
        std::perror("process_probe: fork");
        return 2;
    }
    if (pid == 0) {
        execvp(settings.program[0], settings.program.data());
        std::perror("process_probe: exec");
        _exit(127);
    }
    const auto since = [&] { return Seconds(Clock::now() - start).count(); };
    int status = 0;
    rusage usage{};
    bool done = false;

    double firstPixels = -1;
    if (framebuffer.ok()) {
        while (!(done = exited(pid, status, usage)) && since() < settings.timeoutSeconds) {
            if (framebuffer.showsAnything()) {
                firstPixels = since();
                break;
            }
            std::this_thread::sleep_for(kPollInterval);
        }
    }
    double cpuPerSecond = -1;
    if (!done && settings.measureSeconds > 0) {
        std::this_thread::sleep_until(start + Seconds(std::max(settings.settleSeconds, 0.0)));
        const double cpuBefore = cpuSeconds(pid);
        const Clock::time_point from = Clock::now();
        std::this_thread::sleep_for(Seconds(settings.measureSeconds));
        const double cpuAfter = cpuSeconds(pid);
        if (cpuBefore >= 0 && cpuAfter >= 0) {
            cpuPerSecond = (cpuAfter - cpuBefore) / Seconds(Clock::now() - from).count();
        }
    }
    // A measured program is stopped once measured; any other one runs to its end.
    const bool stop = settings.measureSeconds > 0 || firstPixels >= 0;
    if (!done && stop) {
        kill(pid, SIGTERM);
    }
    while (!done && !(done = exited(pid, status, usage))) {
        if (since() > settings.timeoutSeconds) {
            kill(pid, SIGKILL);
        }
        std::this_thread::sleep_for(kPollInterval);
    }
    const int exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::printf("probe: first_pixels_s=%.4f cpu_per_s=%.4f max_rss_kb=%ld exit=%d\n", firstPixels,
                cpuPerSecond, usage.ru_maxrss, exitCode);
    return 0;
}
