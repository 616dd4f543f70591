#pragma once

#include <memory>
#include <vector>

#include "engine/Geometry.h"

namespace engine {

class Node;

// Something that changes a node over time. Time is counted in double precision so that frame
// steps of 1/60 s end an action in exactly the frame its duration says.
class Action {
  public:
    virtual ~Action() = default;
    virtual void start(Node& target);
    // Advances by dt seconds; returns the part of dt the action did not need.
    virtual double advance(double dt) = 0;
    virtual bool isDone() const = 0;

  protected:
    Node* target_ = nullptr;
};

// An action with a fixed duration whose effect is a function of progress 0…1.
class IntervalAction : public Action {
  public:
    explicit IntervalAction(float duration) : duration_(duration > 0 ? duration : 0.0) {}
    void start(Node& target) override;
    double advance(double dt) override;
    bool isDone() const override { return elapsed_ >= duration_; }
    double duration() const { return duration_; }
    // Applies the effect at progress t; exactly 1 gives the exact end value, while an easing
    // may pass values beyond 0…1 on the way.
    virtual void update(float t) = 0;

  private:
    double duration_;
    double elapsed_ = 0;
};

class MoveTo : public IntervalAction {
  public:
    MoveTo(float duration, Vec2 destination) : IntervalAction(duration), end_(destination) {}
    void start(Node& target) override;
    void update(float t) override;

  private:
    Vec2 start_;
    Vec2 end_;
};

class ScaleTo : public IntervalAction {
  public:
    ScaleTo(float duration, float scaleX, float scaleY)
        : IntervalAction(duration), endX_(scaleX), endY_(scaleY) {}
    void start(Node& target) override;
    void update(float t) override;

  private:
    float startX_ = 1, startY_ = 1;
    float endX_, endY_;
};

class RotateTo : public IntervalAction {
  public:
    RotateTo(float duration, float degrees) : IntervalAction(duration), end_(degrees) {}
    void start(Node& target) override;
    void update(float t) override;

  private:
    float start_ = 0;
    float end_;
};

// Runs its actions one after another; leftover time of one flows into the next.
class Sequence : public IntervalAction {
  public:
    explicit Sequence(std::vector<std::unique_ptr<IntervalAction>> steps);
    void start(Node& target) override;
    double advance(double dt) override;
    bool isDone() const override { return current_ >= steps_.size(); }
    void update(float t) override;

  private:
    std::vector<std::unique_ptr<IntervalAction>> steps_;
    std::size_t current_ = 0;
};

// Restarts its action whenever it ends, for as long as the node lives.
class RepeatForever : public Action {
  public:
    explicit RepeatForever(std::unique_ptr<IntervalAction> inner) : inner_(std::move(inner)) {}
    void start(Node& target) override;
    double advance(double dt) override;
    bool isDone() const override { return false; }

  private:
    std::unique_ptr<IntervalAction> inner_;
};

// Backs off a little at both ends, overshooting before it starts and past the end.
class EaseBackInOut : public IntervalAction {
  public:
    explicit EaseBackInOut(std::unique_ptr<IntervalAction> inner);
    void start(Node& target) override;
    void update(float t) override;
    static float ease(float t);

  private:
    std::unique_ptr<IntervalAction> inner_;
};

// Builders that read well at the call site.
std::unique_ptr<IntervalAction> moveTo(float duration, Vec2 destination);
std::unique_ptr<IntervalAction> scaleTo(float duration, float scaleX, float scaleY);
std::unique_ptr<IntervalAction> rotateTo(float duration, float degrees);
std::unique_ptr<IntervalAction> easeBackInOut(std::unique_ptr<IntervalAction> inner);
std::unique_ptr<Action> repeatForever(std::unique_ptr<IntervalAction> inner);
template <class... Steps>
std::unique_ptr<IntervalAction> sequence(Steps... steps) {
    std::vector<std::unique_ptr<IntervalAction>> list;
    (list.push_back(std::move(steps)), ...);
    return std::make_unique<Sequence>(std::move(list));
}

}  // namespace engine
