/*
 * Inflates a compressed buffer in memory, up to 16384 bytes at a time, into a growing vector.
 * InflateStream owns the zlib state, so its destructor releases it on each return path after the
 * set-up.
 */
#include "engine/particles/Gzip.h"

#include <zlib.h>

#include <array>
#include <limits>

namespace engine::particles {
namespace {

// 15 window bits plus 32: zlib detects a gzip or zlib header by itself.
constexpr int kWindowBitsAutoDetect = 15 + 32;

class InflateStream {
  public:
    InflateStream() { initialised_ = inflateInit2(&stream_, kWindowBitsAutoDetect) == Z_OK; }
    ~InflateStream() {
        if (initialised_) {
            inflateEnd(&stream_);
        }
    }
    // A copy would lead to two inflateEnd calls for the same zlib state.
    InflateStream(const InflateStream&) = delete;
    InflateStream& operator=(const InflateStream&) = delete;

    bool initialised() const { return initialised_; }
    z_stream& get() { return stream_; }

  private:
    z_stream stream_{};
    bool initialised_ = false;
};

}  // namespace

std::optional<std::vector<std::uint8_t>> inflateGzip(std::span<const std::uint8_t> compressed,
                                                     std::size_t maxSize) {
    // avail_in is a uInt, so the cast below would cut a longer size short.
    if (compressed.size() > std::numeric_limits<uInt>::max()) {
        return std::nullopt;
    }
    InflateStream inflater;
    if (!inflater.initialised()) {
        return std::nullopt;
    }
    z_stream& stream = inflater.get();
    stream.next_in = compressed.data();
    stream.avail_in = static_cast<uInt>(compressed.size());

    std::vector<std::uint8_t> output;
    std::array<std::uint8_t, 16384> chunk;
    int status = Z_OK;
    while (status != Z_STREAM_END) {
        stream.next_out = chunk.data();
        stream.avail_out = static_cast<uInt>(chunk.size());
        // Truncated input ends here too: with nothing left to read, inflate makes no progress and
        // returns Z_BUF_ERROR. Bytes after the end of the stream are ignored.
        status = inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END) {
            return std::nullopt;
        }
        const std::size_t produced = chunk.size() - stream.avail_out;
        // Checked before appending, so output never exceeds maxSize and the subtraction cannot
        // wrap below zero.
        if (produced > maxSize - output.size()) {
            return std::nullopt;
        }
        output.insert(output.end(), chunk.begin(), chunk.begin() + produced);
    }
    return output;
}

}  // namespace engine::particles
