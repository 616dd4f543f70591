#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/Sprite.h"

namespace engine {

// The tappable sprites of one screen, each under the screen's own field name. Their order
// decides where the focus starts: on the first one that is on screen.
class FocusTargets {
  public:
    struct Target {
        RefPtr<Sprite> sprite;
        std::string field;
        std::optional<int> index;  // the place in the field's array; empty for a single sprite
        int group;                 // targets added together form one group
        bool exclusive;
    };

    FocusTargets& add(std::string field, Sprite* sprite);
    FocusTargets& add(std::string field, std::span<Sprite* const> sprites);
    // While an exclusive target is on screen, the focus reaches only exclusive targets: the
    // button of a panel that covers the rest of the screen.
    FocusTargets& addExclusive(std::string field, Sprite* sprite);

    const std::vector<Target>& targets() const { return targets_; }

  private:
    void append(const std::string& field, Sprite* sprite, std::optional<int> index, bool exclusive);

    std::vector<Target> targets_;
    int groups_ = 0;
};

}  // namespace engine
