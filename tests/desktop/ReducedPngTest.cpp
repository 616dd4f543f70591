// A picture made smaller as it is decoded must be the picture SDL2_image decodes whole, reduced
// afterwards: the same means of the same blocks, for every colour type, depth, filter and
// interlacing a PNG may have. Its verdict is the check's, word for word.
#include <gtest/gtest.h>

#include <SDL_image.h>
#include <zlib.h>

#include <array>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/platform/PictureReduction.h"
#include "engine/platform/PngCheck.h"
#include "engine/platform/ReducedPng.h"
#include "engine/platform/sdl/SdlHandles.h"
#include "engine/platform/sdl/SdlImageLoader.h"
#include "engine/platform/sdl/SdlRuntime.h"
#include "engine/platform/sdl/SurfaceReduction.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Selects the tRNS chunk makePng writes. Alphas gives random alphas to the lower half of the
// palette, OneTransparentIndex makes index 1 alone transparent, Key names one sample value per
// channel, and None writes no such chunk.
enum class Transparency { None, Alphas, OneTransparentIndex, Key };

// One kind of PNG to build. colourType holds PNG's own numbers (0 grey, 2 RGB, 3 palette, 4 grey
// with alpha, 6 RGBA), and depth is bits per sample, not per pixel. The transparency must suit the
// colour type: alphas by index go with 3 and a key with 0 or 2, since PNG allows no tRNS chunk
// with 4 or 6.
struct Format {
    const char* name;
    int colourType;
    int depth;
    Transparency transparency;
};

// GoogleTest finds this by argument-dependent lookup and prints a failing parameter by its name
// instead of as raw bytes.
void PrintTo(const Format& format, std::ostream* out) {
    *out << format.name;
}

// Palette pictures count as one channel, because a pixel stores just its index; colour types 0 and
// 3 both fall through to 1.
int channelsOf(int colourType) {
    return colourType == 2 ? 3 : colourType == 4 ? 2 : colourType == 6 ? 4 : 1;
}

// Most significant byte first, as PNG stores its integers, whatever the machine's own order.
void appendWord(Bytes& out, std::uint32_t word) {
    out.insert(out.end(), {std::uint8_t(word >> 24), std::uint8_t(word >> 16),
                           std::uint8_t(word >> 8), std::uint8_t(word)});
}

// A chunk is length, type, data and CRC. The length counts the data alone, while the CRC covers
// type and data, so typeAt is taken after the length word is written.
void appendChunk(Bytes& png, const char* type, const Bytes& data) {
    appendWord(png, static_cast<std::uint32_t>(data.size()));
    const std::size_t typeAt = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data.begin(), data.end());
    appendWord(png, static_cast<std::uint32_t>(crc32(0, png.data() + typeAt, png.size() - typeAt)));
}

// PNG's Paeth predictor: whichever neighbour lies nearest to left + up - upLeft. With left 50, up
// 60 and upLeft 40 the guess is 70, the distances are 20, 10 and 30, and up wins. Ties must go to
// left, then up, then upLeft, or a decoder would rebuild other bytes.
std::uint8_t paeth(int left, int up, int upLeft) {
    const int guess = left + up - upLeft;
    const int a = std::abs(guess - left), b = std::abs(guess - up), c = std::abs(guess - upLeft);
    return static_cast<std::uint8_t>(a <= b && a <= c ? left : b <= c ? up : upLeft);
}

// A picture of random samples, written with every filter in turn, its image data split over two
// chunks.
struct Fixture {
    // Also drives pngPassCount and pngPass, so the rows are laid out from the same values that go
    // into the IHDR chunk.
    engine::PngHeader header;
    // Kept at the picture's own depth, unscaled, and in picture order even when the file is
    // interlaced: pixel (x, y) starts at (y * width + x) * channels.
    std::vector<std::uint32_t> samples;  // every pixel's, channel after channel
    std::uint32_t key = 0;               // the transparent sample, with Transparency::Key
    Bytes png;
};

