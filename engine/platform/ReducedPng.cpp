#include "engine/platform/ReducedPng.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>

#include "engine/platform/PictureReduction.h"

namespace engine {
namespace {

// A block of the largest reduction, every sample 255, still sums within 16 bits.
static_assert(kMaxPictureReduction * kMaxPictureReduction * 255 <= 0xffff);

using Rgba = std::array<std::uint8_t, 4>;

std::uint8_t paeth(int left, int up, int upLeft) {
    const int guess = left + up - upLeft;
    const int toLeft = std::abs(guess - left);
    const int toUp = std::abs(guess - up);
    const int toUpLeft = std::abs(guess - upLeft);
    if (toLeft <= toUp && toLeft <= toUpLeft) {
        return static_cast<std::uint8_t>(left);
    }
    return static_cast<std::uint8_t>(toUp <= toUpLeft ? up : upLeft);
}

// Undoes a row's filter: `row` is its bytes after the filter byte, `above` the row before in its
// pass, already unfiltered (zeros for the pass's first), and `pixelBytes` how far back "left" is.
void unfilter(int filter, std::span<const std::uint8_t> row, std::span<std::uint8_t> out,
              std::span<const std::uint8_t> above, std::size_t pixelBytes) {
    const std::size_t size = row.size();
    const std::size_t lead = std::min(pixelBytes, size);
    const auto sum = [](int a, int b) { return static_cast<std::uint8_t>(a + b); };
    switch (filter) {
        case 1:  // the byte to the left
            std::copy_n(row.begin(), lead, out.begin());
            for (std::size_t i = pixelBytes; i < size; ++i) {
                out[i] = sum(row[i], out[i - pixelBytes]);
            }
            break;
        case 2:  // the byte above
            for (std::size_t i = 0; i < size; ++i) {
                out[i] = sum(row[i], above[i]);
            }
            break;
        case 3:  // the mean of both
            for (std::size_t i = 0; i < lead; ++i) {
                out[i] = sum(row[i], above[i] / 2);
            }
            for (std::size_t i = pixelBytes; i < size; ++i) {
                out[i] = sum(row[i], (out[i - pixelBytes] + above[i]) / 2);
            }
            break;
        case 4:  // whichever of left, above and above-left is nearest their gradient
            for (std::size_t i = 0; i < lead; ++i) {
                out[i] = sum(row[i], above[i]);
            }
            for (std::size_t i = pixelBytes; i < size; ++i) {
                out[i] = sum(row[i], paeth(out[i - pixelBytes], above[i], above[i - pixelBytes]));
            }
            break;
        default:  // none
            std::copy(row.begin(), row.end(), out.begin());
            break;
    }
}

// Folds the picture's rows, as the check hands them over, into the means of its blocks.
class BlockMeans final : public PngRowReader {
  public:
    BlockMeans(int reduction, const PixelRows& into)
        : shift_(std::countr_zero(static_cast<unsigned>(reduction))), into_(into) {}

    void begin(const PngHeader& header, std::span<const std::uint8_t> palette,
               std::span<const std::uint8_t> transparency) override {
        header_ = header;
        const Size size = reducedPictureSize(
            {static_cast<float>(header.width), static_cast<float>(header.height)}, 1 << shift_);
        if (size != into_.size) {
            return;  // refused by the check later: its first bytes state another size
        }
        width_ = static_cast<std::uint32_t>(size.width);
        height_ = static_cast<std::uint32_t>(size.height);
        // A plain picture's rows come in order: one row of blocks is summed at a time.
        bandRows_ = header.interlaced ? height_ : 1;
        sums_.assign(std::size_t{width_} * bandRows_ * 4, 0);
        pixelBytes_ = static_cast<std::size_t>(std::max(1, pngBitsPerPixel(header) / 8));
        sampleMask_ = header.bitDepth == 16 ? 0xffffu : (1u << header.bitDepth) - 1;
        // Indices beyond the palette are opaque black.
        colours_.fill({0, 0, 0, 255});
        const std::size_t entries = std::min<std::size_t>(palette.size() / 3, colours_.size());
        for (std::size_t i = 0; i < entries; ++i) {
            colours_[i] = {palette[3 * i], palette[3 * i + 1], palette[3 * i + 2], 255};
        }
        readTransparency(transparency, entries);
    }

