#pragma once

#include <optional>
#include <vector>

#include "engine/Node.h"
#include "engine/focus/FocusTargets.h"
#include "engine/platform/InputReceiver.h"

namespace engine {

// The keyboard and gamepad focus of one screen, kept as an invisible child of that screen. Only
// targets that are running, visible, not transparent, of some size and with their centre inside
// the visible area can hold the focus. When the focused target leaves, the focus goes to the
// target nearest the place the player last put it, and back into the same group (the next centre
// thumbnail of a carousel) as soon as one of the group is on screen again. Where the focus is
// gets worked out when asked, so a screen in touch play costs nothing per frame; only the ring,
// while shown, asks for frames to breathe.
//
// Pressing sends the touch a finger would: down and up at the target's centre, through the event
// dispatcher, so the screens' own rules decide what a press does.
class FocusGroup : public Node {
  public:
    struct Focused {
        const FocusTargets::Target* target;
        Vec2 centre;  // design units
        Rect box;     // the sprite's box in design units
    };

    static RefPtr<FocusGroup> create(FocusTargets targets, bool keysInUse);
    FocusGroup(FocusTargets targets, bool keysInUse);

    // The group of the screen in `root`'s tree, if one registered.
    static FocusGroup* in(const Node& root);

    // Ignored while input is off (a scene fade). The first arrow after touch play only shows the
    // ring where the focus already is.
    void run(FocusCommand command);

    // The focused target as the screen is now.
    std::optional<Focused> focused();
    // Keys or a gamepad were used since the last touch; the ring is drawn while this holds.
    bool keysInUse() const { return keysInUse_; }
    // Seconds the ring has been shown, for its animation.
    float age() const { return age_; }

    void update(float dt) override;

  private:
    std::vector<bool> allowedTargets() const;
    bool reachable(const FocusTargets::Target& target) const;
    std::optional<std::size_t> nearest(Vec2 place, const std::vector<bool>& allowed,
                                       std::optional<int> group) const;
    void resolve();
    void setKeysInUse(bool inUse);
    void move(FocusCommand command);
    void press();
    bool onTouchBegan();

    FocusTargets targets_;
    std::optional<std::size_t> focused_;
    std::optional<Vec2> spot_;        // where the player last put the focus
    std::optional<int> returnGroup_;  // the group the focus returns to when it can
    bool keysInUse_ = false;
    bool pressing_ = false;    // our own touch is on its way through the dispatcher
    bool fingerDown_ = false;  // a real touch is in progress
    float age_ = 0;
};

}  // namespace engine