// `damage` may change the inflated image data before it is compressed.
Fixture makePng(const Format& format, bool interlaced, std::uint32_t width, std::uint32_t height,
                std::mt19937& random, const std::function<void(Bytes&)>& damage = {}) {
    Fixture fixture;
    engine::PngHeader& h = fixture.header;
    h = {width, height, format.depth, format.colourType, interlaced};
    const int channels = channelsOf(format.colourType);
    const std::uint32_t top = format.depth == 16 ? 0xffff : (1u << format.depth) - 1;
    // A transparent colour shows up only when samples repeat: then they come from a few values.
    const std::vector<std::uint32_t> few{0, top / 3, top};
    // For a palette the samples are indices, and top is the last entry written, so each index has
    // a colour.
    std::uniform_int_distribution<std::uint32_t> anySample(0, top);
    std::uniform_int_distribution<std::size_t> anyOfFew(0, few.size() - 1);
    std::vector<std::uint32_t>& samples = fixture.samples;
    samples.resize(std::size_t{width} * height * channels);
    // Set for every format, though it means something only when the tRNS chunk names it. At 8 bits
    // the few values are 0, 85 and 255 and the key is 85; at 2 bits they are 0, 1 and 3 and the
    // key is 1.
    fixture.key = few[1];
    // In an RGB picture a pixel is transparent only if all three channels equal the key. Drawn
    // from three values that is about 1 pixel in 27; drawn from the full 8-bit range it would be 1
    // in some 16 million.
    for (auto& sample : samples) {
        sample =
            format.transparency == Transparency::Key ? few[anyOfFew(random)] : anySample(random);
    }
    // The eight signature bytes; chunkAt starts its walk right after them.
    fixture.png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    Bytes ihdr;
    appendWord(ihdr, width);
    appendWord(ihdr, height);
    // The two zeros are the compression and filter methods, the only ones PNG defines.
    ihdr.insert(ihdr.end(), {std::uint8_t(format.depth), std::uint8_t(format.colourType), 0, 0,
                             std::uint8_t(interlaced ? 1 : 0)});
    appendChunk(fixture.png, "IHDR", ihdr);
    if (format.colourType == 3) {
        Bytes palette;
        for (std::uint32_t i = 0; i <= top; ++i) {
            for (int c = 0; c < 3; ++c) {
                palette.push_back(static_cast<std::uint8_t>(random()));
            }
        }
        appendChunk(fixture.png, "PLTE", palette);
    }
    Bytes trns;
    if (format.transparency == Transparency::Alphas) {
        // Writes top / 2 + 1 alphas: 8 of 16 entries at depth 4, 128 of 256 at depth 8. Entries
        // past the end of the chunk are opaque by the PNG standard, so a shortened table is
        // covered as well.
        for (std::uint32_t i = 0; i <= top / 2; ++i) {
            trns.push_back(static_cast<std::uint8_t>(random()));
        }
    } else if (format.transparency == Transparency::OneTransparentIndex) {
        trns = {255, 0, 255};
    } else if (format.transparency == Transparency::Key) {
        // A key takes two bytes per channel at any depth, so the 8-bit key 85 is written as 0, 85.
        for (int c = 0; c < channels; ++c) {
            trns.push_back(static_cast<std::uint8_t>(few[1] >> 8));
            trns.push_back(static_cast<std::uint8_t>(few[1]));
        }
    }
    if (!trns.empty()) {
        // PNG wants this chunk after the palette and before the image data, so the order of these
        // appends matters.
        appendChunk(fixture.png, "tRNS", trns);
    }
    // The image data: each pass's rows packed at the depth, then filtered.
    Bytes raw;
    // How far back the filters look for the "left" byte: one whole pixel, but at least one byte.
    // Rgb16 gives 48 / 8 = 6; Grey2 gives 2 / 8 = 0, raised to 1.
    const std::size_t pixelBytes =
        std::max<std::size_t>(1, static_cast<std::size_t>(channels * format.depth) / 8);
    // Kept outside the pass loop so the cycle runs on from pass to pass; starting again each time,
    // passes of a few rows would never reach the later filters.
    int filter = 0;
    for (int p = 0; p < engine::pngPassCount(h); ++p) {
        const engine::PngPass pass = engine::pngPass(h, p);
        // Each row starts on a byte boundary, so its bits are rounded up: 37 one-bit pixels take
        // (37 + 7) / 8 = 5 bytes.
        const std::size_t rowBytes = (std::size_t{pass.columns} * channels * format.depth + 7) / 8;
        // The row above the first one counts as zeros, and does so anew in each pass, because
        // filters never look into another pass.
        Bytes above(rowBytes, 0);
        for (std::uint32_t r = 0; r < pass.rows; ++r) {
            Bytes row(rowBytes, 0);
            std::size_t bit = 0;
            for (std::uint32_t i = 0; i < pass.columns; ++i) {
                // Maps column i and row r of the pass back to the picture, where the samples are
                // stored.
                const std::uint32_t x = pass.firstColumn + i * pass.columnStep;
                const std::uint32_t y = pass.firstRow + r * pass.rowStep;
                for (int c = 0; c < channels; ++c) {
                    const std::uint32_t s = samples[(std::size_t{y} * width + x) * channels + c];
                    if (format.depth == 16) {
                        row[bit / 8] = static_cast<std::uint8_t>(s >> 8);
                        row[bit / 8 + 1] = static_cast<std::uint8_t>(s);
                    } else {
                        // Samples narrower than a byte fill it from the high bits down. At depth 2
                        // the third pixel has bit 4, so it shifts by 8 - 2 - 4 = 2 and a sample of
                        // 3 sets 0x0c. The row must start zeroed, since the bits are or-ed in.
                        row[bit / 8] |=
                            static_cast<std::uint8_t>(s << (8 - format.depth - bit % 8));
                    }
                    bit += static_cast<std::size_t>(format.depth);
                }
            }
            // Stepped before use, so the first row gets filter 1 and the unfiltered 0 comes fifth.
            filter = (filter + 1) % 5;
            raw.push_back(static_cast<std::uint8_t>(filter));
            for (std::size_t i = 0; i < rowBytes; ++i) {
                // Predictions come from the unfiltered bytes of row and above, which is what a
                // decoder has rebuilt by then. Left of the first pixel counts as zero.
                const int left = i >= pixelBytes ? row[i - pixelBytes] : 0;
                const int upLeft = i >= pixelBytes ? above[i - pixelBytes] : 0;
                const int predicted = filter == 1   ? left
                                      : filter == 2 ? above[i]
                                      : filter == 3 ? (left + above[i]) / 2
                                      : filter == 4 ? paeth(left, above[i], upLeft)
                                                    : 0;
                // The difference wraps modulo 256: 10 predicted as 20 is stored as 246, and a
                // decoder adding 20 gets 266, which is 10 again.
                raw.push_back(static_cast<std::uint8_t>(row[i] - predicted));
            }
            above = row;
        }
    }
    if (damage) {
        // Done before compression, so the zlib stream and the chunk CRCs stay right and only the
        // content of the rows is wrong.
        damage(raw);
    }
    // Holds the buffer's capacity going into compress and the true length coming out, hence the
    // resize afterwards.
    uLongf packedSize = compressBound(raw.size());
    Bytes packed(packedSize);
    compress(packed.data(), &packedSize, raw.data(), raw.size());
    packed.resize(packedSize);
    const auto half = static_cast<long>(packed.size() / 2);
    // The cut falls at half the compressed bytes, not at a row, so a decoder has to carry its
    // inflate state from one chunk into the next.
    appendChunk(fixture.png, "IDAT", Bytes(packed.begin(), packed.begin() + half));
    appendChunk(fixture.png, "IDAT", Bytes(packed.begin() + half, packed.end()));
    appendChunk(fixture.png, "IEND", {});
    return fixture;
}

