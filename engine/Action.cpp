/*
 * Animates a node over time. start() binds the node and captures its starting values, advance()
 * adds time and returns what is left of it after the end, and update() sets the node for a given
 * progress, where 1 is the end. A sequence or a repeat passes leftover time on to what plays next,
 * so no time is lost where one step meets another. start() must come first, since the others use
 * the target and the captured values.
 */
#include "engine/Action.h"

#include <algorithm>

#include "engine/Node.h"

namespace engine {
namespace {

// Frame steps of 1/60 s in single precision land a hair either side of a duration; that hair
// neither delays the end nor spills into the next step.
constexpr double kEndTolerance = 1e-6;

}  // namespace

void Action::start(Node& target) {
    // Only a pointer is kept, so the node must still be alive at each later advance() or update().
    target_ = &target;
}

void IntervalAction::start(Node& target) {
    Action::start(target);
    elapsed_ = 0;
}

double IntervalAction::advance(double dt) {
    const double needed = duration_ - elapsed_;
    // With duration 1, elapsed 0.99 and dt 0.02, 0.01 is needed, so the action ends and returns
    // the other 0.01. A zero duration also ends here, which keeps it away from the division below.
    if (dt + kEndTolerance >= needed) {
        elapsed_ = duration_;
        update(1.0f);
        const double leftover = dt - needed;
        return leftover > kEndTolerance ? leftover : 0.0;
    }
    elapsed_ += dt;
    update(static_cast<float>(elapsed_ / duration_));
    return 0;
}

void MoveTo::start(Node& target) {
    IntervalAction::start(target);
    // Captured at start, not at construction, so that a move inside a sequence begins where the
    // step before it left the node.
    start_ = target.position();
}

void MoveTo::update(float t) {
    // The end is set directly, because start + (end - start) can miss it by a float rounding.
    target_->setPosition(t == 1.0f ? end_ : start_ + (end_ - start_) * t);
}

void ScaleTo::start(Node& target) {
    IntervalAction::start(target);
    startX_ = target.scaleX();
    startY_ = target.scaleY();
}

void ScaleTo::update(float t) {
    if (t == 1.0f) {
        target_->setScale(endX_, endY_);
    } else {
        target_->setScale(startX_ + (endX_ - startX_) * t, startY_ + (endY_ - startY_) * t);
    }
}

void RotateTo::start(Node& target) {
    IntervalAction::start(target);
    start_ = target.rotation();
}

void RotateTo::update(float t) {
    // Plain interpolation, not the shorter way round: from 350 to 10 the halfway angle is 180.
    target_->setRotation(t == 1.0f ? end_ : start_ + (end_ - start_) * t);
}

namespace {

float totalDuration(const std::vector<std::unique_ptr<IntervalAction>>& steps) {
    double total = 0;
    for (const auto& step : steps) {
        // Null steps are still in the list at this point, since the constructor's body removes
        // them later.
        total += step ? step->duration() : 0.0;
    }
    return static_cast<float>(total);
}

}  // namespace

// The base is initialised before steps_, so the durations are summed before the vector is moved
// away. The other methods rely on the list holding no nulls.
Sequence::Sequence(std::vector<std::unique_ptr<IntervalAction>> steps)
    : IntervalAction(totalDuration(steps)), steps_(std::move(steps)) {
    std::erase(steps_, nullptr);
}

void Sequence::start(Node& target) {
    IntervalAction::start(target);
    current_ = 0;
    if (!steps_.empty()) {
        steps_.front()->start(target);
    }
}

double Sequence::advance(double dt) {
    while (current_ < steps_.size()) {
        // With two steps of 0.5 and a dt of 0.6, the first returns 0.1 and the second is advanced
        // by that 0.1 in the same call.
        dt = steps_[current_]->advance(dt);
        if (!steps_[current_]->isDone()) {
            return 0;
        }
        if (++current_ < steps_.size()) {
            steps_[current_]->start(*target_);
        }
    }
    return dt;
}

void Sequence::update(float t) {
    // Progress-driven use, as inside an easing: run through the steps up to the wanted time.
    const double wanted = std::clamp(static_cast<double>(t), 0.0, 1.0) * duration();
    // Adds up the steps already finished. For steps of 1 and 3 seconds at t 0.5 the wanted time is
    // 2: the first step is set to its end and the second gets (2 - 1) / 3.
    double stepStart = 0;
    for (std::size_t i = 0; i < current_; ++i) {
        stepStart += steps_[i]->duration();
    }
    while (current_ < steps_.size()) {
        IntervalAction& step = *steps_[current_];
        const double stepEnd = stepStart + step.duration();
        // Strictly less, so a zero-length step falls through to its end and is never divided by.
        if (wanted < stepEnd) {
            step.update(static_cast<float>((wanted - stepStart) / step.duration()));
            return;
        }
        // The step is put at its end before the next one starts, because the next captures the
        // node's values in start().
        step.update(1.0f);
        stepStart = stepEnd;
        if (++current_ < steps_.size()) {
            steps_[current_]->start(*target_);
        }
    }
}

void RepeatForever::start(Node& target) {
    Action::start(target);
    if (inner_) {
        inner_->start(target);
    }
}

double RepeatForever::advance(double dt) {
    if (!inner_) {
        return 0;
    }
    // A zero-length inner action would spin; one restart per frame is enough then.
    for (int restarts = 0; restarts < 2; ++restarts) {
        // Leftover time plays into one more round, and what remains after that is dropped: an
        // inner length of 0.1 with a dt of 0.25 leaves 0.15, then 0.05, which is not played.
        dt = inner_->advance(dt);
        if (!inner_->isDone()) {
            return 0;
        }
        // Restarted before the test below, so the next frame finds the inner action ready even
        // when this call returns.
        inner_->start(*target_);
        if (dt <= 0 || inner_->duration() <= 0) {
            return 0;
        }
    }
    return 0;
}

// The base reads the duration before inner_ takes the pointer. A null inner gives an action of
// zero length that does nothing.
EaseBackInOut::EaseBackInOut(std::unique_ptr<IntervalAction> inner)
    : IntervalAction(inner ? static_cast<float>(inner->duration()) : 0.0f),
      inner_(std::move(inner)) {}

void EaseBackInOut::start(Node& target) {
    IntervalAction::start(target);
    if (inner_) {
        inner_->start(target);
    }
}

void EaseBackInOut::update(float t) {
    if (inner_) {
        // The inner action is driven by progress alone and never through its advance(). The end is
        // passed as exactly 1, since the curve could miss it by a rounding and the inner actions
        // compare with 1.
        inner_->update(t >= 1.0f ? 1.0f : ease(t));
    }
}

// The curve goes outside 0 to 1 on purpose of its shape: 0.25 gives about -0.1, 0.5 gives 0.5 and
// 0.75 gives about 1.1, so the inner action pulls back first and overshoots before it settles.
float EaseBackInOut::ease(float t) {
    constexpr float kOvershoot = 1.70158f * 1.525f;
    t *= 2;
    if (t < 1) {
        return (t * t * ((kOvershoot + 1) * t - kOvershoot)) / 2;
    }
    t -= 2;
    return (t * t * ((kOvershoot + 1) * t + kOvershoot)) / 2 + 1;
}

std::unique_ptr<IntervalAction> moveTo(float duration, Vec2 destination) {
    return std::make_unique<MoveTo>(duration, destination);
}
std::unique_ptr<IntervalAction> scaleTo(float duration, float scaleX, float scaleY) {
    return std::make_unique<ScaleTo>(duration, scaleX, scaleY);
}
std::unique_ptr<IntervalAction> rotateTo(float duration, float degrees) {
    return std::make_unique<RotateTo>(duration, degrees);
}
std::unique_ptr<IntervalAction> easeBackInOut(std::unique_ptr<IntervalAction> inner) {
    return std::make_unique<EaseBackInOut>(std::move(inner));
}
// Takes an interval action, because the restart logic needs a duration, but returns a plain
// Action, which cannot be put into a Sequence, where it would never let the next step begin.
std::unique_ptr<Action> repeatForever(std::unique_ptr<IntervalAction> inner) {
    return std::make_unique<RepeatForever>(std::move(inner));
}

}  // namespace engine
