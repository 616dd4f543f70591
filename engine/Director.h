#pragma once

#include <functional>
#include <memory>

#include "engine/GLView.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/platform/Renderer.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class Scheduler;

// Runs the frame loop: scene changes, the fade between scenes, actions, one-shot callbacks and
// drawing.
class Director {
  public:
    // Steps `scheduler` and `actions` each frame and draws into `renderer` (null: the platform
    // draws); `events` is off while a fade runs.
    Director(Scheduler& scheduler, ActionManager& actions, EventDispatcher& events,
             Renderer* renderer);
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;
    ~Director();

    GLView* view() const { return view_.get(); }
    void setView(std::unique_ptr<GLView> view) {
        view_ = std::move(view);
        needsRedraw_ = true;
    }
    Size visibleSize() const;
    // What the renderer is handed at the start of each frame.
    FrameGeometry frameGeometry() const;
    Vec2 visibleOrigin() const;
    // View pixels (origin top left) to the GL space of the scene (origin bottom left).
    Vec2 convertToGL(Vec2 viewPoint) const;

    void setDisplayStats(bool on) { displayStats_ = on; }
    bool displayStats() const { return displayStats_; }
    void setAnimationInterval(float seconds) { animationInterval_ = seconds; }
    float animationInterval() const { return animationInterval_; }

    // The first scene, shown at once.
    void runWithScene(RefPtr<Scene> scene);
    // Fades the running scene to black and the new one in from black. Input is off for both
    // until the fade ends; the old scene is released then. The latest request of a frame wins.
    void replaceScene(RefPtr<Scene> scene, float fadeSeconds);
    Scene* runningScene() const { return running_.get(); }
    bool isInTransition() const { return fade_ != nullptr; }
    // Black over the view, 0…1, while a fade runs.
    float fadeCover() const;

    void stopAnimation() { animating_ = false; }
    void startAnimation() {
        animating_ = true;
        needsRedraw_ = true;
    }
    bool isAnimating() const { return animating_; }

    // One frame of dt seconds; does nothing while the frame loop is stopped.
    void mainLoop(float dt);
    void drawFrame(Renderer& renderer) const;
    // Whether the picture may differ from the last one drawn through drawFrameIfChanged: an
    // action, an emitter, a callback, a fade or a scene change since, or setNeedsRedraw.
    bool needsRedraw() const { return needsRedraw_; }
    // The platform's say: input arrived, the window was resized or uncovered.
    void setNeedsRedraw() { needsRedraw_ = true; }
    // Draws only when needsRedraw(); returns whether it drew. A still screen costs nothing.
    bool drawFrameIfChanged(Renderer& renderer);

    // Drawn over the shown scene and under the fade, every frame; a module that draws over
    // scenes (the focus ring) registers it. Replaces the one before.
    using Overlay = std::function<void(Renderer&, const Scene&)>;
    void setOverlay(Overlay overlay) { overlay_ = std::move(overlay); }

    // Called whenever a scene becomes the running one.
    void setSceneObserver(std::function<void(Scene&)> observer) {
        sceneObserver_ = std::move(observer);
    }
    // Asked by the host to close the game; the platform ends its loop.
    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    // Drops every scene; the platform calls it before the engine goes.
    void shutdown();

  private:
    struct Fade;
    void startPendingChange();
    void finishFade();

    Scheduler& scheduler_;
    ActionManager& actions_;
    EventDispatcher& events_;
    Renderer* renderer_;
    std::unique_ptr<GLView> view_;
    RefPtr<Scene> running_;
    RefPtr<Scene> pending_;
    float pendingFade_ = 0;
    std::unique_ptr<Fade> fade_;
    std::function<void(Scene&)> sceneObserver_;
    Overlay overlay_;
    float animationInterval_ = 1.0f / 60.0f;
    bool displayStats_ = false;
    bool animating_ = true;
    bool quitRequested_ = false;
    bool needsRedraw_ = true;
};

}  // namespace engine