// SDL2_image's picture made smaller afterwards, as a picture decoded ahead is when room runs
// short, in RGBA.
Bytes reducedAfterDecoding(const Bytes& png, int reduction) {
    const engine::sdl::SurfaceHandle decoded = engine::sdl::decodeCheckedPng(png);
    if (!decoded) {
        // ADD_FAILURE does not end the test, so an empty result is returned rather than going on
        // with a null surface.
        ADD_FAILURE() << IMG_GetError();
        return {};
    }
    const engine::sdl::SurfaceHandle smaller = engine::sdl::reducedSurface(*decoded, reduction);
    // RGBA32 means the bytes R, G, B, A in memory order on any machine, which lets the result be
    // compared byte by byte.
    const engine::sdl::SurfaceHandle reduced(
        SDL_ConvertSurfaceFormat(smaller.get(), SDL_PIXELFORMAT_RGBA32, 0));
    Bytes pixels;
    for (int y = 0; y < reduced->h; ++y) {
        // Rows are pitch bytes apart, possibly more than w * 4, so they are copied one at a time
        // without the padding.
        const auto* row = static_cast<const std::uint8_t*>(reduced->pixels) + y * reduced->pitch;
        pixels.insert(pixels.end(), row, row + reduced->w * 4);
    }
    return pixels;
}

