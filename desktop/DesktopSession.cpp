#include "desktop/DesktopSession.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <optional>
#include <thread>

#include "desktop/BackdropReport.h"
#include "desktop/EventDrain.h"
#include "desktop/EventLine.h"
#include "desktop/FrameLoop.h"
#include "desktop/GameSession.h"
#include "desktop/PageReport.h"
#include "desktop/ScriptSteps.h"
#include "desktop/SdlEventInput.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/EventDispatcher.h"
#include "engine/LineText.h"
#include "engine/PictureDensity.h"
#include "engine/Scene.h"
#include "engine/TextureCache.h"
#include "engine/platform/sdl/PicturePrefetch.h"
#include "engine/platform/sdl/SdlBackends.h"
#include "engine/platform/sdl/SdlDisplay.h"
#include "engine/platform/sdl/SdlInput.h"
#include "engine/platform/sdl/SdlRenderer.h"
#include "engine/platform/sdl/SdlRuntime.h"
#include "engine/platform/sdl/SdlWindow.h"

namespace driver {
namespace {

using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

constexpr char kTitle[] = "Picture Pairs";
// After a stall (a dragged window, a slow disk) the game catches up this many steps, then skips.
constexpr int kMaxCatchUpSteps = 4;
// With vsync the present call waits for the display; sleeping until shortly before keeps a
// faster display from driving the loop, without missing the blank.
constexpr Seconds kVsyncMargin{0.002};

class DesktopSession {
  public:
    DesktopSession(const Options& options, engine::sdl::SdlWindow& window,
                   engine::sdl::PicturePrefetch& prefetch, int pictureDensity, ScriptStream* script,
                   std::ostream& out)
        : window_(window),
          prefetch_(prefetch),
          viewFrame_(window.outputSize()),
          out_(out),
          reportStartup_(options.reportStartup),
          script_(script),
          session_(options, setupFor(window, prefetch, viewFrame_, pictureDensity)),
          renderer_(window.renderer()),
#ifdef __EMSCRIPTEN__
          // The page continues the backdrop around the canvas.
          pageBackdrop_(
              renderer_,
              [this](const std::string& file, std::uint8_t cover) {
                  reportBackdropToPage(
                      file.empty() ? file : session_.engine().textures().picturePathOf(file),
                      static_cast<float>(cover) / 255.0f);
              }),
#endif
          input_(session_.engine().events(), window, viewFrame_),
          scriptInput_(session_.engine(), window, input_) {
#ifndef __EMSCRIPTEN__
        // A page has its own icons (the web app's manifest), and streams in what the game draws.
        window_.setIcon(session_.engine().textures().picturePathOf("icon.png"));
#endif
    }

    int run(Clock::time_point processStart) {
        engine::Director& director = session_.engine().director();
        const double step = director.animationInterval();
        const Seconds presentPeriod =
            Seconds(step) - (window_.hasVsync() ? kVsyncMargin : Seconds(0));
        // Half a step of slack, so that jitter around the display's blank never flips a frame
        // between no step and two.
        double accumulator = step / 2;
        Clock::time_point previous = Clock::now();
        Clock::time_point lastPresent = previous;
        bool presented = false;
        runFrameLoop([&] {
            if (closing_ || director.quitRequested()) {
                return false;
            }
            SDL_Event event;
            if (background_) {
                if (kFramesMayWait) {
                    if (SDL_WaitEvent(&event) == 0) {
                        return false;
                    }
                    handle(event);
                } else {
                    drainEvents();
                }
                previous = Clock::now();  // time spent hidden is not played
                return true;
            }
            drainEvents();
            const Clock::time_point now = Clock::now();
            accumulator += Seconds(now - previous).count();
            previous = now;
            for (int steps = 0; accumulator >= step && steps < kMaxCatchUpSteps; ++steps) {
                stepOnce(step);
                accumulator -= step;
            }
            accumulator = std::fmod(accumulator, step);
            if (closing_ || background_ || director.quitRequested()) {
                return true;
            }
            if (!director.drawFrameIfChanged(drawing())) {
                // A still screen is neither drawn nor presented: sleep until the next step is
                // due, waking at once for input.
                if (kFramesMayWait) {
                    waitForEvent(Seconds(step - accumulator));
                }
                return true;
            }
            if (kFramesMayWait) {
                std::this_thread::sleep_until(lastPresent + presentPeriod);
            }
            SDL_RenderPresent(&window_.renderer());
            lastPresent = Clock::now();
            if (!presented) {
                presented = true;
                reportStartup(processStart);
            }
            return true;
        });
        return script_ && !script_->error().empty() ? 2 : 0;
    }

  private:
    static SessionSetup setupFor(engine::sdl::SdlWindow& window,
                                 engine::sdl::PicturePrefetch& prefetch, engine::Size viewFrame,
                                 int pictureDensity) {
        auto backends = [&window, &prefetch](const std::string& assetsDir) {
            return engine::sdl::makeBackends(window.renderer(), assetsDir, &prefetch);
        };
#ifdef __EMSCRIPTEN__
        // The page keeps the screen awake while a board is in play.
        return {backends,
                viewFrame,
                pictureDensity,
                HostKind::Desktop,
                [](std::string_view, std::string_view scene) { reportSceneToPage(scene); },
                {.log = false, .scene = true, .host = false}};
#else
        return {backends, viewFrame, pictureDensity, HostKind::Desktop, {}, kNoChannel};
#endif
    }

    engine::Renderer& drawing() {
#ifdef __EMSCRIPTEN__
        return pageBackdrop_;
#else
        return renderer_;
#endif
    }