    void take(int pass, std::uint32_t row, std::span<const std::uint8_t> filtered) override {
        if (sums_.empty()) {
            return;
        }
        const PngPass where = pngPass(header_, pass);
        if (row == 0) {
            above_.assign(filtered.size() - 1, 0);
        }
        current_.resize(filtered.size() - 1);
        unfilter(filtered[0], filtered.subspan(1), current_, above_, pixelBytes_);
        const std::uint32_t y = where.firstRow + row * where.rowStep;
        const std::uint32_t blockRow = y >> shift_;
        std::uint16_t* sums = sums_.data() + std::size_t{blockRow % bandRows_} * width_ * 4;
        const std::uint8_t* pixels = rgbaRow(where.columns);
        if (header_.interlaced) {
            for (std::uint32_t i = 0; i < where.columns; ++i) {
                add(sums + std::size_t{(where.firstColumn + i * where.columnStep) >> shift_} * 4,
                    pixels + std::size_t{i} * 4, 1);
            }
        } else {
            const std::uint32_t side = 1u << shift_;
            for (std::uint32_t x = 0; x < where.columns; x += side) {
                add(sums + std::size_t{x >> shift_} * 4, pixels + std::size_t{x} * 4,
                    std::min(side, where.columns - x));
            }
        }
        std::swap(above_, current_);
        const bool lastOfItsBlocks = ((y + 1) >> shift_) != blockRow || y + 1 == header_.height;
        if (!header_.interlaced && lastOfItsBlocks) {
            writeMeans(blockRow);
        }
    }

    // The rows of blocks still only summed: an interlaced picture's, once its last pass is in.
    void finish() {
        if (header_.interlaced && !sums_.empty()) {
            for (std::uint32_t blockRow = 0; blockRow < height_; ++blockRow) {
                writeMeans(blockRow);
            }
        }
    }

  private:
    // Adds `count` RGBA pixels side by side to one block's sums.
    static void add(std::uint16_t* sum, const std::uint8_t* pixels, std::uint32_t count) {
        std::uint32_t red = 0;
        std::uint32_t green = 0;
        std::uint32_t blue = 0;
        std::uint32_t alpha = 0;
        for (const std::uint8_t* pixel = pixels; pixel < pixels + std::size_t{count} * 4;
             pixel += 4) {
            red += pixel[0];
            green += pixel[1];
            blue += pixel[2];
            alpha += pixel[3];
        }
        sum[0] = static_cast<std::uint16_t>(sum[0] + red);
        sum[1] = static_cast<std::uint16_t>(sum[1] + green);
        sum[2] = static_cast<std::uint16_t>(sum[2] + blue);
        sum[3] = static_cast<std::uint16_t>(sum[3] + alpha);
    }

    // Each block's sums divided by its pixels, then cleared; the last row and column of blocks
    // may be short.
    void writeMeans(std::uint32_t blockRow) {
        const std::uint32_t side = 1u << shift_;
        const std::uint32_t rows = std::min(side, header_.height - blockRow * side);
        std::uint16_t* sums = sums_.data() + std::size_t{blockRow % bandRows_} * width_ * 4;
        std::uint8_t* out = into_.pixels + blockRow * into_.pitch;
        for (std::uint32_t column = 0; column < width_; ++column) {
            const std::uint32_t count = rows * std::min(side, header_.width - column * side);
            for (std::size_t c = 0; c < 4; ++c) {
                out[column * 4 + c] = static_cast<std::uint8_t>(sums[column * 4 + c] / count);
                sums[column * 4 + c] = 0;
            }
        }
    }