// A grey picture with a transparent grey, from its samples: SDL2_image 2.6 garbles such a
// picture whole (channels out of place), so it cannot be the measure.
Bytes reducedGreyWithKey(const Fixture& fixture, int reduction) {
    const engine::PngHeader& h = fixture.header;
    const std::uint32_t top = h.bitDepth == 16 ? 0xffff : (1u << h.bitDepth) - 1;
    const auto side = static_cast<std::uint32_t>(reduction);
    const engine::Size size = engine::reducedPictureSize(
        {static_cast<float>(h.width), static_cast<float>(h.height)}, reduction);
    Bytes pixels;
    for (std::uint32_t by = 0; by < static_cast<std::uint32_t>(size.height); ++by) {
        for (std::uint32_t bx = 0; bx < static_cast<std::uint32_t>(size.width); ++bx) {
            std::uint32_t grey = 0;
            std::uint32_t alpha = 0;
            std::uint32_t count = 0;
            // Blocks stop at the picture's edge: with width 37 and reduction 4, the block starting
            // at column 36 holds that column alone and is divided by its own smaller count.
            for (std::uint32_t y = by * side; y < std::min(h.height, (by + 1) * side); ++y) {
                for (std::uint32_t x = bx * side; x < std::min(h.width, (bx + 1) * side); ++x) {
                    const std::uint32_t sample = fixture.samples[std::size_t{y} * h.width + x];
                    // Brings samples to 8 bits: 16-bit ones keep their high byte, narrower ones
                    // are stretched, so at depth 2 the factor is 255 / 3 = 85 and 3 becomes 255.
                    grey += h.bitDepth == 16 ? sample >> 8 : sample * (255 / top);
                    // Compared at full depth, before the low byte of a 16-bit sample is dropped. A
                    // transparent pixel still adds its grey to the mean.
                    alpha += sample == fixture.key ? 0 : 255;
                    ++count;
                }
            }
            // Means round down. Greys 0, 85, 255 and 85 with key 85 give 425 / 4 = 106 and an
            // alpha of 510 / 4 = 127.
            const auto mean = static_cast<std::uint8_t>(grey / count);
            pixels.insert(pixels.end(), {mean, mean, mean, std::uint8_t(alpha / count)});
        }
    }
    return pixels;
}

class ReducedPng : public ::testing::TestWithParam<std::tuple<Format, bool>> {
  protected:
    // Needed here because the expected picture goes through SDL; DamagedReducedPng calls only the
    // engine's own PNG functions and has no such member.
    engine::sdl::SdlRuntime runtime_;
};

TEST_P(ReducedPng, IsThePictureDecodedWholeThenReduced) {
    const auto& [format, interlaced] = GetParam();
    // Fixed, so that a failing picture comes out the same on the next run.
    constexpr unsigned kSeed = 2025;
    SCOPED_TRACE("seed " + std::to_string(kSeed));
    std::mt19937 random(kSeed);
    // Odd sides, so that the last blocks of each row and column are short.
    const Fixture fixture = makePng(format, interlaced, 37, 29, random);
    // Makes sure the fixture is a valid PNG first, so that a slip in makePng does not pass for one
    // in the decoder.
    ASSERT_TRUE(engine::checkPng(fixture.png).size) << engine::checkPng(fixture.png).problem;
    // At 16 the last block is only 5 columns wide and 13 rows high, as 37 = 2 * 16 + 5 and 29 = 16
    // + 13.
    for (const int reduction : {2, 4, 16}) {
        SCOPED_TRACE("reduction " + std::to_string(reduction));
        const engine::Size size = engine::reducedPictureSize({37, 29}, reduction);
        const auto width = static_cast<std::size_t>(size.width);
        // Rows further apart than their pixels, as a surface's may be.
        const std::size_t pitch = width * 4 + 12;
        Bytes into(pitch * static_cast<std::size_t>(size.height));
        const engine::PngVerdict verdict =
            engine::decodeReducedPng(fixture.png, reduction, {into.data(), pitch, size});
        ASSERT_TRUE(verdict.size) << verdict.problem;
        // The verdict tells the size the file states, not the reduced one.
        EXPECT_EQ(*verdict.size, (engine::Size{37, 29}));
        Bytes rgba;
        // Drops the 12 spare bytes at the end of each row, since the expected pixels are packed
        // tight.
        for (std::size_t at = 0; at < into.size(); at += pitch) {
            rgba.insert(rgba.end(), into.begin() + static_cast<long>(at),
                        into.begin() + static_cast<long>(at + width * 4));
        }
        // Only colour type 0 needs the hand-made measure; RGB pictures with a key are still held
        // against SDL2_image.
        const bool greyWithKey = format.colourType == 0 && format.transparency == Transparency::Key;
        EXPECT_EQ(rgba, greyWithKey ? reducedGreyWithKey(fixture, reduction)
                                    : reducedAfterDecoding(fixture.png, reduction));
    }
}

