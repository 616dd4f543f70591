#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/Geometry.h"

namespace engine {

struct PngVerdict {
    std::optional<Size> size;  // the picture's pixel size when it can be used
    std::string problem;       // why not, otherwise
};

// A PNG's header chunk.
struct PngHeader {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    int bitDepth = 0;
    int colourType = 0;  // 0 grey, 2 RGB, 3 palette, 4 grey and alpha, 6 RGBA
    bool interlaced = false;
};

// Bits a pixel takes in the image data.
int pngBitsPerPixel(const PngHeader& header);

// Where the pixels of one pass of the image data lie: a plain picture has one pass, an
// interlaced one Adam7's seven, any of which may be empty.
struct PngPass {
    std::uint32_t firstColumn = 0;
    std::uint32_t firstRow = 0;
    std::uint32_t columnStep = 1;
    std::uint32_t rowStep = 1;
    std::uint32_t columns = 0;
    std::uint32_t rows = 0;  // none when the pass has no columns
};
int pngPassCount(const PngHeader& header);
PngPass pngPass(const PngHeader& header, int pass);

// Takes a picture's image data as the check inflates it, so that one inflate both checks and
// decodes. What it made of a picture the check then refuses is to be thrown away.
class PngRowReader {
  public:
    virtual ~PngRowReader() = default;
    // Before the first row: the header, and the palette and transparency chunks' data (empty
    // when absent; the transparency only where it may be: after the palette, once).
    virtual void begin(const PngHeader& header, std::span<const std::uint8_t> palette,
                       std::span<const std::uint8_t> transparency) = 0;
    // The `row`th row of `pass`, still filtered: its filter byte, known to be one of the five,
    // then its bytes.
    virtual void take(int pass, std::uint32_t row, std::span<const std::uint8_t> filtered) = 0;
};

// Whether `bytes` are a PNG that every backend can decode whole: the signature, a valid header
// of at most kMaxPictureSide on each side (checked before anything is inflated), every chunk
// complete with a matching CRC, the chunks in their order, and image data that inflates to
// exactly the rows the header promises, each with a known filter. The headless backend gives
// this verdict instead of decoding; the window's backend asks it before decoding, so both load
// and refuse the same pictures.
// Each row also goes to `reader`, when there is one.
PngVerdict checkPng(std::span<const std::uint8_t> bytes, PngRowReader* reader = nullptr);

// The bytes at the start of a PNG that state its size: the signature and the header chunk's
// length, type, width and height.
inline constexpr std::size_t kPngSizeBytes = 24;

// The pixel size that the start of a PNG states, unchecked beyond it (a picture is still checked
// whole before it is decoded): how large a picture will be, told early and cheaply. None when
// the bytes do not start like a PNG or state an empty or too large side.
std::optional<Size> statedPngSize(std::span<const std::uint8_t> firstBytes);
// The same from the first bytes of a regular file.
std::optional<Size> statedPngSizeOf(const std::string& path);

struct CheckedPngFile {
    std::vector<std::uint8_t> bytes;  // the whole file, when its verdict is good
    PngVerdict verdict;
};

// Reads a picture file (a regular file of at most kMaxPictureFileBytes, never a pipe or a
// device) and gives its verdict.
CheckedPngFile readCheckedPng(const std::string& path);

}  // namespace engine
