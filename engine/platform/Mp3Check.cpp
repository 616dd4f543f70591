/*
 * Finds the run of MPEG layer III frames in a sound file from the frame headers alone, without
 * decoding. checkMp3() skips a leading ID3v2 tag, then hops from header to header by each frame's
 * computed length and adds up the playing time until no whole frame follows. readMp3Frames() reads
 * a file, applies that check and a time limit, and returns either a copy of the frames or a
 * problem.
 */
#include "engine/platform/Mp3Check.h"

#include <cstdio>

#include "engine/InputFile.h"

namespace engine {
namespace {

constexpr std::size_t kId3HeaderBytes = 10;
constexpr std::size_t kFrameHeaderBytes = 4;

struct Frame {
    std::size_t bytes = 0;
    int samples = 0;
    int sampleRate = 0;
};

// One layer III frame header at `at`, or nothing.
std::optional<Frame> frameAt(std::span<const std::uint8_t> bytes, std::size_t at) {
    // A header opens with eleven set bits. `at` cannot pass the end, since the tag and each
    // earlier frame fitted whole, so the subtraction does not wrap.
    if (bytes.size() - at < kFrameHeaderBytes || bytes[at] != 0xFF ||
        (bytes[at + 1] & 0xE0) != 0xE0) {
        return std::nullopt;
    }
    const int version = (bytes[at + 1] >> 3) & 3;  // 0: MPEG-2.5, 1: reserved, 2: MPEG-2, 3: MPEG-1
    const int layer = (bytes[at + 1] >> 1) & 3;    // 1: layer III
    const int bitRateIndex = bytes[at + 2] >> 4;
    const int sampleRateIndex = (bytes[at + 2] >> 2) & 3;
    const int padding = (bytes[at + 2] >> 1) & 1;
    // A free bit rate (index 0) gives no frame length; 15 is not allowed.
    if (version == 1 || layer != 1 || bitRateIndex == 0 || bitRateIndex == 15 ||
        sampleRateIndex == 3) {
        return std::nullopt;
    }
    static constexpr int kMpeg1Rates[15] = {0,   32,  40,  48,  56,  64,  80, 96,
                                            112, 128, 160, 192, 224, 256, 320};
    static constexpr int kMpeg2Rates[15] = {0,  8,  16, 24,  32,  40,  48, 56,
                                            64, 80, 96, 112, 128, 144, 160};
    static constexpr int kSampleRates[3] = {44100, 48000, 32000};
    const bool mpeg1 = version == 3;
    const int bitRate = 1000 * (mpeg1 ? kMpeg1Rates : kMpeg2Rates)[bitRateIndex];
    // MPEG-2 halves the MPEG-1 rate and MPEG-2.5 quarters it: 44100, 22050, 11025.
    const int sampleRate = kSampleRates[sampleRateIndex] >> (mpeg1 ? 0 : version == 2 ? 1 : 2);
    const int samples = mpeg1 ? 1152 : 576;
    // At 128 kbit/s and 44100 Hz, 144 * 128000 / 44100 rounds down to 417 bytes, or 418 with
    // padding.
    const auto length = static_cast<std::size_t>(samples / 8 * bitRate / sampleRate + padding);
    // A last frame that is cut off counts as no frame, so the run ends before it.
    if (length < kFrameHeaderBytes || bytes.size() - at < length) {
        return std::nullopt;
    }
    return Frame{length, samples, sampleRate};
}

// Bytes of an ID3v2 tag at the start, 0 when there is none; nullopt when it is broken.
std::optional<std::size_t> id3TagBytes(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 3 || bytes[0] != 'I' || bytes[1] != 'D' || bytes[2] != '3') {
        return 0;
    }
    if (bytes.size() < kId3HeaderBytes) {
        return std::nullopt;
    }
    std::size_t size = 0;
    for (std::size_t i = 6; i < 10; ++i) {
        if (bytes[i] & 0x80) {
            return std::nullopt;  // its size is "synchsafe": seven bits a byte
        }
        // The bytes 0, 0, 2, 1 give 2 * 128 + 1 = 257.
        size = (size << 7) | bytes[i];
    }
    const bool hasFooter = (bytes[5] & 0x10) != 0;
    // The stated size leaves out the header and the footer: 257 means 267 bytes in all, or 277
    // with a footer.
    const std::size_t total = kId3HeaderBytes + size + (hasFooter ? kId3HeaderBytes : 0);
    if (total > bytes.size()) {
        return std::nullopt;
    }
    return total;
}

Mp3Verdict refused(std::string why) {
    Mp3Verdict verdict;
    verdict.problem = std::move(why);
    return verdict;
}

}  // namespace

Mp3Verdict checkMp3(std::span<const std::uint8_t> bytes) {
    const std::optional<std::size_t> tag = id3TagBytes(bytes);
    if (!tag) {
        return refused("a broken ID3 tag");
    }
    const std::size_t first = *tag;
    std::size_t at = first;
    double seconds = 0;
    while (const std::optional<Frame> frame = frameAt(bytes, at)) {
        // Added frame by frame, because each header states its own rate.
        seconds += static_cast<double>(frame->samples) / frame->sampleRate;
        at += frame->bytes;
    }
    if (at == first) {
        return refused("not an MP3 stream");
    }
    Mp3Verdict verdict;
    // A view into the caller's bytes, valid only as long as they are.
    verdict.frames = bytes.subspan(first, at - first);
    verdict.seconds = seconds;
    return verdict;
}

Mp3Frames readMp3Frames(const std::string& path, std::uintmax_t maxFileBytes,
                        std::optional<double> maxSeconds) {
    Mp3Frames read;
    const FileBytes file = readRegularFile(path, maxFileBytes);
    if (!file.problem.empty()) {
        read.problem = file.problem;
        return read;
    }
    const Mp3Verdict verdict = checkMp3(file.bytes);
    if (!verdict.problem.empty()) {
        read.problem = verdict.problem;
    } else if (maxSeconds && verdict.seconds > *maxSeconds) {
        char why[96];
        std::snprintf(why, sizeof why, "plays %.1f s, more than the %g s a sound effect may",
                      verdict.seconds, *maxSeconds);
        read.problem = why;
    } else {
        // Copied, because the file's bytes go away on return.
        read.frames.assign(verdict.frames.begin(), verdict.frames.end());
    }
    return read;
}

}  // namespace engine
