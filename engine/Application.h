#pragma once

#include <memory>

namespace engine {

class Engine;

// Bit depths of the drawing surface the game asks the platform for.
struct SurfaceAttributes {
    int redBits = 8;
    int greenBits = 8;
    int blueBits = 8;
    int alphaBits = 8;
    int depthBits = 24;
    int stencilBits = 8;
};

// The game as the platform sees it. Exactly one is installed per process; the platform calls
// its hooks on the main thread, each with the engine it runs the game on.
class Application {
  public:
    virtual ~Application() = default;
    // Called once the platform has its view; returns whether the game started.
    virtual bool onLaunch(Engine& engine) = 0;
    virtual void onEnterBackground(Engine& engine) = 0;
    virtual void onEnterForeground(Engine& engine) = 0;
    // Called before the platform creates its drawing surface.
    virtual void requestSurfaceAttributes() = 0;

    // Takes the process's application object; the engine keeps it for the life of the process.
    static void install(std::unique_ptr<Application> application);
    static Application* installed();
    static void setSurfaceAttributes(const SurfaceAttributes& attributes);
    static SurfaceAttributes surfaceAttributes();
};

}  // namespace engine
