/*
 * Walks a PNG from its signature to IEND without building a picture. checkPng() verifies each
 * chunk's length and CRC, then its place and content. Image data goes to ImageData, which inflates
 * it block by block, and on to RowWalker, which checks the filter byte of each row and hands whole
 * rows to the reader, if there is one. Rows reach the reader while later chunks are still
 * unchecked, so a refusal can follow rows already delivered. The statedPngSize functions look only
 * at the start of a file, and readCheckedPng() keeps the bytes of an accepted file alone.
 */
#include "engine/platform/PngCheck.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <vector>

#include "engine/InputFile.h"
#include "engine/platform/PictureLimits.h"

namespace engine {
namespace {

constexpr std::array<std::uint8_t, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr std::size_t kChunkOverhead = 12;  // length, type and CRC
constexpr std::uint32_t kLongestChunk = 0x7fffffffu;
constexpr int kLastFilter = 4;  // Paeth

std::uint32_t bigEndian(const std::uint8_t* b) {
    // Put together by shifts, so neither the machine's byte order nor the alignment matters: 0, 0,
    // 1, 0 is 256.
    return (std::uint32_t{b[0]} << 24) | (std::uint32_t{b[1]} << 16) | (std::uint32_t{b[2]} << 8) |
           std::uint32_t{b[3]};
}

int channelsOf(int colourType) {
    switch (colourType) {
        case 0:
            return 1;  // grey
        case 2:
            return 3;  // RGB
        case 3:
            return 1;  // palette index
        case 4:
            return 2;  // grey and alpha
        case 6:
            return 4;  // RGBA
        default:
            // Zero marks an unknown type; headerProblem() refuses those through isAllowedDepth()
            // before any row is sized.
            return 0;
    }
}

bool isAllowedDepth(int colourType, int depth) {
    switch (colourType) {
        case 0:
            return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
        case 3:
            return depth == 1 || depth == 2 || depth == 4 || depth == 8;
        case 2:
        case 4:
        case 6:
            return depth == 8 || depth == 16;
        default:
            return false;
    }
}

// One pass of the image data as the check walks it: rows of a filter byte and rowBytes bytes.
struct Pass {
    std::uint64_t rowBytes = 0;
    std::uint64_t rows = 0;
};

std::vector<Pass> passesOf(const PngHeader& h) {
    const auto bitsPerPixel = static_cast<std::uint64_t>(pngBitsPerPixel(h));
    std::vector<Pass> passes;
    for (int i = 0; i < pngPassCount(h); ++i) {
        const PngPass pass = pngPass(h, i);
        // Rows are padded to whole bytes: 10 pixels of 1 bit take (10 + 7) / 8 = 2 bytes.
        passes.push_back({(pass.columns * bitsPerPixel + 7) / 8, pass.rows});
    }
    return passes;
}

std::uint64_t expectedDataBytes(const std::vector<Pass>& passes) {
    std::uint64_t total = 0;
    for (const Pass& pass : passes) {
        // The 1 is the row's filter byte: 3 × 2 pixels of 8-bit RGB make 2 * (1 + 9) = 20 bytes.
        total += pass.rows * (1 + pass.rowBytes);
    }
    return total;
}

// Follows the row starts of the inflated data, to check each row's filter byte, and hands each
// whole row to the reader if there is one.
class RowWalker {
  public:
    RowWalker(std::vector<Pass> passes, PngRowReader* reader)
        : passes_(std::move(passes)), reader_(reader) {
        skipEmpty();
    }

    // False when a row starts with an unknown filter.
    bool take(const std::uint8_t* data, std::size_t size) {
        // A turn either continues a row (leftInRow_ above 0) or stands at a filter byte. That
        // state outlives the call, because a row may begin in one inflated block and end in
        // another.
        for (std::size_t at = 0; at < size;) {
            if (leftInRow_ > 0) {
                const std::uint64_t taken = std::min<std::uint64_t>(leftInRow_, size - at);
                if (reader_) {
                    filtered_.insert(filtered_.end(), data + at, data + at + taken);
                }
                leftInRow_ -= taken;
                at += static_cast<std::size_t>(taken);
                if (leftInRow_ == 0 && reader_) {
                    reader_->take(static_cast<int>(rowPass_), static_cast<std::uint32_t>(rowIndex_),
                                  filtered_);
                }
                continue;
            }
            // The end of the passes is tested first, since passes_[pass_] is read below; data
            // beyond the last row fails here too.
            if (pass_ == passes_.size() || data[at] > kLastFilter) {
                return false;
            }
            // Remembered now, because pass_ and row_ move on to the next row before this one has
            // been read.
            rowPass_ = pass_;
            rowIndex_ = row_;
            leftInRow_ = passes_[pass_].rowBytes;
            if (++row_ == passes_[pass_].rows) {
                ++pass_;
                row_ = 0;
                skipEmpty();
            }
            // Greater, not equal, because the filter byte comes on top: a row of 9 bytes needs 10
            // at hand.
            if (reader_ && size - at > leftInRow_) {
                // The whole row is at hand: no copy.
                reader_->take(static_cast<int>(rowPass_), static_cast<std::uint32_t>(rowIndex_),
                              {data + at, static_cast<std::size_t>(1 + leftInRow_)});
                at += static_cast<std::size_t>(1 + leftInRow_);
                leftInRow_ = 0;
                continue;
            }
            if (reader_) {
                // Starts the buffer afresh with the filter byte; the branch above appends the rest
                // as it arrives.
                filtered_.assign(1, data[at]);
            }
            ++at;
        }
        return true;
    }

