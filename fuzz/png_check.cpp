// Every picture goes through the PNG check before any backend uses it, from a file or from bytes
// embedded in a particle file: the headless backend takes its verdict instead of decoding, the
// window's backend decodes only what it accepts. An accepted picture must have a usable size
// within the picture limit, the one its first bytes state. A picture made smaller as it is
// decoded gets the check's verdict word for word, from the same pass.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/platform/PictureLimits.h"
#include "engine/platform/PictureReduction.h"
#include "engine/platform/PngCheck.h"
#include "engine/platform/ReducedPng.h"

namespace {

// Decodes a picture of the stated size made small enough for a few hundred kilobytes (and at
// least twice smaller), checking that the verdict is the check's.
void expectTheSameVerdictReduced(std::span<const std::uint8_t> bytes, engine::Size stated,
                                 const engine::PngVerdict& checked) {
    int reduction = 2;
    while (reduction < engine::kMaxPictureReduction &&
           engine::reducedPictureSize(stated, reduction).width *
                   engine::reducedPictureSize(stated, reduction).height >
               65536) {
        reduction *= 2;
    }
    const engine::Size size = engine::reducedPictureSize(stated, reduction);
    const auto width = static_cast<std::size_t>(size.width);
    std::vector<std::uint8_t> into(width * static_cast<std::size_t>(size.height) * 4);
    const engine::PngVerdict verdict =
        engine::decodeReducedPng(bytes, reduction, {into.data(), width * 4, size});
    if (verdict.size != checked.size || verdict.problem != checked.problem) {
        __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto verdict = engine::checkPng(std::span<const std::uint8_t>(data, size));
    constexpr auto kSide = static_cast<float>(engine::kMaxPictureSide);
    if (verdict.size && (!(verdict.size->width >= 1) || !(verdict.size->height >= 1) ||
                         verdict.size->width > kSide || verdict.size->height > kSide)) {
        __builtin_trap();
    }
    if (verdict.size.has_value() == !verdict.problem.empty()) {
        __builtin_trap();
    }
    // What the first bytes state is what the whole check finds.
    const auto stated = engine::statedPngSize(std::span<const std::uint8_t>(data, size));
    if (verdict.size && (!stated || *stated != *verdict.size)) {
        __builtin_trap();
    }
    if (stated) {
        expectTheSameVerdictReduced(std::span<const std::uint8_t>(data, size), *stated, verdict);
    }
    return 0;
}
