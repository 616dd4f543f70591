/*
 * Tracks the focus as an index into the screen's target list and turns commands into moves or
 * touches. Questions go through focused(), which first lets resolve() replace an index whose
 * sprite can no longer hold the focus; move() then chooses another index and press() sends a touch
 * at the centre. The touch listener switches back to touch play, except during the group's own
 * press, which a flag marks. Positions are read from the sprites at each query, so moving sprites
 * need no notification.
 */
#include "engine/focus/FocusGroup.h"

#include <functional>
#include <limits>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/focus/FocusNavigation.h"

namespace engine {
namespace {

Rect worldBox(const Sprite& sprite) {
    return sprite.nodeToWorldTransform().applyToRect({{0, 0}, sprite.contentSize()});
}

Vec2 centreOf(const Rect& box) {
    return {box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2};
}

std::optional<FocusDirection> directionOf(FocusCommand command) {
    switch (command) {
        case FocusCommand::Left:
            return FocusDirection::Left;
        case FocusCommand::Right:
            return FocusDirection::Right;
        case FocusCommand::Up:
            return FocusDirection::Up;
        case FocusCommand::Down:
            return FocusDirection::Down;
        case FocusCommand::Activate:
            break;
    }
    return std::nullopt;
}

float distanceSquared(Vec2 a, Vec2 b) {
    const Vec2 d = a - b;
    return d.x * d.x + d.y * d.y;
}

}  // namespace

RefPtr<FocusGroup> FocusGroup::create(FocusTargets targets, bool keysInUse) {
    return makeRef<FocusGroup>(std::move(targets), keysInUse);
}

FocusGroup::FocusGroup(FocusTargets targets, bool keysInUse)
    : targets_(std::move(targets)), keysInUse_(keysInUse) {
    setName("focus");
    TouchListener touches;
    touches.onTouchBegan = [this](Touch*, Event*) { return onTouchBegan(); };
    touches.onTouchEnded = [this](Touch*, Event*) { fingerDown_ = false; };
    touches.onTouchCancelled = [this](Touch*, Event*) { fingerDown_ = false; };
    host().events().addListenerWithSceneGraphPriority(std::move(touches), this);
    requestUpdates(keysInUse_);
}

// Searches depth first and returns the first group met; `root` itself is not tested, only what
// lies below it.
FocusGroup* FocusGroup::in(const Node& root) {
    std::function<FocusGroup*(const Node&)> search = [&](const Node& node) -> FocusGroup* {
        for (const RefPtr<Node>& child : node.children()) {
            if (auto* group = dynamic_cast<FocusGroup*>(child.get())) {
                return group;
            }
            if (FocusGroup* found = search(*child)) {
                return found;
            }
        }
        return nullptr;
    };
    return search(root);
}

bool FocusGroup::onTouchBegan() {
    // Our own press comes back through this listener; it must neither hide the ring nor count as a
    // finger.
    if (pressing_) {
        return false;
    }
    // A real finger or mouse: back to touch play, ring hidden.
    setKeysInUse(false);
    fingerDown_ = true;
    return true;
}

void FocusGroup::setKeysInUse(bool inUse) {
    keysInUse_ = inUse;
    requestUpdates(inUse);
}

void FocusGroup::update(float dt) {
    age_ += dt;
}

// Judged afresh on each call, since sprites can fade, move or leave between two commands.
bool FocusGroup::reachable(const FocusTargets::Target& target) const {
    const Sprite& sprite = *target.sprite;
    if (!sprite.isRunning() || sprite.opacity() == 0) {
        return false;
    }
    // A hidden ancestor hides the sprite too, so the whole chain is checked; opacity counts on the
    // sprite alone.
    for (const Node* node = &sprite; node; node = node->parent()) {
        if (!node->isVisible()) {
            return false;
        }
    }
    const Rect box = worldBox(sprite);
    // Written as a negated test so that a NaN size is refused as well.
    if (!(box.size.width > 0 && box.size.height > 0)) {
        return false;
    }
    const Director& director = host().director();
    const Vec2 origin = director.visibleOrigin();
    const Size visible = director.visibleSize();
    const Vec2 centre = centreOf(box);
    // The left and bottom edges belong to the area, the right and top ones do not: with origin 0
    // and width 480, a centre at x = 480 is outside.
    return centre.x >= origin.x && centre.x < origin.x + visible.width && centre.y >= origin.y &&
           centre.y < origin.y + visible.height;
}

// The result runs parallel to targets(). Exclusivity needs a second pass, because an exclusive
// target may come last in the list; one that is not reachable restricts nothing.
std::vector<bool> FocusGroup::allowedTargets() const {
    const auto& all = targets_.targets();
    std::vector<bool> allowed(all.size());
    bool exclusiveShown = false;
    for (std::size_t i = 0; i < all.size(); ++i) {
        allowed[i] = reachable(all[i]);
        exclusiveShown = exclusiveShown || (allowed[i] && all[i].exclusive);
    }
    if (exclusiveShown) {
        for (std::size_t i = 0; i < all.size(); ++i) {
            allowed[i] = allowed[i] && all[i].exclusive;
        }
    }
    return allowed;
}

// An empty `group` admits every group. Squared distances order the same as real ones, and the
// strict comparison leaves a tie with the earlier target.
std::optional<std::size_t> FocusGroup::nearest(Vec2 place, const std::vector<bool>& allowed,
                                               std::optional<int> group) const {
    const auto& all = targets_.targets();
    std::optional<std::size_t> best;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (!allowed[i] || (group && all[i].group != *group)) {
            continue;
        }
        const float distance = distanceSquared(centreOf(worldBox(*all[i].sprite)), place);
        if (!best || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

// The order of the steps decides the outcome: note the group that was lost, try to go back to it,
// keep a focus that is still allowed, and only then look for a substitute.
void FocusGroup::resolve() {
    const std::vector<bool> allowed = allowedTargets();
    const auto& all = targets_.targets();
    // An already noted group is not overwritten. If group 2 vanishes and its substitute in group 0
    // vanishes too, the focus still returns to group 2.
    if (focused_ && !allowed[*focused_] && !returnGroup_) {
        returnGroup_ = all[*focused_].group;
    }
    // Comes before the check of the current focus, so a substitute that is still allowed gives way
    // once the lost group is back.
    if (returnGroup_ && spot_) {
        if (const auto back = nearest(*spot_, allowed, returnGroup_)) {
            focused_ = back;
            returnGroup_.reset();
            return;
        }
    }
    if (focused_ && allowed[*focused_]) {
        return;
    }
    // spot_ stays as it was, so substitutes do not shift the place that later searches start from.
    // With nothing allowed the focus becomes empty, but the place is remembered.
    if (spot_) {
        focused_ = nearest(*spot_, allowed, std::nullopt);
        return;
    }
    focused_.reset();
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (allowed[i]) {
            focused_ = i;
            // The starting target sets the place too; without it, losing this target would send
            // the focus to the first of the list instead of the nearest.
            spot_ = centreOf(worldBox(*all[i].sprite));
            return;
        }
    }
}

std::optional<FocusGroup::Focused> FocusGroup::focused() {
    resolve();
    if (!focused_) {
        return std::nullopt;
    }
    const FocusTargets::Target& target = targets_.targets()[*focused_];
    if (!reachable(target)) {
        return std::nullopt;
    }
    const Rect box = worldBox(*target.sprite);
    // The target pointer leads into targets_, so it must not be kept longer than this group.
    return Focused{&target, centreOf(box), box};
}

void FocusGroup::run(FocusCommand command) {
    if (!host().events().isEnabled()) {
        return;
    }
    // Read before the flag is raised: an arrow out of touch play finds false and only shows the
    // ring, while Activate presses at once in either case.
    const bool ringWasShown = keysInUse_;
    setKeysInUse(true);
    if (command == FocusCommand::Activate) {
        press();
    } else if (ringWasShown) {
        move(command);
    }
}

void FocusGroup::move(FocusCommand command) {
    // Has to come first: it brings focused_ up to date, and the loop below relies on it being set.
    const std::optional<Focused> from = focused();
    const std::optional<FocusDirection> direction = directionOf(command);
    if (!from || !direction) {
        return;
    }
    const std::vector<bool> allowed = allowedTargets();
    const auto& all = targets_.targets();
    std::vector<Vec2> centres;
    // Maps a candidate's position back to its target. With targets 0, 2 and 3 allowed and 2
    // focused, this holds {0, 3}, so candidate 1 means target 3.
    std::vector<std::size_t> indices;
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (allowed[i] && i != *focused_) {
            centres.push_back(centreOf(worldBox(*all[i].sprite)));
            indices.push_back(i);
        }
    }
    if (const auto next = nearestInDirection(from->centre, *direction, centres)) {
        focused_ = indices[*next];
        spot_ = centres[*next];
        // A move by the player cancels the pending return; without this the focus would jump back
        // to the lost group. When no candidate lies that way, nothing changes.
        returnGroup_.reset();
    }
}

void FocusGroup::press() {
    const std::optional<Focused> target = focused();
    const GLView* view = host().director().view();
    // A finger already down owns the one touch; a press now would end it somewhere else.
    if (!target || !view || fingerDown_) {
        return;
    }
    const Vec2 point = view->designToView(target->centre);
    // A handler of this touch may remove the screen and with it the last other reference to this
    // group, yet pressing_ is still written afterwards.
    const RefPtr<Node> keepAlive(this);
    EventDispatcher& events = host().events();
    pressing_ = true;
    events.dispatchTouch(TouchPhase::Began, point);
    events.dispatchTouch(TouchPhase::Ended, point);
    pressing_ = false;
}

}  // namespace engine