    void reportStartup(Clock::time_point processStart) {
        if (!reportStartup_) {
            return;
        }
        char line[80];
        std::snprintf(line, sizeof line, "startup: first frame presented after %.3f s",
                      Seconds(Clock::now() - processStart).count());
        out_ << line << std::endl;
        closing_ = closing_ || !out_;  // a measurement nobody can read
    }

    void waitForEvent(Seconds timeout) {
        SDL_Event event;
        const int milliseconds = std::max(1, static_cast<int>(std::ceil(timeout.count() * 1000)));
        if (SDL_WaitEventTimeout(&event, milliseconds) != 0) {
            handle(event);
        }
    }

    void drainEvents() {
        drainEventsForOneFrame([this](const SDL_Event& event) { handle(event); });
    }

    void handle(const SDL_Event& event) {
        // Input, a resized or uncovered window: whatever it changes shows in the next frame.
        session_.engine().director().setNeedsRedraw();
        input_.handle(event);
        if (event.type == SDL_QUIT) {
            closing_ = true;
        } else if (event.type == SDL_APP_WILLENTERBACKGROUND) {
            enterBackground();
        } else if (event.type == SDL_APP_DIDENTERFOREGROUND) {
            enterForeground();
        } else if (event.type == SDL_WINDOWEVENT) {
            switch (event.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    closing_ = true;
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    enterBackground();
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    enterForeground();
                    break;
                default:
                    break;
            }
        }
    }

    void enterBackground() {
        if (!background_) {
            background_ = true;
            engine::Application::installed()->onEnterBackground(session_.engine());
        }
    }

    void enterForeground() {
        if (background_) {
            background_ = false;
            engine::Application::installed()->onEnterForeground(session_.engine());
        }
    }

    void stepOnce(double step) {
        ++frame_;
        advanceScript();
        drainEvents();  // what the script step pushed arrives before the game moves on
        input_.pollStick(static_cast<double>(SDL_GetTicks64()) / 1000.0);
        if (!closing_) {
            session_.engine().director().mainLoop(static_cast<float>(step));
        }
        // Once another screen runs, its pictures decoded ahead that it draws only later (the
        // other sound button, the stars) join the texture cache, within its budget, rather than
        // be decoded again on this thread; the rest was decoded for a screen that never came. The
        // first screen's wait until then.
        if (const engine::Scene* running = engine::director().runningScene();
            running != runningScene_) {
            if (runningScene_) {
                engine::TextureCache& textures = session_.engine().textures();
                for (const std::string& file : textures.screenPictures()) {
                    if (prefetch_.holdsDecoded(textures.picturePathOf(file))) {
                        textures.get(file);
                    }
                }
                prefetch_.dropFinishedUntaken();
            }
            runningScene_ = running;
        }
    }

    // One script step per frame; a wait takes its frames, this one included.
    void advanceScript() {
        if (!script_) {
            return;
        }
        std::optional<ScriptStep> next;
        while (waitFrames_ == 0 && (next = script_->next())) {
            const ScriptStep& step = *next;
            waitFrames_ =
                applyStep(session_.engine(), step, scriptInput_, [this](std::string_view dump) {
                    writeEventLine(out_, frame_, "dump", dump);
                    out_.flush();
                    closing_ = closing_ || !out_;  // nobody can read what the script asks for
                });
            session_.engine().director().setNeedsRedraw();
            if (!std::holds_alternative<WaitFrames>(step)) {
                return;
            }
        }
        if (waitFrames_ > 0) {
            --waitFrames_;
        } else {
            closing_ = true;
        }
    }

    engine::sdl::SdlWindow& window_;
    engine::sdl::PicturePrefetch& prefetch_;
    const engine::Scene* runningScene_ = nullptr;
    const engine::Size viewFrame_;
    std::ostream& out_;
    const bool reportStartup_;
    ScriptStream* script_;
    long waitFrames_ = 0;
    long frame_ = 0;
    bool closing_ = false;
    bool background_ = false;
    GameSession session_;
    engine::sdl::SdlRenderer renderer_;
#ifdef __EMSCRIPTEN__
    BackdropReport pageBackdrop_;
#endif
    engine::sdl::SdlInput input_;
    SdlEventInput scriptInput_;
};

}  // namespace

int runDesktop(const Options& options, ScriptStream* script, Clock::time_point processStart,
               std::ostream& out, std::ostream& err) {
    SDL_SetHint(SDL_HINT_APP_NAME, kTitle);
    engine::sdl::SdlRuntime runtime;
    if (!runtime.ok()) {
        return 1;
    }
    const auto display = engine::sdl::SdlDisplay::connect();
    if (!display) {
        std::cerr << "picture-pairs: no display to open the window on; run it from a desktop "
                     "session, or use --headless\n";
        return 1;
    }
    // The pictures follow the pixels the window opens with, which a high-density screen makes
    // more than its size asks for; a later resize keeps them. The first screen's pictures decode
    // while drawing into the window is set up.
    int pictureDensity = engine::kSingleDensity;
    std::optional<engine::sdl::PicturePrefetch> prefetch;
    const auto window =
        engine::sdl::SdlWindow::open(kTitle, options.windowSize, [&](engine::Size pixels) {
            pictureDensity = pictureDensityFor(options, pixels);
            prefetch.emplace(firstPicturePaths(options, pictureDensity));
        });
    if (!window) {
        return 1;
    }
    DesktopSession session(options, *window, *prefetch, pictureDensity, script, out);
    const int status = session.run(processStart);
    if (status != 0) {
        err << "picture-pairs: " << engine::asOneLine(options.scriptFile)
            << ": error: " << engine::asOneLine(script->error()) << '\n';
    }
    return status;
}

}  // namespace driver