// Each format runs plain and interlaced: 22 formats make 44 tests.
INSTANTIATE_TEST_SUITE_P(
    Formats, ReducedPng,
    ::testing::Combine(
        ::testing::Values(
            Format{"Grey1", 0, 1, Transparency::None}, Format{"Grey2", 0, 2, Transparency::None},
            Format{"Grey4", 0, 4, Transparency::None}, Format{"Grey8", 0, 8, Transparency::None},
            Format{"Grey16", 0, 16, Transparency::None},
            Format{"Grey2Key", 0, 2, Transparency::Key},
            Format{"Grey8Key", 0, 8, Transparency::Key},
            Format{"Grey16Key", 0, 16, Transparency::Key}, Format{"Rgb8", 2, 8, Transparency::None},
            Format{"Rgb16", 2, 16, Transparency::None}, Format{"Rgb8Key", 2, 8, Transparency::Key},
            Format{"Rgb16Key", 2, 16, Transparency::Key},
            Format{"Palette1", 3, 1, Transparency::None},
            Format{"Palette2", 3, 2, Transparency::None},
            Format{"Palette4", 3, 4, Transparency::Alphas},
            Format{"Palette8", 3, 8, Transparency::None},
            Format{"Palette8Alphas", 3, 8, Transparency::Alphas},
            Format{"Palette8OneTransparent", 3, 8, Transparency::OneTransparentIndex},
            Format{"GreyAlpha8", 4, 8, Transparency::None},
            Format{"GreyAlpha16", 4, 16, Transparency::None},
            Format{"Rgba8", 6, 8, Transparency::None}, Format{"Rgba16", 6, 16, Transparency::None}),
        ::testing::Bool()),
    [](const auto& info) {
        // GoogleTest wants unique names of letters and digits here, so the suffix keeps the two
        // runs of a format apart.
        return std::string(std::get<0>(info.param).name) +
               (std::get<1>(info.param) ? "Interlaced" : "");
    });

// One way to break a picture, and the exact words expected for it. Either function may be left
// empty and is then skipped. raw leaves all checksums right; whole works on the finished file, so
// CRCs no longer fit unless it mends them.
struct DamageCase {
    const char* name;
    std::function<void(Bytes&)> raw;    // to the inflated image data
    std::function<void(Bytes&)> whole;  // to the file
    const char* problem;
};

void PrintTo(const DamageCase& c, std::ostream* out) {
    *out << c.name;
}

// Where the first chunk of `type` starts.
std::size_t chunkAt(const Bytes& png, const char* type) {
    // Steps from chunk to chunk by 12 + length: 4 bytes each for length, type and CRC. The 13-byte
    // IHDR at 8 leads to 33. The loop condition keeps length and type inside the file; if nothing
    // matches, the file's size is returned.
    for (std::size_t at = 8; at + 8 <= png.size();) {
        if (std::equal(type, type + 4, png.begin() + static_cast<long>(at) + 4)) {
            return at;
        }
        at += 12 + ((std::size_t{png[at]} << 24) | (std::size_t{png[at + 1]} << 16) |
                    (std::size_t{png[at + 2]} << 8) | png[at + 3]);
    }
    return png.size();
}

class DamagedReducedPng : public ::testing::TestWithParam<std::tuple<DamageCase, bool>> {};

