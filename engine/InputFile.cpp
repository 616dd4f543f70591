/*
 * Checks that a path names a regular file and reads such a file whole, up to a size limit. Both
 * entry points share the same test of the file mode and report trouble as text instead of throwing
 * it. The read opens first and then judges the open descriptor, which is closed on every way out.
 */
#include "engine/InputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {
namespace {

std::optional<std::string> kindProblem(mode_t mode) {
    if (S_ISREG(mode)) {
        return std::nullopt;
    }
    if (S_ISDIR(mode)) {
        return "a directory, not a file";
    }
    if (S_ISFIFO(mode)) {
        return "a named pipe, not a file";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "a device, not a file";
    }
    if (S_ISSOCK(mode)) {
        return "a socket, not a file";
    }
    return "not a regular file";
}

std::string openProblem(int error) {
    return error == ENOENT ? "no such file" : std::strerror(error);
}

// Closes the descriptor it holds.
class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    // A copy would close the same descriptor twice, and by then the number might belong to another
    // file.
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

  private:
    int fd_;
};

}  // namespace

std::optional<std::string> notARegularFile(const std::string& path) {
    struct stat status {};
    // stat follows symbolic links, so a link is judged by what it points to, and nothing is
    // opened.
    if (::stat(path.c_str(), &status) != 0) {
        return openProblem(errno);
    }
    return kindProblem(status.st_mode);
}

FileBytes readRegularFile(const std::string& path, std::uintmax_t maxBytes) {
    FileBytes read;
    // Non-blocking, so that opening a pipe returns at once; fstat then tells what it is.
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.get() < 0) {
        read.problem = openProblem(errno);
        return read;
    }
    struct stat status {};
    // Asked of the descriptor, not the path, so the file judged is the one read even if the path
    // is replaced meanwhile.
    if (::fstat(file.get(), &status) != 0) {
        read.problem = std::strerror(errno);
        return read;
    }
    if (auto problem = kindProblem(status.st_mode)) {
        read.problem = std::move(*problem);
        return read;
    }
    const auto size = static_cast<std::uintmax_t>(status.st_size);
    // Tested before the buffer is sized, so the limit also bounds the memory taken.
    if (size > maxBytes) {
        read.problem =
            std::to_string(size) + " bytes, more than the " + std::to_string(maxBytes) + " allowed";
        return read;
    }
    read.bytes.resize(static_cast<std::size_t>(size));
    std::size_t done = 0;
    // read may return less than asked, so it repeats until the buffer is full. An empty file skips
    // the loop and succeeds with no bytes; bytes appended after fstat are not read.
    while (done < read.bytes.size()) {
        const ssize_t got = ::read(file.get(), read.bytes.data() + done, read.bytes.size() - done);
        // A signal came before any data: nothing was lost, so try again.
        if (got < 0 && errno == EINTR) {
            continue;
        }
        // Zero means the file shrank after fstat. The partial bytes are dropped so that a failure
        // never looks like content.
        if (got <= 0) {
            read.problem = got < 0 ? std::strerror(errno) : "shorter than its size";
            read.bytes.clear();
            return read;
        }
        done += static_cast<std::size_t>(got);
    }
    return read;
}

}  // namespace engine
