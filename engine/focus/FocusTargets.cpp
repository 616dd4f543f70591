/*
 * Collects targets in the order of the calls and stamps each with the current group number, which
 * goes up after every add. A null sprite is logged and left out, though its call still uses up a
 * number.
 */
#include "engine/focus/FocusTargets.h"

#include "engine/Log.h"

namespace engine {

FocusTargets& FocusTargets::add(std::string field, Sprite* sprite) {
    append(field, sprite, std::nullopt, false);
    ++groups_;
    return *this;
}

FocusTargets& FocusTargets::add(std::string field, std::span<Sprite* const> sprites) {
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        // The index is the place in the array, so a null at 1 of three leaves 0 and 2.
        append(field, sprites[i], static_cast<int>(i), false);
    }
    ++groups_;
    return *this;
}

FocusTargets& FocusTargets::addExclusive(std::string field, Sprite* sprite) {
    append(field, sprite, std::nullopt, true);
    ++groups_;
    return *this;
}

void FocusTargets::append(const std::string& field, Sprite* sprite, std::optional<int> index,
                          bool exclusive) {
    if (!sprite) {
        log("focus: no sprite for \"%s\"; it cannot take the focus", field.c_str());
        return;
    }
    targets_.push_back({RefPtr<Sprite>(sprite), field, index, groups_, exclusive});
}

}  // namespace engine
