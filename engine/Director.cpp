/*
 * Drives one frame at a time: starts a requested scene change, steps the actions and then the
 * scheduler, advances the fade and draws. A change requested through replaceScene waits in
 * pending_ until mainLoop picks it up, and running_ stays the outgoing scene until finishFade
 * swaps it. needsRedraw_ gathers the reasons to draw for drawFrameIfChanged.
 */
#include "engine/Director.h"

#include <algorithm>

#include "engine/ActionManager.h"
#include "engine/EventDispatcher.h"
#include "engine/Scheduler.h"
#include "engine/platform/Renderer.h"

namespace engine {

// Holds a reference to both scenes, so neither can be freed while the fade still draws or exits
// them.
struct Director::Fade {
    RefPtr<Scene> outgoing;
    RefPtr<Scene> incoming;
    double duration;
    double elapsed = 0;
};

Director::Director(Scheduler& scheduler, ActionManager& actions, EventDispatcher& events,
                   Renderer* renderer)
    : scheduler_(scheduler), actions_(actions), events_(events), renderer_(renderer) {}
// Defined here because destroying fade_ needs the complete Fade type.
Director::~Director() = default;

Size Director::visibleSize() const {
    return view_ ? view_->visibleSize() : Size{};
}
FrameGeometry Director::frameGeometry() const {
    if (!view_) {
        return {};
    }
    return {view_->visibleSize(), view_->frameSize(), view_->scale()};
}
Vec2 Director::visibleOrigin() const {
    return view_ ? view_->visibleOrigin() : Vec2{};
}

Vec2 Director::convertToGL(Vec2 viewPoint) const {
    return view_ ? view_->viewToDesign(viewPoint) : viewPoint;
}

void Director::runWithScene(RefPtr<Scene> scene) {
    if (!scene || running_) {
        return;
    }
    running_ = std::move(scene);
    needsRedraw_ = true;
    running_->onEnter();
    if (sceneObserver_) {
        sceneObserver_(*running_);
    }
}

void Director::replaceScene(RefPtr<Scene> scene, float fadeSeconds) {
    if (!scene) {
        return;
    }
    pending_ = std::move(scene);
    pendingFade_ = fadeSeconds;
}

float Director::fadeCover() const {
    if (!fade_ || fade_->duration <= 0) {
        return 0;
    }
    // Rises to 1 at the midpoint and falls back: in a 2 s fade, 0.5 s gives 0.5, 1 s gives 1 and
    // 1.5 s gives 0.5 again.
    const double half = fade_->duration / 2;
    const double t = fade_->elapsed;
    return static_cast<float>(
        std::clamp(t < half ? t / half : (fade_->duration - t) / half, 0.0, 1.0));
}

void Director::startPendingChange() {
    if (!pending_ || fade_) {
        return;
    }
    if (!running_) {
        runWithScene(std::move(pending_));
        return;
    }
    fade_ = std::make_unique<Fade>(Fade{running_, std::move(pending_), pendingFade_});
    events_.setEnabled(false);
    fade_->incoming->onEnter();
}

void Director::finishFade() {
    // Emptying fade_ first makes isInTransition() false for onExit and the observer.
    std::unique_ptr<Fade> fade = std::move(fade_);
    fade->outgoing->onExit();
    running_ = fade->incoming;
    fade->outgoing.reset();
    events_.setEnabled(true);
    if (sceneObserver_) {
        sceneObserver_(*running_);
    }
}

void Director::mainLoop(float dt) {
    if (!animating_) {
        return;
    }
    // Whatever moves this frame was running, pending or fading before it.
    const std::uint64_t callbacksBefore = scheduler_.ranCallbacks();
    // Tested before the steps, since an action that ends in this frame is no longer counted after
    // them.
    if (pending_ || fade_ || actions_.totalCount() > 0 || scheduler_.hasUpdateTargets()) {
        needsRedraw_ = true;
    }
    startPendingChange();
    actions_.update(dt);
    scheduler_.update(dt);
    if (scheduler_.ranCallbacks() != callbacksBefore) {
        needsRedraw_ = true;
    }
    if (fade_) {
        fade_->elapsed += dt;
        // The small tolerance ends the fade on time when the sum of frame steps falls just short
        // through rounding.
        if (fade_->elapsed + 1e-6 >= fade_->duration) {
            finishFade();
        }
    }
    if (renderer_) {
        drawFrame(*renderer_);
    }
}

bool Director::drawFrameIfChanged(Renderer& renderer) {
    if (!needsRedraw_) {
        return false;
    }
    // Cleared before drawing, so a request made while drawing holds for the next call.
    needsRedraw_ = false;
    drawFrame(renderer);
    return true;
}

void Director::drawFrame(Renderer& renderer) const {
    renderer.beginFrame(frameGeometry());
    const Scene* shown = running_.get();
    // The shown scene switches at the midpoint, where the black cover peaks.
    if (fade_ && fade_->elapsed >= fade_->duration / 2) {
        shown = fade_->incoming.get();
    }
    if (shown) {
        shown->visit(renderer, AffineTransform::identity());
        if (overlay_) {
            overlay_(renderer, *shown);
        }
    }
    if (const float cover = fadeCover(); cover > 0) {
        renderer.fillView({0, 0, 0, static_cast<unsigned char>(cover * 255.0f + 0.5f)});
    }
    renderer.endFrame();
}

void Director::shutdown() {
    // A pending scene was never entered, so it gets no onExit.
    pending_.reset();
    if (fade_) {
        fade_->incoming->onExit();
        fade_->outgoing->onExit();
        fade_.reset();
    }
    if (running_) {
        running_->onExit();
        running_.reset();
    }
}

}  // namespace engine
