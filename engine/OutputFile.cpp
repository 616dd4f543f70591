/*
 * Replaces a file's content in one go and turns a failed open, write, flush or close into the
 * system's error text.
 */
#include "engine/OutputFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace engine {

std::string writeWholeFile(const std::string& path, std::span<const std::uint8_t> bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        return std::strerror(errno);
    }
    const bool written =
        std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() && std::fflush(file) == 0;
    // Taken before fclose(), which can overwrite errno.
    const int writeError = errno;
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        return std::strerror(written ? errno : writeError);
    }
    return {};
}

}  // namespace engine
