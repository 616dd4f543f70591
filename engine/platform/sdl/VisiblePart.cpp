#include "engine/platform/sdl/VisiblePart.h"

#include <algorithm>
#include <cmath>

namespace engine::sdl {
namespace {

// Up to this many times the output's pixels (a backdrop a fraction of a pixel past the edge, a
// panel overshooting as it pops in) a picture is still copied whole, as it always was.
constexpr double kMaxWholeCopyOverOutput = 2;

struct Span {
    int first;  // texels
    int count;
    float start;  // output pixels
    float length;
};

// Along one axis: `texels` drawn from `start` over `length` pixels, seen from `low` to `high`.
std::optional<Span> visibleSpan(float texels, float start, float length, float low, float high) {
    const float seenFrom = std::max(low, start);
    const float seenTo = std::min(high, start + length);
    if (!(length > 0) || !(texels > 0) || !(seenTo > seenFrom)) {  // NaN too
        return std::nullopt;
    }
    const float pixelsPerTexel = length / texels;
    const auto whole = static_cast<int>(texels);
    const int first =
        std::clamp(static_cast<int>(std::floor((seenFrom - start) / pixelsPerTexel)), 0, whole);
    const int last =
        std::clamp(static_cast<int>(std::ceil((seenTo - start) / pixelsPerTexel)), first, whole);
    if (last == first) {
        return std::nullopt;
    }
    return Span{first, last - first, start + static_cast<float>(first) * pixelsPerTexel,
                static_cast<float>(last - first) * pixelsPerTexel};
}

}  // namespace

bool isDrawnFarLargerThanOutput(Size pixels, const SDL_FRect& target, const SDL_Rect& output) {
    // As SDL rounds the target, in floats: a picture may be scaled past any int.
    const bool scaled =
        std::trunc(target.w) != pixels.width || std::trunc(target.h) != pixels.height;
    return scaled && static_cast<double>(target.w) * static_cast<double>(target.h) >
                         kMaxWholeCopyOverOutput * static_cast<double>(output.w) *
                             static_cast<double>(output.h);
}

std::optional<PicturePart> visiblePartOf(Size pixels, const SDL_FRect& target,
                                         const SDL_Rect& visible) {
    const auto across = visibleSpan(pixels.width, target.x, target.w, static_cast<float>(visible.x),
                                    static_cast<float>(visible.x + visible.w));
    const auto down = visibleSpan(pixels.height, target.y, target.h, static_cast<float>(visible.y),
                                  static_cast<float>(visible.y + visible.h));
    if (!across || !down) {
        return std::nullopt;
    }
    return PicturePart{{across->first, down->first, across->count, down->count},
                       {across->start, down->start, across->length, down->length}};
}

bool isWhollyCovered(const SDL_Rect& area, const SDL_FRect& target) {
    // SDL truncates the target's place and its size each on its own, so a copy from 0.5 over
    // 767.9 pixels leaves the last column.
    const auto spans = [](float start, float length, int from, int count) {
        // Within ints, and no NaN: beyond, the picture is a few texels of an enormous scale.
        constexpr float kIntSafe = 1e9f;
        if (!(std::fabs(start) < kIntSafe) || !(length >= 0 && length < kIntSafe)) {
            return false;
        }
        const int first = static_cast<int>(start);
        return first <= from && first + static_cast<int>(length) >= from + count;
    };
    return spans(target.x, target.w, area.x, area.w) && spans(target.y, target.h, area.y, area.h);
}

}  // namespace engine::sdl
