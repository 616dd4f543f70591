/*
 * Collects bytes in buffer_ and sends them to the descriptor through writeBuffered, which
 * overflow, xsputn, sync and the destructor share. A non-empty problem_ is also the failed state:
 * the put area is then empty, so further bytes cannot be stored and writeBuffered refuses at once.
 */
#include "desktop/DescriptorOutput.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace driver {

DescriptorOutput::DescriptorOutput(int fd) : fd_(fd), lineBuffered_(::isatty(fd) == 1) {
    // A closed descriptor is taken by the next file the game opens: nothing may go there.
    if (::fcntl(fd, F_GETFD) == -1) {
        problem_ = "it is closed";
        return;
    }
    setp(buffer_.data(), buffer_.data() + buffer_.size());
}

DescriptorOutput::~DescriptorOutput() {
    writeBuffered();
}

DescriptorOutput::int_type DescriptorOutput::overflow(int_type c) {
    if (!writeBuffered()) {
        return traits_type::eof();
    }
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        // The buffer has just been emptied, so this sputc finds room and does not come back into
        // overflow.
        sputc(traits_type::to_char_type(c));
    }
    return traits_type::not_eof(c);
}

std::streamsize DescriptorOutput::xsputn(const char* text, std::streamsize count) {
    std::streamsize put = 0;
    while (put < count) {
        // A full buffer goes out; after a failure the buffer is gone and this fails at once.
        if (pptr() == epptr() && !writeBuffered()) {
            return put;
        }
        const std::streamsize step = std::min<std::streamsize>(count - put, epptr() - pptr());
        std::memcpy(pptr(), text + put, static_cast<std::size_t>(step));
        pbump(static_cast<int>(step));
        put += step;
    }
    // A newline anywhere in the text sends the whole buffer, including any characters after it.
    if (lineBuffered_ && std::memchr(text, '\n', static_cast<std::size_t>(count)) != nullptr &&
        !writeBuffered()) {
        return 0;
    }
    return put;
}

int DescriptorOutput::sync() {
    return writeBuffered() ? 0 : -1;
}

bool DescriptorOutput::writeBuffered() {
    if (!problem_.empty()) {
        return false;
    }
    const char* next = pbase();
    // write may take only part of the bytes: if 60 of 100 go out, next moves on by 60 and the loop
    // offers the other 40. A call interrupted by a signal is simply repeated.
    while (next < pptr()) {
        const ssize_t written = ::write(fd_, next, static_cast<std::size_t>(pptr() - next));
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            problem_ = written < 0 ? std::strerror(errno) : "nothing could be written";
            setp(nullptr, nullptr);
            return false;
        }
        next += written;
    }
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    return true;
}

}  // namespace driver