  private:
    void skipEmpty() {
        // Small interlaced pictures leave passes empty: 1 × 1 has a pixel in the first pass only.
        // Such a pass has no filter byte to wait for.
        while (pass_ < passes_.size() && passes_[pass_].rows == 0) {
            ++pass_;
        }
    }

    std::vector<Pass> passes_;
    PngRowReader* reader_;
    std::vector<std::uint8_t> filtered_;  // the row being read, for the reader
    std::size_t pass_ = 0;
    std::uint64_t row_ = 0;
    std::size_t rowPass_ = 0;
    std::uint64_t rowIndex_ = 0;
    // Does not count the filter byte; 0 means that the next byte is one.
    std::uint64_t leftInRow_ = 0;
};

std::string typeName(const std::uint8_t* type) {
    std::string name;
    for (int i = 0; i < 4; ++i) {
        const char c = static_cast<char>(type[i]);
        // Keeps unprintable bytes out of the messages. A name with '?' in it matches none of the
        // known chunks.
        name += (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ? c : '?';
    }
    return name;
}

PngVerdict refused(std::string why) {
    return {std::nullopt, std::move(why)};
}

std::optional<std::string> headerProblem(const std::uint8_t* data, std::uint32_t length,
                                         PngHeader& h) {
    // Two sizes of four bytes and five fields of one byte.
    if (length != 13) {
        return "its header chunk has the wrong length";
    }
    h.width = bigEndian(data);
    h.height = bigEndian(data + 4);
    h.bitDepth = data[8];
    h.colourType = data[9];
    if (h.width == 0 || h.height == 0 || h.width > kLongestChunk || h.height > kLongestChunk) {
        return "its header gives no usable size";
    }
    if (!isAllowedDepth(h.colourType, h.bitDepth)) {
        return "its header gives an unknown colour type or depth";
    }
    if (data[10] != 0 || data[11] != 0 || data[12] > 1) {
        return "its header gives an unknown compression, filter or interlace method";
    }
    h.interlaced = data[12] == 1;
    return std::nullopt;
}

// Inflates the image data as its chunks come, without keeping it.
class ImageData {
  public:
    ImageData(const PngHeader& h, PngRowReader* reader)
        : rows_(passesOf(h), reader), expected_(expectedDataBytes(passesOf(h))) {
        ok_ = inflateInit(&stream_) == Z_OK;
    }
    ~ImageData() { inflateEnd(&stream_); }
    // The stream owns memory that inflateEnd() frees; a copy would free it a second time.
    ImageData(const ImageData&) = delete;
    ImageData& operator=(const ImageData&) = delete;

    std::optional<std::string> add(const std::uint8_t* data, std::uint32_t length) {
        if (!ok_) {
            return "cannot be inflated here";
        }
        if (ended_) {
            // An empty chunk after the end of the stream adds nothing and is let through.
            return length == 0 ? std::nullopt
                               : std::optional<std::string>("has data after its image data ends");
        }
        stream_.next_in = data;
        stream_.avail_in = length;
        // One block of 32 KiB is used over and over, so memory does not grow with the picture.
        std::array<std::uint8_t, 1 << 15> out;
        while (stream_.avail_in > 0 && !ended_) {
            stream_.next_out = out.data();
            stream_.avail_out = static_cast<uInt>(out.size());
            const int result = inflate(&stream_, Z_NO_FLUSH);
            const std::size_t produced = out.size() - stream_.avail_out;
            // Z_BUF_ERROR only says that no progress was possible with the input and room at hand;
            // it does not mean corrupt data.
            if (result != Z_OK && result != Z_STREAM_END && result != Z_BUF_ERROR) {
                return std::string("has corrupt image data (") +
                       (stream_.msg ? stream_.msg : "inflate failed") + ")";
            }
            // Tested after each block, so data that inflates far beyond the stated size is stopped
            // within one block of it. It comes before take(), which would also refuse the surplus,
            // but as an unknown filter.
            if (stream_.total_out > expected_) {
                return "holds more image data than its size";
            }
            if (!rows_.take(out.data(), produced)) {
                return "has a row with an unknown filter";
            }
            ended_ = result == Z_STREAM_END;
            // Nothing was produced, so another turn could repeat this one without end.
            if (result == Z_BUF_ERROR && produced == 0) {
                break;
            }
        }
        if (ended_ && stream_.avail_in > 0) {
            return "has data after its image data ends";
        }
        return std::nullopt;
    }

    std::optional<std::string> finish() const {
        // Both are needed: a stream can end properly and still hold too few rows.
        if (!ended_ || stream_.total_out != expected_) {
            return "has its image data cut short";
        }
        return std::nullopt;
    }

  private:
    z_stream stream_{};
    RowWalker rows_;
    std::uint64_t expected_;
    bool ok_ = false;
    bool ended_ = false;
};

}  // namespace

int pngBitsPerPixel(const PngHeader& header) {
    return channelsOf(header.colourType) * header.bitDepth;
}

int pngPassCount(const PngHeader& header) {
    return header.interlaced ? 7 : 1;
}

PngPass pngPass(const PngHeader& header, int pass) {
    if (!header.interlaced) {
        return {0, 0, 1, 1, header.width, header.height};
    }
    // Each Adam7 pass's first column and row, and its steps.
    constexpr std::uint32_t kStart[7][2] = {{0, 0}, {4, 0}, {0, 4}, {2, 0}, {0, 2}, {1, 0}, {0, 1}};
    constexpr std::uint32_t kStep[7][2] = {{8, 8}, {8, 8}, {4, 8}, {4, 4}, {2, 4}, {2, 2}, {1, 2}};
    const auto span = [](std::uint64_t size, std::uint32_t first, std::uint32_t step) {
        // Counts the positions first, first + step and so on below size: width 10, first 4 and
        // step 8 give (10 - 4 + 7) / 8 = 1. The comparison keeps the unsigned subtraction from
        // wrapping.
        return static_cast<std::uint32_t>(size > first ? (size - first + step - 1) / step : 0);
    };
    const auto& start = kStart[pass];
    const auto& step = kStep[pass];
    const std::uint32_t columns = span(header.width, start[0], step[0]);
    // Without columns a pass has no rows either, not even filter bytes. A picture 4 wide has no
    // second pass, whatever its height.
    return {start[0], start[1], step[0],
            step[1],  columns,  columns == 0 ? 0 : span(header.height, start[1], step[1])};
}

PngVerdict checkPng(std::span<const std::uint8_t> bytes, PngRowReader* reader) {
    if (bytes.size() < kSignature.size() ||
        !std::equal(kSignature.begin(), kSignature.end(), bytes.begin())) {
        return refused("not a PNG picture");
    }
    PngHeader header;
    std::optional<ImageData> imageData;
    std::span<const std::uint8_t> palette;
    std::span<const std::uint8_t> transparency;
    bool hasPalette = false;
    bool dataSeen = false;
    bool dataEnded = false;
    std::size_t at = kSignature.size();
    // IEND is the one way out of the loop that is not a refusal; bytes after it are not looked at.
    for (bool first = true;; first = false) {
        if (bytes.size() - at < kChunkOverhead) {
            return refused("cut short");
        }
        const std::uint8_t* chunk = bytes.data() + at;
        const std::uint32_t length = bigEndian(chunk);
        const std::uint8_t* type = chunk + 4;
        const std::string name = typeName(type);
        // The length is compared with what is left, not added to the position, so a huge value
        // cannot overflow the sum.
        if (length > kLongestChunk || bytes.size() - at - kChunkOverhead < length) {
            return refused("cut short in its " + name + " chunk");
        }
        const std::uint8_t* data = chunk + 8;
        // The CRC covers the type and the data but not the length field, hence the start at type
        // and the 4 extra bytes.
        const auto crc = static_cast<std::uint32_t>(crc32(crc32(0, nullptr, 0), type, length + 4));
        if (crc != bigEndian(data + length)) {
            return refused("its " + name + " chunk has a wrong CRC");
        }
        at += kChunkOverhead + length;
        // Refuses both a first chunk other than IHDR and a second IHDR later. It also means that
        // imageData is set by the time an IDAT is handled.
        if (first != (name == "IHDR")) {
            return refused("its header chunk is not first");
        }
        if (name == "IHDR") {
            if (auto problem = headerProblem(data, length, header)) {
                return refused(*problem);
            }
            // Comes before ImageData is made, so no oversized picture is ever inflated.
            if (header.width > kMaxPictureSide || header.height > kMaxPictureSide) {
                char size[96];
                std::snprintf(size, sizeof size, "%u x %u pixels, more than %u x %u", header.width,
                              header.height, kMaxPictureSide, kMaxPictureSide);
                return refused(size);
            }
            imageData.emplace(header, reader);
        } else if (name == "PLTE") {
            const std::uint32_t entries = length / 3;
            // Indexes must be able to reach each entry: a depth of 2 bits allows 4. Grey pictures
            // may have no palette at all, while RGB ones may carry one.
            if (dataSeen || hasPalette || length % 3 != 0 || entries == 0 || entries > 256 ||
                (header.colourType == 3 && entries > (1u << header.bitDepth)) ||
                header.colourType == 0 || header.colourType == 4) {
                return refused("has a palette that does not fit its header");
            }
            hasPalette = true;
            palette = {data, length};
        } else if (name == "tRNS") {
            // Where a decoder takes it: before the image data, after the palette, the first one.
            if (!dataSeen && transparency.empty() && (header.colourType != 3 || hasPalette)) {
                transparency = {data, length};
            }
        } else if (name == "IDAT") {
            if (dataEnded) {
                return refused("has its image data split by other chunks");
            }
            if (header.colourType == 3 && !hasPalette) {
                return refused("has no palette for its colours");
            }
            // Called once, right before the first row can arrive, when the palette and
            // transparency are settled. Both are views into `bytes`.
            if (!dataSeen && reader) {
                reader->begin(header, palette, transparency);
            }
            dataSeen = true;
            if (auto problem = imageData->add(data, length)) {
                return refused(*problem);
            }
        } else if (name == "IEND") {
            break;
        } else if (type[0] >= 'A' && type[0] <= 'Z') {
            // A capital first letter marks a chunk as critical; unknown ones with a small letter
            // are skipped.
            return refused("has an unknown " + name + " chunk that decoders must understand");
        }
        // The first other chunk after an IDAT closes the run, and an IDAT after that is refused
        // above.
        dataEnded = dataSeen && name != "IDAT";
    }
    // Asked before finish(), which would report missing data as cut short.
    if (!dataSeen) {
        return refused("has no image data");
    }
    if (auto problem = imageData->finish()) {
        return refused(*problem);
    }
    // Sides of at most 4096 are exact as floats.
    return {Size{static_cast<float>(header.width), static_cast<float>(header.height)}, {}};
}

std::optional<Size> statedPngSize(std::span<const std::uint8_t> firstBytes) {
    constexpr std::array<std::uint8_t, 4> kHeaderType{'I', 'H', 'D', 'R'};
    // The signature takes 8 bytes and the chunk length 4, so the type is at 12, the width at 16
    // and the height at 20. No CRC is checked here, so a stated size does not promise that
    // checkPng() accepts the file.
    if (firstBytes.size() < kPngSizeBytes ||
        !std::equal(kSignature.begin(), kSignature.end(), firstBytes.begin()) ||
        !std::equal(kHeaderType.begin(), kHeaderType.end(), firstBytes.begin() + 12)) {
        return std::nullopt;
    }
    const std::uint32_t width = bigEndian(firstBytes.data() + 16);
    const std::uint32_t height = bigEndian(firstBytes.data() + 20);
    if (width == 0 || height == 0 || width > kMaxPictureSide || height > kMaxPictureSide) {
        return std::nullopt;
    }
    return Size{static_cast<float>(width), static_cast<float>(height)};
}

std::optional<Size> statedPngSizeOf(const std::string& path) {
    // Asked before opening, because opening a pipe can block until something writes to it.
    if (notARegularFile(path)) {
        return std::nullopt;
    }
    std::array<std::uint8_t, kPngSizeBytes> start{};
    std::ifstream in(path, std::ios::binary);
    // A file shorter than the buffer fails the read and has no stated size.
    if (!in.read(reinterpret_cast<char*>(start.data()), start.size())) {
        return std::nullopt;
    }
    return statedPngSize(start);
}

CheckedPngFile readCheckedPng(const std::string& path) {
    CheckedPngFile file;
    FileBytes read = readRegularFile(path, kMaxPictureFileBytes);
    if (!read.problem.empty()) {
        file.verdict = refused(std::move(read.problem));
        return file;
    }
    file.verdict = checkPng(read.bytes);
    // After a refusal `bytes` stays empty and the verdict tells why.
    if (file.verdict.size) {
        file.bytes = std::move(read.bytes);
    }
    return file;
}

}  // namespace engine
