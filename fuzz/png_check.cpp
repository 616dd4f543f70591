// Every picture goes through the PNG check before any backend uses it, from a file or from bytes
// embedded in a particle file: the headless backend takes its verdict instead of decoding, the
// window's backend decodes only what it accepts. An accepted picture must have a usable size
// within the picture limit, the one its first bytes state.
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/platform/PictureLimits.h"
#include "engine/platform/PngCheck.h"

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
    return 0;
}
