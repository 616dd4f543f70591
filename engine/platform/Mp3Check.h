#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

struct Mp3Verdict {
    // The MPEG audio frames, one after another from the first: what a decoder is given. Empty
    // when the bytes are not MP3.
    std::span<const std::uint8_t> frames;
    double seconds = 0;   // how long those frames play
    std::string problem;  // why the bytes are not MP3, when they are not
};

// Whether `bytes` are an MP3 stream (MPEG-1, 2 or 2.5 audio, layer III): an optional ID3v2 tag,
// then at least one frame. Only frames that follow one another without a gap count; whatever
// comes after them (an ID3v1 tag, junk, another format) is left out of `frames`, so that a
// decoder handed them can only decode MP3, and no more of it than `seconds` says.
Mp3Verdict checkMp3(std::span<const std::uint8_t> bytes);

struct Mp3Frames {
    std::vector<std::uint8_t> frames;  // only the frames, for the decoder
    std::string problem;               // why there are none
};

// Reads a sound file (a regular file of at most `maxFileBytes`, never a pipe or a device) and
// keeps its MP3 frames, refusing a file that is not MP3 or plays longer than `maxSeconds`.
Mp3Frames readMp3Frames(const std::string& path, std::uintmax_t maxFileBytes,
                        std::optional<double> maxSeconds);

}  // namespace engine