// What the one pass refuses, it refuses with the check's own words, whatever it wrote meanwhile.
TEST_P(DamagedReducedPng, IsRefusedAsTheCheckRefusesIt) {
    const auto& [damage, interlaced] = GetParam();
    constexpr unsigned kSeed = 7;
    SCOPED_TRACE("seed " + std::to_string(kSeed));
    std::mt19937 random(kSeed);
    // 64 by 48 divides evenly by both reductions, giving 32 by 24 and 4 by 3, so no block is short
    // here.
    Fixture fixture =
        makePng({"Rgba8", 6, 8, Transparency::None}, interlaced, 64, 48, random, damage.raw);
    if (damage.whole) {
        damage.whole(fixture.png);
    }
    const engine::PngVerdict checked = engine::checkPng(fixture.png);
    // Pins the check's words to the table once; the loop below then only has to compare the
    // decoder with the check.
    EXPECT_EQ(checked.problem, damage.problem);
    for (const int reduction : {2, 16}) {
        const engine::Size size = engine::reducedPictureSize({64, 48}, reduction);
        Bytes into(static_cast<std::size_t>(size.width * size.height * 4));
        const engine::PngVerdict verdict = engine::decodeReducedPng(
            fixture.png, reduction, {into.data(), static_cast<std::size_t>(size.width) * 4, size});
        EXPECT_EQ(verdict.size, checked.size);
        EXPECT_EQ(verdict.problem, checked.problem);
    }
}

// Sets the CRC of the chunk at `at` right again after its data changed.
void fixCrc(Bytes& png, std::size_t at) {
    // The length is read from the chunk itself, so this suits only changes that leave the data as
    // long as it was.
    const std::size_t length = (std::size_t{png[at]} << 24) | (std::size_t{png[at + 1]} << 16) |
                               (std::size_t{png[at + 2]} << 8) | png[at + 3];
    // length + 4 takes in the type, which the CRC covers along with the data.
    const auto crc = static_cast<std::uint32_t>(crc32(0, png.data() + at + 4, length + 4));
    for (int i = 0; i < 4; ++i) {
        png[at + 8 + length + i] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
    }
}

// The unfiltered rows are 1 + 64 * 4 = 257 bytes in a plain file, and so are those of the last
// interlaced pass. Cutting 100 bytes thus leaves the last row at 157, and adding 257 zeros makes
// one whole extra row with filter 0. Filter 9 is unknown because PNG defines 0 to 4. The cut file
// ends 32 bytes into the first IDAT chunk's data, after its 8 bytes of length and type.
INSTANTIATE_TEST_SUITE_P(
    Table, DamagedReducedPng,
    ::testing::Combine(
        ::testing::Values(DamageCase{"Whole", {}, {}, ""},
                          DamageCase{"AnUnknownFilter",
                                     [](Bytes& raw) { raw[0] = 9; },
                                     {},
                                     "has a row with an unknown filter"},
                          DamageCase{"LastRowCutShort",
                                     [](Bytes& raw) { raw.erase(raw.end() - 100, raw.end()); },
                                     {},
                                     "has its image data cut short"},
                          DamageCase{"MoreRowsThanItsSize",
                                     [](Bytes& raw) { raw.insert(raw.end(), 257, 0); },
                                     {},
                                     "holds more image data than its size"},
                          DamageCase{"AWrongCrc",
                                     {},
                                     [](Bytes& png) { png[chunkAt(png, "IDAT") + 20] ^= 0x40; },
                                     "its IDAT chunk has a wrong CRC"},
                          DamageCase{"CorruptDeflateWithARightCrc",
                                     {},
                                     [](Bytes& png) {
                                         const std::size_t at = chunkAt(png, "IDAT");
                                         png[at + 8] = 0x78;
                                         // A zlib header read as a 16-bit number must be a
                                         // multiple of 31; 0x78ff is 30975, which leaves 6.
                                         png[at + 9] = 0xff;  // a header whose check bits are wrong
                                         // Must come after both writes, or the chunk would have a
                                         // wrong CRC too and the case would no longer be about the
                                         // deflate data alone.
                                         fixCrc(png, at);
                                     },
                                     "has corrupt image data (incorrect header check)"},
                          DamageCase{"CutInItsImageData",
                                     {},
                                     [](Bytes& png) { png.resize(chunkAt(png, "IDAT") + 40); },
                                     "cut short in its IDAT chunk"}),
        ::testing::Bool()),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) +
               (std::get<1>(info.param) ? "Interlaced" : "");
    });

}  // namespace