    // A palette's alphas, or a grey or RGB picture's one transparent colour; a chunk that fits
    // neither is ignored, as decoders do.
    void readTransparency(std::span<const std::uint8_t> chunk, std::size_t entries) {
        const auto sample = [&](std::size_t at) {
            return static_cast<std::uint16_t>(((chunk[at] << 8) | chunk[at + 1]) & sampleMask_);
        };
        if (header_.colourType == 3 && !chunk.empty() && chunk.size() <= entries) {
            for (std::size_t i = 0; i < chunk.size(); ++i) {
                colours_[i][3] = chunk[i];
            }
        } else if (header_.colourType == 0 && chunk.size() == 2) {
            key_ = {sample(0), sample(0), sample(0)};
        } else if (header_.colourType == 2 && chunk.size() == 6) {
            key_ = {sample(0), sample(2), sample(4)};
        }
    }

    // The current row's pixels in RGBA; an 8-bit RGBA row as it is.
    const std::uint8_t* rgbaRow(std::uint32_t columns) {
        if (header_.colourType == 6 && header_.bitDepth == 8) {
            return current_.data();
        }
        rgba_.resize(std::size_t{columns} * 4);
        for (std::uint32_t i = 0; i < columns; ++i) {
            const Rgba pixel = pixelAt(i);
            std::copy(pixel.begin(), pixel.end(), rgba_.begin() + std::size_t{i} * 4);
        }
        return rgba_.data();
    }

    // Sample `index` of the current row at the picture's depth.
    std::uint16_t sampleAt(std::size_t index) const {
        const int depth = header_.bitDepth;
        if (depth == 16) {
            return static_cast<std::uint16_t>((current_[2 * index] << 8) | current_[2 * index + 1]);
        }
        if (depth == 8) {
            return current_[index];
        }
        const std::size_t bit = index * static_cast<std::size_t>(depth);
        const int shift = 8 - depth - static_cast<int>(bit % 8);
        return static_cast<std::uint16_t>((current_[bit / 8] >> shift) & sampleMask_);
    }

    // A sample as 8 bits: a 16-bit one keeps its high byte, a narrower one is scaled up.
    std::uint8_t eightBits(std::uint16_t sample) const {
        if (header_.bitDepth == 16) {
            return static_cast<std::uint8_t>(sample >> 8);
        }
        return static_cast<std::uint8_t>(sample * (255u / sampleMask_));
    }

    Rgba pixelAt(std::uint32_t column) const {
        const std::size_t first = column * static_cast<std::size_t>(channels());
        switch (header_.colourType) {
            case 3:
                return colours_[sampleAt(first)];
            case 0:
            case 4: {
                const std::uint16_t grey = sampleAt(first);
                const std::uint8_t value = eightBits(grey);
                const std::uint8_t alpha = header_.colourType == 4 ? eightBits(sampleAt(first + 1))
                                           : key_ && (*key_)[0] == grey ? 0
                                                                        : 255;
                return {value, value, value, alpha};
            }
            default: {
                const std::array<std::uint16_t, 3> rgb{sampleAt(first), sampleAt(first + 1),
                                                       sampleAt(first + 2)};
                const std::uint8_t alpha = header_.colourType == 6 ? eightBits(sampleAt(first + 3))
                                           : key_ == rgb           ? 0
                                                                   : 255;
                return {eightBits(rgb[0]), eightBits(rgb[1]), eightBits(rgb[2]), alpha};
            }
        }
    }

    int channels() const {
        switch (header_.colourType) {
            case 2:
                return 3;
            case 4:
                return 2;
            case 6:
                return 4;
            default:
                return 1;
        }
    }

    int shift_;
    PixelRows into_;
    PngHeader header_;
    std::uint32_t width_ = 0;
    std::uint32_t height_ = 0;
    std::uint32_t bandRows_ = 1;
    std::size_t pixelBytes_ = 1;
    std::uint32_t sampleMask_ = 0xff;
    std::array<Rgba, 256> colours_{};
    std::optional<std::array<std::uint16_t, 3>> key_;
    std::vector<std::uint16_t> sums_;
    std::vector<std::uint8_t> above_;
    std::vector<std::uint8_t> current_;
    std::vector<std::uint8_t> rgba_;
};

}  // namespace

PngVerdict decodeReducedPng(std::span<const std::uint8_t> bytes, int reduction,
                            const PixelRows& into) {
    BlockMeans means(reduction, into);
    PngVerdict verdict = checkPng(bytes, &means);
    if (verdict.size) {
        means.finish();
    }
    return verdict;
}

}  // namespace engine
