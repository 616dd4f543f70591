// Every sound goes through the MP3 check before the mixer sees it: only the frames it finds are
// handed on, so they must lie within the file, start with a frame sync and play for a finite
// time; a refusal says why.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/platform/Mp3Check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    const engine::Mp3Verdict verdict = engine::checkMp3(bytes);
    const bool accepted = !verdict.frames.empty();
    if (accepted == !verdict.problem.empty()) {
        __builtin_trap();
    }
    if (accepted &&
        (verdict.frames.data() < data ||
         verdict.frames.data() + verdict.frames.size() > data + size || verdict.frames[0] != 0xFF ||
         !std::isfinite(verdict.seconds) || !(verdict.seconds > 0))) {
        __builtin_trap();
    }
    return 0;
}
