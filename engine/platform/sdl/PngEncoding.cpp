#include "engine/platform/sdl/PngEncoding.h"

#include <SDL_image.h>

namespace engine::sdl {
namespace {

// An SDL stream that appends whatever is written to it to a byte vector.
Sint64 growingSize(SDL_RWops* stream) {
    return static_cast<Sint64>(
        static_cast<std::vector<std::uint8_t>*>(stream->hidden.unknown.data1)->size());
}

// Writers may ask where they are; the buffer only ever grows at its end.
Sint64 growingSeek(SDL_RWops* stream, Sint64 offset, int whence) {
    if (offset == 0 && whence != RW_SEEK_SET) {
        return growingSize(stream);
    }
    return SDL_SetError("a growing buffer only appends");
}

size_t growingRead(SDL_RWops*, void*, size_t, size_t) {
    SDL_SetError("a growing buffer is written, not read");
    return 0;
}

size_t growingWrite(SDL_RWops* stream, const void* data, size_t size, size_t count) {
    auto& bytes = *static_cast<std::vector<std::uint8_t>*>(stream->hidden.unknown.data1);
    const auto* first = static_cast<const std::uint8_t*>(data);
    bytes.insert(bytes.end(), first, first + size * count);
    return count;
}

int growingClose(SDL_RWops* stream) {
    SDL_FreeRW(stream);
    return 0;
}

}  // namespace

bool encodePng(SDL_Surface& surface, std::vector<std::uint8_t>& png) {
    png.clear();
    SDL_RWops* stream = SDL_AllocRW();
    if (!stream) {
        return false;
    }
    stream->size = growingSize;
    stream->seek = growingSeek;
    stream->read = growingRead;
    stream->write = growingWrite;
    stream->close = growingClose;
    stream->type = SDL_RWOPS_UNKNOWN;
    stream->hidden.unknown.data1 = &png;
    return IMG_SavePNG_RW(&surface, stream, 1) == 0;
}

}  // namespace engine::sdl
